#include "game/text.h"

#include "game/startup.h"

void schreibetext(TTF_Font* schrift, const std::string& text, int x, int y, SDL_Color farbe) {
    // SDL_ttf converts the whole text on the stack: a name of millions of characters from
    // a damaged table file would overflow it. The game's own texts are far shorter, and
    // from the first thousand characters on nothing is left on the screen anyway.
    tempstring = text.substr(0, TEXT_MAX);
    ttftemp = TTF_RenderText_Solid(schrift, tempstring.c_str(), farbe);
    apply_surface(x, y, ttftemp, screen);
    SDL_FreeSurface(ttftemp);
    ttftemp = nullptr;
}

void bildschirmschwarz() {
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
}
