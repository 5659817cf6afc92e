#include "actors/frankenstein.h"

bool frankenaktiv;
float frankenx, frankeny;
int frankenindex;
int frankenindexcounter;

void initfranken() {}
void frankenberechnung() {}
