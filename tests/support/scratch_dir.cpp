/*
 * Gives tests throwaway folders and deletes them as whole trees. GameDir builds on ScratchDir: it
 * fills the folder with links and a home, moves into it, and moves back out before the folder is
 * deleted.
 */
#include "support/scratch_dir.h"

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

ScratchDir::ScratchDir() {
    char pattern[] = "/tmp/orbalune-scratch-XXXXXX";
    // mkdtemp fills in the X's in place, so the pattern is a writable array. On failure the path
    // stays empty and the destructor removes nothing.
    const char* made = mkdtemp(pattern);
    path_ = made != nullptr ? made : "";
}

ScratchDir::~ScratchDir() {
    if (!path_.empty()) remove_tree(path_);
}

namespace {

int remove_entry(const char* p, const struct stat*, int type, struct FTW*) {
    if (type == FTW_DNR) {
        // A folder a test took the rights from: give them back and empty it too.
        chmod(p, 0700);
        // The second walk can now read the folder, and removes the folder itself as well.
        remove_tree(p);
    } else if (type == FTW_DP) {
        rmdir(p);
    } else {
        unlink(p);
    }
    // Any other value would stop the walk, so one entry that cannot be removed does not keep the
    // rest.
    return 0;
}

}  // namespace

void remove_tree(const std::string& path) {
    // Deepest first, so a folder is empty when its turn comes.
    nftw(path.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

GameDir::GameDir() {
    char* cwd = getcwd(nullptr, 0);
    previous_ = cwd != nullptr ? cwd : ".";
    std::free(cwd);
    const std::string root = ORBALUNE_SOURCE_DIR;
    const std::string dir = dir_.path();
    if (symlink((root + "/data").c_str(), (dir + "/data").c_str()) != 0) std::perror("symlink");
    if (symlink((root + "/future.ttf").c_str(), (dir + "/future.ttf").c_str()) != 0)
        std::perror("symlink");
    mkdir((dir + "/home").c_str(), 0700);
    setenv("HOME", (dir + "/home").c_str(), 1);
    if (chdir(dir.c_str()) != 0) std::perror("chdir");
}

GameDir::~GameDir() {
    // The member dir_ is destroyed after this body, so the process has left the folder by the time
    // it is deleted.
    if (chdir(previous_.c_str()) != 0) std::perror("chdir");
}

std::string GameDir::table() const {
#ifdef ORBALUNE_GP2X
    return path() + "/highscore.dat";
#else
    return path() + "/home/.orbalune/highscore.dat";
#endif
}
