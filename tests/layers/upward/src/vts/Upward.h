// A header of the VTube Studio link that reaches up into the deck: the include direction
// check must refuse this tree.
#pragma once

#include "deck/DeckStore.h"
