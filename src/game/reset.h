// Turning a finished game into the start of a new one.
#pragma once

void allesneu();
