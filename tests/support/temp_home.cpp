/*
 * Gives each caller a new home folder and remembers it, so that all of them are deleted when the
 * process exits. The path helpers read HOME, or the working directory on the handheld, so they
 * follow the latest fresh_home call.
 */
#include "support/temp_home.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/scratch_dir.h"

namespace {

// The homes made by this test process, removed when it ends.
std::vector<std::string>& made_homes() {
    static std::vector<std::string> homes;
    return homes;
}

void remove_homes() {
    for (const std::string& home : made_homes()) remove_tree(home);
}

}  // namespace

std::string fresh_home() {
    std::string pattern = testing::TempDir() + "orbalune_home_XXXXXX";
    // mkdtemp writes the final name into its argument, so it gets a mutable, null-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    const std::string home(buf.data());
    // Registers the clean-up once, on the first home. The call to made_homes() builds the list
    // before atexit runs, and since exit works in reverse order, the list still exists when
    // remove_homes reads it.
    if (made_homes().empty()) std::atexit(remove_homes);
    made_homes().push_back(home);
    setenv("HOME", home.c_str(), 1);
#ifdef ORBALUNE_GP2X
    if (chdir(home.c_str()) != 0) ADD_FAILURE() << "chdir failed";
#endif
    return home;
}

std::string highscore_file() {
#ifdef ORBALUNE_GP2X
    return "highscore.dat";
#else
    return std::string(std::getenv("HOME")) + "/.orbalune/highscore.dat";
#endif
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const std::string& path, const std::string& text) {
    const size_t slash = path.rfind('/');
    // Makes only the last folder of the path, and an existing one is no problem because the result
    // is ignored.
    if (slash != std::string::npos) mkdir(path.substr(0, slash).c_str(), 0777);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}
