// The start of a new game after a finished one.
#pragma once

// Player values, bosses, single actors and every pool's active flags back to the start of
// a game; the level clock restarts and level 1's background is loaded again. Screen flags,
// music, the shield points and the ship's position are the callers' or stay as they are.
void allesneu();
