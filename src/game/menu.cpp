#include "game/menu.h"

#include "SDL_mixer.h"

#include "game/assets.h"
#include "game/frame.h"
#include "game/highscore.h"
#include "game/startup.h"
#include "game/state.h"
#include "game/text.h"

// Credits the tunes that ship in data/ (made with tools/assets). Kept short enough that
// the whole line, licence address included, scrolls past before the text wraps round.
const char* const MUSIKNACHWEIS =
    "Music by the orbalune developers: First Light Over Orbalune, Violet Drift, Emerald "
    "Reach, Crystal Engine, Red Giant Run, Bone Moon, Amber Belt, Wall of Iron, Into the "
    "Abyss, Dragonfall, Hall of Pilots, Orbit Lullaby, Cold Vacuum, Starlog, Home Again, "
    "Sign Your Name. Made in tools/assets. CC BY-SA 4.0 "
    "https://creativecommons.org/licenses/by-sa/4.0/";

float startx = 0, starty = 0;
float highscorex = 0, highscorey = 0;
float infox = 0, infoy = 0;
float quitx = 0, quity = 0;

int menuindex = 0;
int menuetitely = 0;
bool menuetitel = false;
int menuhelptextx = 0;

int infoindex = 0;
int infoindexcounter = 0;

namespace {

// Every button is 125 by 25; both edges are outside. The far edges are formed in float.
bool zeigeraufknopf(float bx, float by) {
    return bx < xpos && xpos < bx + 125.0f && by < ypos && ypos < by + 25.0f;
}

// No button acts while another screen still needs its own way out.
bool knoepfefrei() {
    return !shopaktiv && !eingabeaktiv && !highscoreaktiv && !infoaktiv && !gewonnen;
}

}  // namespace

bool zeigeraufok() {
    return OK_X < xpos && xpos < OK_X + 75 && OK_Y < ypos && ypos < OK_Y + 50;
}

void menueinit() {
    startx = 97;
    starty = 25;
    highscorex = 97;
    highscorey = 85;
    infox = 97;
    infoy = 145;
    quitx = 97;
    quity = 205;
}

void menueberechnung() {
    menuindex += 1;
    // 1620 frames from x = 360 until the long line has left on the left.
    menuhelptextx -= 3;
    if (menuhelptextx < -4499) menuhelptextx = 360;
    if (menuindex == 10) menuindex = 0;
    // The title bounces between 0 and 174; the turn at the bottom takes the step back
    // in the same frame.
    if (menuetitel) {
        menuetitely += 2;
        if (menuetitely > 174) menuetitel = false;
    }
    if (!menuetitel) {
        menuetitely -= 2;
        if (menuetitely <= 0) menuetitel = true;
    }
}

bool menuesteuerung() {
    bewegemaus();
    if (!feuer) return false;
    // A button that acts changes flags the later tests read.
    if (zeigeraufknopf(startx, starty) && knoepfefrei()) menueaktiv = false;
    if (zeigeraufknopf(infox, infoy) && knoepfefrei()) {
        menueaktiv = false;
        Mix_HaltMusic();
        infoindex = 0;
        infoaktiv = true;
    }
    if (zeigeraufknopf(quitx, quity) && knoepfefrei()) {
        dateispeichern();
        Mix_HaltMusic();
        return true;
    }
    if (zeigeraufknopf(highscorex, highscorey) && knoepfefrei()) {
        menueaktiv = false;
        Mix_HaltMusic();
        Mix_PlayMusic(highscoresound, -1);
        highscoreaktiv = true;
    }
    return false;
}

void menuezeichnen() {
    menueberechnung();
    bildschirmschwarz();
    apply_surface(0, menuetitely, bmptitel[menuindex], screen);
    apply_surface(static_cast<int>(startx), static_cast<int>(starty), bmpstart, screen);
    apply_surface(static_cast<int>(highscorex), static_cast<int>(highscorey), bmphighscore,
                  screen);
    apply_surface(static_cast<int>(infox), static_cast<int>(infoy), bmpinfo, screen);
    apply_surface(static_cast<int>(quitx), static_cast<int>(quity), bmpquit, screen);
    schreibetext(fontbig,
                 "Shoot everything, collect cash and powerups. After you defeat bosses you "
                 "can buy upgrades in the shop.",
                 menuhelptextx, 170);
    apply_surface(static_cast<int>(xpos), static_cast<int>(ypos), bmpmaus, screen);
    schreibetext(fontbig, MUSIKNACHWEIS, menuhelptextx, 55);
    // Again, so the pointer stays above the credit line.
    apply_surface(static_cast<int>(xpos), static_cast<int>(ypos), bmpmaus, screen);
}

void infosteuerung() {
    bewegemaus();
    if (feuer && zeigeraufok()) {
        infoaktiv = false;
        menueaktiv = true;
        Mix_HaltMusic();
        Mix_PlayMusic(menuesound, -1);
        infoindex = 0;
    }
}

void infozeichnen() {
    // The Info button has halted the music already.
    infoindex += 1;
    if (infoindex == 1) Mix_PlayMusic(infosound, -1);
    infoindexcounter += 1;
    if (infoindexcounter == 10) infoindexcounter = 0;
    bildschirmschwarz();
    apply_surface(110, 0, bmpdragon, screen);
    apply_surface(0, 0, bmptitel[infoindexcounter], screen);
    schreibetext(fontanzeige, "This game was designed and developed by morvandel.", 20, 75);
    schreibetext(fontanzeige, "Some graphics were designed by brannock and r4_ilo.", 20, 105);
    schreibetext(fontanzeige, "The concept and idea to create such a game comes from.", 20, 135);
    schreibetext(fontanzeige, "wendricor_(RIP)", 20, 165);
    schreibetext(fontanzeige, "Thank you for playing...", 20, 200);
    schreibetext(fontanzeige, "morvandel", 110, 215);
    apply_surface(OK_X, OK_Y, bmpbuttonokeingabe, screen);
    apply_surface(static_cast<int>(xpos), static_cast<int>(ypos), bmpmaus, screen);
}
