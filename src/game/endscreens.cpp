#include "game/endscreens.h"

#include "SDL_mixer.h"

#include "game/assets.h"
#include "game/frame.h"
#include "game/highscore.h"
#include "game/menu.h"
#include "game/reset.h"
#include "game/startup.h"
#include "game/state.h"
#include "game/text.h"

int gameoverindex = 0;
int gameoverindexcounter = 0;
int eingabeindex = 0;
int eingabeindexcounter = 0;
int eingabez1 = 0, eingabez2 = 0, eingabez3 = 0, eingabez4 = 0, eingabez5 = 0, eingabez6 = 0,
    eingabez7 = 0, eingabez8 = 0;
int highscoreindexcounter = 0;

namespace {

const int BUCHSTABEN = 32;
const int STELLEN = 8;
int* const eingabez[STELLEN] = {&eingabez1, &eingabez2, &eingabez3, &eingabez4,
                                &eingabez5, &eingabez6, &eingabez7, &eingabez8};

// Each letter position has a 25-pixel column from x = 75; both edges are outside.
bool zeigerinspalte(int stelle) {
    const int links = 75 + 25 * stelle;
    return links < xpos && xpos < links + 25;
}
bool zeigeraufpfeiloben() { return 77 < ypos && ypos < 103; }
bool zeigeraufpfeilunten() { return 137 < ypos && ypos < 162; }

void skull(int bild) { apply_surface(110, 33, bmptotenkopf[bild], screen); }

}  // namespace

bool highscorewuerdig() {
    for (int platz = 1; platz <= HIGHSCORE_PLAETZE; ++platz)
        if (punkte > highscorepunkte(platz)) return true;
    return false;
}

void gameoverzeichnen() {
    gameoverindex += 1;
    if (gameoverindex == 1) {
        Mix_HaltMusic();
        Mix_PlayMusic(gameoversound, -1);
    }
    // A game lost in the step that opened a shop stop has no shop to go on to: the stop
    // is withdrawn, or it would block the menu through the whole end of the game.
    shopaktiv = false;
    gameoverindexcounter += 1;
    if (gameoverindexcounter == 10) gameoverindexcounter = 0;
    bildschirmschwarz();
    skull(gameoverindexcounter);
    apply_surface(0, 100, bmpgameovertitel, screen);
    if (gameoverindex == GAMEOVER_FRAMES && highscorewuerdig()) {
        // The score stays for the name entry.
        eingabeaktiv = true;
        gameoveraktiv = false;
        gameoverindex = 0;
    }
    if (gameoverindex == GAMEOVER_FRAMES + 1) {
        allesneu();
        gameoveraktiv = false;
        menueaktiv = true;
        gameoverindex = 0;
        Mix_HaltMusic();
        Mix_PlayMusic(menuesound, -1);
    }
}

void eingabesteuerung() {
    bewegemaus();
    if (!feuer) return;
    // The index wraps before it is used: the letter before "A" is "$", after "$" comes "A".
    for (int i = 0; i < STELLEN; ++i)
        if (zeigerinspalte(i) && zeigeraufpfeiloben())
            *eingabez[i] = *eingabez[i] <= 0 ? BUCHSTABEN - 1 : *eingabez[i] - 1;
    for (int i = 0; i < STELLEN; ++i)
        if (zeigerinspalte(i) && zeigeraufpfeilunten())
            *eingabez[i] = *eingabez[i] >= BUCHSTABEN - 1 ? 0 : *eingabez[i] + 1;
    if (zeigeraufok()) {
        neuername.clear();
        for (int i = 0; i < STELLEN; ++i) neuername += hsname[*eingabez[i]];
        berechneneuerhighscore();
        eingabeaktiv = false;
        menueaktiv = true;
        eingabeindexcounter = 0;
        eingabeindex = 0;
        dateispeichern();
        // Only now: the insertion above still needed the score.
        allesneu();
        // The name-entry tune goes on playing in the menu.
    }
}

void eingabezeichnen() {
    // The tune starts on the screen's second frame, over the game-over tune.
    if (eingabeindex == 1) Mix_PlayMusic(eingabesound, -1);
    eingabeindex += 1;
    eingabeindexcounter += 1;
    if (eingabeindexcounter == 10) eingabeindexcounter = 0;
    bildschirmschwarz();
    skull(eingabeindexcounter);
    schreibetext(fontanzeige, "Name:", 20, 130);
    schreibetext(fontanzeige, "NEW HIGHSCORE", 50, 50);
    for (int i = 0; i < STELLEN; ++i) apply_surface(75 + 25 * i, 77, bmppfeiloben, screen);
    // The first letter sits 2 pixels into its column, the others 3.
    for (int i = 0; i < STELLEN; ++i)
        schreibetext(fontanzeige, hsname[*eingabez[i]], 75 + 25 * i + (i == 0 ? 2 : 3), 115);
    for (int i = 0; i < STELLEN; ++i) apply_surface(75 + 25 * i, 137, bmppfeilunten, screen);
    apply_surface(OK_X, OK_Y, bmpbuttonokeingabe, screen);
    // On this screen alone the pointer image sits 10 left and 7 above its hit point.
    apply_surface(static_cast<int>(xpos - 10), static_cast<int>(ypos - 7), bmpmaus, screen);
}

void highscoresteuerung() {
    bewegemaus();
    if (feuer && zeigeraufok()) {
        highscoreaktiv = false;
        Mix_HaltMusic();
        Mix_PlayMusic(menuesound, -1);
        menueaktiv = true;
    }
}

void highscorezeichnen() {
    highscoreindexcounter += 1;
    if (highscoreindexcounter == 10) highscoreindexcounter = 0;
    bildschirmschwarz();
    skull(highscoreindexcounter);
    // Rows 25 pixels apart from y = 75: labels first, then names, then scores.
    for (int platz = 1; platz <= HIGHSCORE_PLAETZE; ++platz)
        schreibetext(fontanzeige, ITS(platz) + ". ", 20, 50 + 25 * platz);
    for (int platz = 1; platz <= HIGHSCORE_PLAETZE; ++platz)
        schreibetext(fontanzeige, highscorename(platz), 50, 50 + 25 * platz);
    for (int platz = 1; platz <= HIGHSCORE_PLAETZE; ++platz)
        schreibetext(fontanzeige, ITS(highscorepunkte(platz)), 150, 50 + 25 * platz);
    schreibetext(fontanzeige, "HIGHSCORE", 75, 50);
    apply_surface(OK_X, OK_Y, bmpbuttonokeingabe, screen);
    apply_surface(static_cast<int>(xpos), static_cast<int>(ypos), bmpmaus, screen);
}
