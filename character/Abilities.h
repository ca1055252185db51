#pragma once

#include <array>
#include <string>

// The six abilities in their fixed order. Base value i / 2 feeds ability i:
// 技 器用度 and 敏捷度, 体 筋力 and 生命力, 心 知力 and 精神力.
constexpr int kAbilityCount = 6;
inline constexpr std::array<const char*, kAbilityCount> kAbilityNames = {"器用度", "敏捷度", "筋力",
                                                                         "生命力", "知力",   "精神力"};

using AbilityValues = std::array<int, kAbilityCount>;
using BaseValues = std::array<int, 3>;  // 技, 体, 心

// The position of an ability name in the fixed order; -1 for any other text.
inline int AbilityIndex(const std::string& name) {
    for (int i = 0; i < kAbilityCount; ++i) {
        if (name == kAbilityNames[i]) return i;
    }
    return -1;
}
