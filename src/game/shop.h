// The shop between boss levels: input and drawing in one block.
#pragma once

void shopblock();
