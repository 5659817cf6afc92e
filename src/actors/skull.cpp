#include "actors/skull.h"

#include "actors/effects.h"
#include "actors/enemyshots.h"
#include "actors/rules.h"
#include "game/assets.h"
#include "game/state.h"

bool schaedelaktiv;
float schaedelx, schaedely;
int schaedelschild;
int schaedelindex;
bool schaedelpositionerreicht;
bool schaedelkampf;
bool schaedelaugeaktiv;
float augex, augey;
float augenvelocityx, augenvelocityy;
float augezielx, augeziely;
float schaedelaugex, schaedelaugey;
float schaedelaugenwurmx[AUGENWURM_SLOTS], schaedelaugenwurmy[AUGENWURM_SLOTS];
bool schaedelaugenwurmaktiv[AUGENWURM_SLOTS];
float augenanschlussx, augenanschlussy;

void initschaedel() {
    schaedelindex = 0;
    schaedelaktiv = true;
    schaedelpositionerreicht = false;
    schaedelkampf = false;
    schaedelx = 320;
    schaedely = 50;
    schaedelschild = 250;
}

void initschaedelaugenwurm() {
    for (int i = 0; i < AUGENWURM_SLOTS; ++i) {
        schaedelaugenwurmx[i] = schaedelaugex;
        schaedelaugenwurmy[i] = schaedelaugey;
        schaedelaugenwurmaktiv[i] = true;
    }
}

// Segment 0 on the anchor, the others evenly towards the eye's joint point (eye + 20, 10).
void berechneschaedelaugenwurm() {
    for (int i = 0; i < AUGENWURM_SLOTS; ++i) {
        schaedelaugenwurmx[i] = ((augex + 20 - augenanschlussx) / 60) * i + augenanschlussx;
        schaedelaugenwurmy[i] = ((augey + 10 - augenanschlussy) / 60) * i + augenanschlussy;
    }
}

namespace {

// The eye flies to its target in 20 steps.
void augeziel(float zielx, float ziely) {
    augezielx = zielx;
    augeziely = ziely;
    augenvelocityx = (augezielx - augex) / 20;
    augenvelocityy = (augeziely - augey) / 20;
}

// One leg of the diamond per quarter of the 40-frame cycle, a shot in its middle.
struct Rautenschritt {
    int von, bis;
    float dx, dy;
    int feuer;
};
const Rautenschritt raute[] = {
    {0, 9, 7, 4, 5},
    {10, 19, -7, 4, 15},
    {20, 29, -7, -4, 25},
    {30, 39, 7, -4, 35},
};

// A burst of the death run: the point relative to the skull, or the eye's centre.
struct Explosionsschritt {
    int index;
    bool amauge;
    int dx, dy;
};

void schaedelexplosion(float px, float py) {
    initexplosion(px, py);
    partikelmeteorinit(px, py);
    effektsound(blast);
    punkte += 250;
    initcash(px, py, 100);
}

}  // namespace

void berechneschaedel() {
    if (!schaedelaktiv) return;

    // Entry: slide in from the right edge at half a pixel a frame.
    if (!schaedelpositionerreicht) {
        schaedelx -= 0.5;
        if (schaedelx < 150) {
            initschaedelaugenwurm();
            schaedelpositionerreicht = true;
        }
    }

    // The eye is set up at its home on the skull's face, at rest until its first throw.
    if (schaedelpositionerreicht && !schaedelkampf) {
        schaedelaugeaktiv = true;
        augex = schaedelx + 20;
        augey = schaedely + 30;
        augenvelocityx = 0;
        augenvelocityy = 0;
        schaedelaugex = augex + 20;
        schaedelaugey = augey + 10;
        augenanschlussx = schaedelx + 40;
        augenanschlussy = schaedely + 40;
        schaedelkampf = true;
    }
    if (!schaedelkampf) return;

    // Half-way through the cycle the eye is thrown at the middle of the ship's top edge.
    schaedelindex += 1;
    if (schaedelindex == 20) augeziel(xpos + schiffw / 2, ypos);

    augex += augenvelocityx;
    augey += augenvelocityy;
    berechneschaedelaugenwurm();

    // At the cycle's end the eye is called home to where the skull stands now.
    if (schaedelindex == 40) {
        augeziel(schaedelx + 20, schaedely + 30);
        schaedelindex = 0;
    }

    // The worm's root follows one frame behind: the skull's position before its move.
    augenanschlussx = schaedelx + 40;
    augenanschlussy = schaedely + 40;

    for (const Rautenschritt& r : raute) {
        if (schaedelindex < r.von || schaedelindex > r.bis) continue;
        schaedelx += r.dx;
        schaedely += r.dy;
        if (schaedelindex == r.feuer) initgegnerschuss(schaedelx + 25, schaedely + 85);
    }

    // Only the small box on the face takes hits; they pay nothing until the skull dies.
    schusseinschlag(schaedelx + 20, schaedely + 30, 20, 20, schaedelschild);

    if (schaedelschild < 0) {
        if (schaedelindex < 41) {
            schaedelindex = 41;
            augenvelocityx = 0;
            augenvelocityy = 0;
        }
        if (schaedelindex == 140) {
            schaedelaktiv = false;
            schaedelaugeaktiv = false;
            for (bool& aktiv : schaedelaugenwurmaktiv) aktiv = false;
        }
        // Nine bursts, every 11 frames, at fractions of the skull's and the eye's size.
        const Explosionsschritt schritte[] = {
            {51, true, 0, 0},
            {62, false, schaedelw / 2, schaedelh / 2},
            {73, false, schaedelw / 4, schaedelh / 4},
            {84, false, (schaedelw / 4) * 3, schaedelh / 4},
            {95, false, (schaedelw / 4) * 3, schaedelh / 2},
            {106, false, schaedelw / 4, (schaedelh / 4) * 3},
            {117, false, schaedelw / 2, (schaedelh / 4) * 3},
            {128, false, schaedelw / 3, schaedelh / 3},
            {139, true, 0, 0},
        };
        for (const Explosionsschritt& s : schritte) {
            if (schaedelindex != s.index) continue;
            if (s.amauge)
                schaedelexplosion(augex + augew / 2, augey + augeh / 2);
            else
                schaedelexplosion(schaedelx + s.dx, schaedely + s.dy);
        }
    }

    // The eye hurts the ship on contact, also while the skull dies.
    if (boxmitteinschiff(augex, augey, augew, augeh)) schiffschaden(5);
}
