#pragma once

#include "character/CharacterData.h"

// Every record of the loaded database somewhere on one character: all
// classes, feats, techniques, languages and equipment, five pages, a
// history.
CharacterData MakeLargeCharacter();
