// Drawing of play: background, caption, every actor, ship and heads-up display.
#pragma once

void weltzeichnen();
