/*
 * Makes the images, fonts and tune that the play tests need. LevelBackgrounds writes 26 small
 * bitmaps into a temporary folder and makes it the working directory, so a relative data/bildN.jpg
 * resolves there, and level_of gets N back from the image's width. The fonts come from the repo
 * root, so open them before a LevelBackgrounds exists. The tune is written to a temporary file,
 * loaded and deleted again.
 */
#include "support/play_media.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "SDL_ttf.h"

#include "game/assets.h"
#include "game/state.h"

// Copies the pixel layout of `screen`, which must therefore exist already. The caller owns the
// surface.
SDL_Surface* solid_surface(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    const SDL_PixelFormat* f = screen->format;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask,
                                          f->Gmask, f->Bmask, f->Amask);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
    return s;
}

bool open_game_fonts() {
    font = TTF_OpenFont(FONT_FILE, 9);
    fontbig = TTF_OpenFont(FONT_FILE, 26);
    fontanzeige = TTF_OpenFont(FONT_FILE, 12);
    return font != nullptr && fontbig != nullptr && fontanzeige != nullptr;
}

LevelBackgrounds::LevelBackgrounds() {
    // With a null buffer getcwd allocates the result itself, hence the free below.
    char* cwd = getcwd(nullptr, 0);
    previous_ = cwd != nullptr ? cwd : ".";
    std::free(cwd);
    char pattern[] = "/tmp/orbalune-levels-XXXXXX";
    dir_ = mkdtemp(pattern);
    const std::string data = dir_ + "/data";
    mkdir(data.c_str(), 0700);
    // The loader recognises the format by content, so a bitmap under a .jpg name loads.
    for (int n = 1; n <= 26; ++n) {
        // The width carries the level number: bild7.jpg is 7 pixels wide and 1 high.
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, n, 1, 24, 0xff0000, 0x00ff00,
                                              0x0000ff, 0);
        SDL_SaveBMP(s, (data + "/bild" + std::to_string(n) + ".jpg").c_str());
        SDL_FreeSurface(s);
    }
    if (chdir(dir_.c_str()) != 0) std::perror("chdir");
}

LevelBackgrounds::~LevelBackgrounds() {
    if (chdir(previous_.c_str()) != 0) std::perror("chdir");
    // rmdir only takes empty folders, so the files go first, then data, then the folder around it.
    for (int n = 1; n <= 26; ++n)
        std::remove((dir_ + "/data/bild" + std::to_string(n) + ".jpg").c_str());
    rmdir((dir_ + "/data").c_str());
    rmdir(dir_.c_str());
}

int LevelBackgrounds::level_of(SDL_Surface* background) {
    return background != nullptr ? background->w : 0;
}

namespace {

// Writes the lowest byte first, whatever the machine's own byte order: 22050 (0x5622) in 4 bytes
// becomes 22 56 00 00.
void put_le(std::FILE* f, unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xff), f);
}

}  // namespace

Mix_Music* load_test_tune() {
    char path[] = "/tmp/orbalune-tune-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return nullptr;
    close(fd);
    // A quarter second of 16-bit mono silence as a plain RIFF wave.
    const unsigned rate = 22050;
    // 22050 / 4 gives 5512 samples, so 11024 bytes of data.
    const unsigned samples = rate / 4;
    std::FILE* f = std::fopen(path, "wb");
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own 8 leading bytes: 36 bytes of remaining header plus 11024 of
    // data make 11060.
    put_le(f, 36 + samples * 2, 4);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put_le(f, 16, 4);
    put_le(f, 1, 2);         // PCM
    put_le(f, 1, 2);         // mono
    put_le(f, rate, 4);
    put_le(f, rate * 2, 4);  // bytes per second
    put_le(f, 2, 2);         // block align
    put_le(f, 16, 2);        // bits
    std::fwrite("data", 1, 4, f);
    put_le(f, samples * 2, 4);
    for (unsigned i = 0; i < samples; ++i) put_le(f, 0, 2);
    std::fclose(f);
    Mix_Music* tune = Mix_LoadMUS(path);
    std::remove(path);
    return tune;
}
