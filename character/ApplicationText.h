#pragma once

#include <string>

class AdventureRecord;
class CharacterData;

// A number 0 to 9 as its one full-width digit; any other number, negative
// ones included, in half-width decimal. Numbers up to 99 thus take two
// columns either way.
std::string FormatNumberWide(int number);

// The names of the declared equipment, joined by ",": weapons, armour, the
// accessories worn (by body part) and carried, then the carried items.
std::string GetEquipmentText(const CharacterData& character);

// The adventure-record export: every report numbered from 1, memo line
// breaks as single line feeds, an empty line after each report.
std::string MakeAdventureRecordText(const CharacterData& character);
