#include "actors/effects.h"

float explosionx[EXPLOSION_SLOTS], explosiony[EXPLOSION_SLOTS];
int explosionindex[EXPLOSION_SLOTS];
bool explosionaktiv[EXPLOSION_SLOTS];
float partikelx[PARTIKEL_SLOTS], partikely[PARTIKEL_SLOTS];
float partikelvelocityx[PARTIKEL_SLOTS], partikelvelocityy[PARTIKEL_SLOTS];
int partikelindex[PARTIKEL_SLOTS];
bool partikelaktiv[PARTIKEL_SLOTS];
float cashx[CASH_SLOTS], cashy[CASH_SLOTS];
int cashindex[CASH_SLOTS];
int cashwert[CASH_SLOTS];
bool cashaktiv[CASH_SLOTS];
float powerX, powerY;
bool poweraktiv;

void initexplosion(float, float) {}
void partikelmeteorinit(float, float) {}
void initcash(float, float, int) {}
void berechneexplosion() {}
void partikelmeteorberechnung() {}
void cashberechnung() {}
void berechnepowerupinit() {}
