// A fresh, empty home folder per test, so tests that save the highscore table never
// touch the real one, plus small whole-file helpers.
#pragma once

#include <string>

// Makes a new empty folder under the test temp dir and points HOME at it. The handheld
// build keeps its table in the working directory, so there it also moves into the folder
// (load the media first: they are found from the repo root).
std::string fresh_home();

// Where the game keeps its table now: under HOME, or in the working directory on the
// handheld.
std::string highscore_file();

// Whole file as text; empty when it cannot be read.
std::string read_file(const std::string& path);
// Writes the text as the whole file, making the folder .orbalune when the path is in it.
void write_file(const std::string& path, const std::string& text);
