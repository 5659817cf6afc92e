/*
 * Runs the victory screen one frame per call of gewonnenblock until GEWONNEN_FRAMES is reached,
 * then hands over to the game-over state. Each call first advances the star field and the running
 * line, then paints back to front: black, stars, thank-you line, cast picture, caption. The frame
 * counter alone picks the cast phase and the caption's direction, while the caption height is
 * accumulated from frame to frame, so both must start from 0 together.
 */
#include "game/victory.h"

#include <cstdlib>

#include "SDL_mixer.h"

#include "actors/rules.h"
#include "game/assets.h"
#include "game/startup.h"
#include "game/state.h"
#include "game/text.h"

int gewonnenindexcounter = 0;
int gewonnenindex = 0;
int gewonnenlaufschrift = 0;
float sternenfeldgewonnenx[STERNE], sternenfeldgewonneny[STERNE];
float sternenfeldgewonnenvx[STERNE], sternenfeldgewonnenvy[STERNE];
bool sternenfeldaktiv[STERNE];

namespace {

// -8 to 7 pixels a frame, never 0, so no star stands still on an axis.
float sternspeed() {
    // The division truncates toward zero, so -4 to 4 all give 0 and become 1 below: 14 of the 80
    // values end as 1.
    int v = (rand() % 80 - 40) / 5;
    if (v == 0) v = 1;
    return static_cast<float>(v);
}

}  // namespace

void sternenfeldberechnung() {
    gewonnenlaufschrift += 4;
    // Restarting at -400 puts the line at x = 720, well beyond the right edge, so it scrolls in
    // again from there.
    if (gewonnenlaufschrift >= 1400) gewonnenlaufschrift = -400;
    for (int i = 0; i < STERNE; ++i) {
        if (!sternenfeldaktiv[i]) continue;
        sternenfeldgewonnenx[i] += sternenfeldgewonnenvx[i];
        sternenfeldgewonneny[i] += sternenfeldgewonnenvy[i];
        if (sternenfeldgewonnenx[i] < -gegnerschussw3) sternenfeldaktiv[i] = false;
        if (sternenfeldgewonnenx[i] > SCREEN_WIDTH) sternenfeldaktiv[i] = false;
        if (sternenfeldgewonneny[i] > SCREEN_HEIGHT) sternenfeldaktiv[i] = false;
        if (sternenfeldgewonneny[i] < -gegnerschussh3) sternenfeldaktiv[i] = false;
    }
    // One new star a frame, from the centre.
    const int neu = freierslot(sternenfeldaktiv, STERNE);
    // With all slots taken no star is born in this frame; the next one that leaves the screen
    // makes room.
    if (neu < 0) return;
    sternenfeldgewonnenvx[neu] = sternspeed();
    sternenfeldgewonnenvy[neu] = sternspeed();
    sternenfeldgewonnenx[neu] = 160;
    sternenfeldgewonneny[neu] = 120;
    sternenfeldaktiv[neu] = true;
}

void gewonnenblock() {
    // The number is taken before the increment at the end, so the first frame is 0 and the whole
    // frame works with one value.
    const int n = gewonnenindexcounter;
    sternenfeldberechnung();
    bildschirmschwarz();
    for (int i = 0; i < STERNE; ++i)
        if (sternenfeldaktiv[i])
            apply_surface(static_cast<int>(sternenfeldgewonnenx[i]),
                          static_cast<int>(sternenfeldgewonneny[i]), bmpgegnerschuss[0], screen);
    // The level's tune still plays on the first frame; the victory tune from the second.
    if (n == 1) {
        Mix_HaltMusic();
        Mix_PlayMusic(gewonnensound, -1);
    }
    schreibetext(fontanzeige, "Thank you for playing Orbalune....", 320 - gewonnenlaufschrift, 40);

    // Five phases of 200 frames: the caption rises 100 frames, then sinks 100.
    if (n % 200 < 100)
        gewonnenindex += 2;
    else
        gewonnenindex -= 2;
    const char* caption = "";
    switch (n / 200) {
        case 0:
            apply_surface(150, 50, bmpfrankenstein[0], screen);
            caption = "VELTRO Frankenstein";
            break;
        case 1:
            apply_surface(150, 50, bmpschaedel, screen);
            caption = "VELTRO Totenkopf";
            break;
        case 2:
            apply_surface(100, 40, bmpdragon, screen);
            caption = "VELTRO Drachen";
            break;
        case 3:
            apply_surface(50, 40, bmpmeteor[0], screen);
            apply_surface(150, 50, bmpgegner, screen);
            apply_surface(75, 65, bmpgegner2[0], screen);
            apply_surface(250, 110, bmpmine[1], screen);
            apply_surface(300, 170, bmpmeteor[1], screen);
            apply_surface(175, 120, bmpmeteor[2], screen);
            caption = "The Others....";
            break;
        default:
            apply_surface(50, 40, bmpmeteor[0], screen);
            apply_surface(25, 25, bmpkillerei[0], screen);
            apply_surface(225, 25, bmpkillerei[2], screen);
            apply_surface(135, 95, bmpkillerei[3], screen);
            apply_surface(25, 150, bmpkillerei[4], screen);
            apply_surface(225, 150, bmpkillerei[5], screen);
            caption = "VELTRO Killerei";
            break;
    }
    // In each phase y goes from 238 up to 40 at the 100th frame and back to 240 at the 200th, so
    // the caption changes while it is at the bottom edge.
    schreibetext(fontanzeige, caption, 50, 240 - gewonnenindex);

    gewonnenindexcounter += 1;
    // Counter and height go back to 0 for the next victory; the stars and the running line keep
    // their state.
    if (gewonnenindexcounter == GEWONNEN_FRAMES) {
        gewonnen = false;
        gewonnenindexcounter = 0;
        gewonnenindex = 0;
        gameoveraktiv = true;
    }
}
