#include "game/world.h"

void weltzeichnen() {}
