// Title menu and information screen.
#pragma once

void menueinit();
void menueberechnung();

// Input steps (run in the loop's input phase) and drawing steps.
bool menuesteuerung();  // true when Quit acted: the program ends
void menuezeichnen();
void infosteuerung();
void infozeichnen();
