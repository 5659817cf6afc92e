#include "game/text.h"

#include "game/startup.h"

void schreibetext(TTF_Font* schrift, const std::string& text, int x, int y, SDL_Color farbe) {
    tempstring = text;
    ttftemp = TTF_RenderText_Solid(schrift, tempstring.c_str(), farbe);
    apply_surface(x, y, ttftemp, screen);
    SDL_FreeSurface(ttftemp);
    ttftemp = nullptr;
}

void bildschirmschwarz() {
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
}
