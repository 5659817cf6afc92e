// A scratch folder that is removed with everything in it when the object goes.
#pragma once

#include <string>

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Removes a file or a folder tree; links are removed, not followed.
void remove_tree(const std::string& path);

// A working directory like the repo root for a game started from a test: links to data/
// and future.ttf, and an empty home folder that HOME points at. The game runs in it, so
// a handheld build's table lands here too. The previous working directory comes back at
// the end.
class GameDir {
public:
    GameDir();
    ~GameDir();
    GameDir(const GameDir&) = delete;
    GameDir& operator=(const GameDir&) = delete;

    const std::string& path() const { return dir_.path(); }
    // Where this build keeps the highscore table.
    std::string table() const;

private:
    ScratchDir dir_;
    std::string previous_;
};
