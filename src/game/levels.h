// The level script: 26 levels of releases, music, backgrounds and end rules on the frame clock.
#pragma once

// One call per game step, before the clock ticks. Runs the block of the current level; a
// level that ends into the next one runs the next one's block in the same call at counter 0.
void levelberechnung();
