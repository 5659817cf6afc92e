#include "game/highscore.h"

#include <sstream>

void inithighscoreingabe() {}
void dateioeffnen() {}
void dateispeichern() {}
void berechneneuerhighscore() {}

std::string ITS(int value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
