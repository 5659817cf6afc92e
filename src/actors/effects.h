// What kills leave behind (explosions, debris, cash) and the power-up.
#pragma once

const int EXPLOSION_SLOTS = 60;
extern float explosionx[EXPLOSION_SLOTS], explosiony[EXPLOSION_SLOTS];
extern int explosionindex[EXPLOSION_SLOTS];
extern bool explosionaktiv[EXPLOSION_SLOTS];

const int PARTIKEL_SLOTS = 30;
extern float partikelx[PARTIKEL_SLOTS], partikely[PARTIKEL_SLOTS];
extern float partikelvelocityx[PARTIKEL_SLOTS], partikelvelocityy[PARTIKEL_SLOTS];
extern int partikelindex[PARTIKEL_SLOTS];
extern bool partikelaktiv[PARTIKEL_SLOTS];

const int CASH_SLOTS = 30;
extern float cashx[CASH_SLOTS], cashy[CASH_SLOTS];
extern int cashindex[CASH_SLOTS];
extern int cashwert[CASH_SLOTS];
extern bool cashaktiv[CASH_SLOTS];

extern float powerX, powerY;
extern bool poweraktiv;

void initexplosion(float x, float y);
void partikelmeteorinit(float x, float y);
void initcash(float x, float y, int value);
void berechneexplosion();
void partikelmeteorberechnung();
void cashberechnung();
void berechnepowerupinit();

// The kill of an enemy whose box is (x, y, w, h): an explosion at its corner and one beside
// it, a debris burst from its centre (int halves), the blast, and the score. Cash and the
// shield cost differ per family and stay with the caller.
void abschusseffekte(float x, float y, int w, int h, int wert);
