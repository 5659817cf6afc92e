/*
 * Defines allesneu with an empty body, so calling it changes no state.
 */
#include "game/reset.h"

void allesneu() {}
