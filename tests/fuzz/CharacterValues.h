#pragma once

#include "character/CharacterData.h"

// Reads the derived values of a loaded character, so that the codes and
// numbers a character file brings in go through the arithmetic that shows
// them (the sanitizers watch every step).
inline void ReadDerivedValues(const CharacterData& character) {
    (void)character.GetHP();
    (void)character.GetMP();
    (void)character.GetMove();
    (void)character.GetFullMove();
    (void)character.GetLimitedMove();
    (void)character.GetEvasionBonus();
    (void)character.GetRemainingExperience();
    (void)character.GetTotalPrice();
    (void)character.GetHonorBalance();
    for (int i = 0; i < character.GetWeaponCount() && i < 8; ++i) {
        (void)character.GetWeaponPower(i);
        (void)character.GetWeaponCritical(i);
        (void)character.GetWeaponAccuracy(i);
        (void)character.GetWeaponExtraDamage(i);
        (void)character.GetWeaponRange(i);
    }
    for (int i = 0; i < character.GetProtectorCount() && i < 8; ++i) {
        (void)character.GetProtectorDefense(i);
        (void)character.GetProtectorEvasion(i);
    }
}
