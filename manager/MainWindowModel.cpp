#include "manager/MainWindowModel.h"

#include <cstdio>

#include "manager/SheetwrightIds.h"
#include "records/TextUtil.h"

std::string MainWindowTitle(const std::string& playerName) {
    char text[100] = {};
    std::snprintf(text, sizeof text, "MarloweTallyroll2 ver %1.3lfb プレイヤー名:", kProgramVersion);
    return text + playerName;
}

std::string SaveStatusText(bool saved, const std::string& time) {
    return time + (saved ? " データを保存しました" : " データを保存できませんでした");
}

RulebookChoice MakeRulebookChoice(const RulebookData& rulebook, const std::string& ownedRulebooks) {
    RulebookChoice choice;
    choice.name = rulebook.name;
    choice.shortLabel = rulebook.shortLabel;
    choice.code = rulebook.code;
    choice.owned = FindText(ownedRulebooks, rulebook.name + ",") != std::string::npos ? 1 : 0;
    return choice;
}

std::string OwnedRulebooksText(const std::vector<RulebookChoice>& choices) {
    std::string text;
    for (const RulebookChoice& choice : choices)
        if (choice.owned) text += choice.name + ",";
    return text;
}

int TabForCommand(int command, int selected, int count) {
    switch (command) {
        case ID_NEXT_TAB:
            return selected + 1 < count ? selected + 1 : -1;
        case ID_PREVIOUS_TAB:
            return selected > 0 ? selected - 1 : -1;
        case ID_FIRST_TAB:
            return count > 0 && selected != 0 ? 0 : -1;
        case ID_LAST_TAB:
            return count > 0 && selected != count - 1 ? count - 1 : -1;
    }
    return -1;
}

int TabAfterDelete(int deleted) { return deleted == 0 ? 0 : deleted - 1; }

std::string TotalPriceText(const std::string& nickname, int total) {
    return nickname + "の所持品の総額：" + ToString(total) + "ガメル";
}
