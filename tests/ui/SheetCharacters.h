#pragma once

#include <string>

#include "character/CharacterData.h"

// Characters of the window tests, built from the sample database's records
// (the database must be loaded).

// A Fighter-Priest-Fairy Tamer of adventurer level 3 with one of every
// kind of entry: the sheet's expected texts are worked out by hand from it.
CharacterData KnownCharacter();

// Two pages: "基本" with Fairy Tamer 2 and "成長" with its own classes,
// Fairy Tamer 5; contract rows 1 to 5 are taken.
CharacterData TwoPageTamer();

// Reads back every field, list row, caption, check box and combo entry that
// the sheet shows of the known character, against texts worked out by hand.
void ExpectKnownCharacterShown();

// The record of the sample database's table by name, asserted to exist.
WeaponData SampleWeapon(const std::string& name);
ProtectorData SampleProtector(const std::string& name);
OrnamentData SampleOrnament(const std::string& name);
ItemData SampleItem(const std::string& name, int quantity);
