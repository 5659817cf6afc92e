#include "game/shop.h"

void shopblock() {}
