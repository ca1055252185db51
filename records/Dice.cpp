#include "records/Dice.h"

#include "records/Seams.h"
#include "records/TextUtil.h"

int RollDice(int count) {
    if (count <= 0) return 0;
    if (count > kMaxDiceCount) count = kMaxDiceCount;
    int sum = 0;
    for (int i = 0; i < count; ++i) sum += NextRandom() % 6 + 1;
    return sum;
}

// The "d" is looked for by character: the second byte of a double-byte
// character (Ｅ is 82 64) is no "d".
int RollDiceText(const std::string& text) {
    const std::size_t d = FindText(text, "d");
    if (d == std::string::npos) return ToInt(text);
    if (FindText(text, "d", d + 1) != std::string::npos) return 0;
    // The addend is a 32-bit number as well; saturate rather than overflow.
    return ClampToInt(static_cast<long long>(RollDice(ToInt(text.substr(0, d)))) + ToInt(text.substr(d + 1)));
}
