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

int RollDiceText(const std::string& text) {
    const std::vector<std::string> pieces = SplitExact(text, "d", 0);
    if (pieces.size() == 1) return ToInt(text);
    if (pieces.size() != 2) return 0;
    // The addend is a 32-bit number as well; saturate rather than overflow.
    return ClampToInt(static_cast<long long>(RollDice(ToInt(pieces[0]))) + ToInt(pieces[1]));
}
