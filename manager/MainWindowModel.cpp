#include "manager/MainWindowModel.h"

#include <cstdio>

#include "manager/SheetwrightIds.h"
#include "records/DatabaseIndex.h"
#include "records/TextUtil.h"

std::string MainWindowTitle(const std::string& playerName) {
    char text[100] = {};
    std::snprintf(text, sizeof text, "MarloweTallyroll2 ver %1.3lfb プレイヤー名:", kProgramVersion);
    return text + playerName;
}

// The whole folder and the separator after it are compared byte for byte,
// so a backslash byte inside a double-byte character is never taken for the end.
std::string FileNameForUser(const std::string& path, const std::string& programFolder) {
    const std::string prefix = programFolder + "\\";
    return path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path;
}

std::string SaveStatusText(const std::vector<std::string>& notWritten, const std::string& time,
                           const std::vector<std::string>& notRemoved) {
    if (notWritten.empty() && notRemoved.empty()) return time + " データを保存しました";
    std::string text = time + " データを保存できませんでした";
    if (!notWritten.empty()) text += ": " + NameList(notWritten);
    if (!notRemoved.empty()) text += "　削除できなかったファイル: " + NameList(notRemoved);
    return text;
}

// Each part that applies, separated by a full-width space; the note on the
// copies once, after the files. The status bar shows one line: with files
// to name, the database's folder, a long path, goes last, so that the
// files show beside the word that the database was not read.
std::string StartStatusText(const std::vector<std::string>& notReadCleanly, const std::vector<std::string>& notRead,
                            const std::string& databaseNotRead) {
    std::string text;
    const auto add = [&text](const std::string& part) {
        if (!text.empty()) text += "　";
        text += part;
    };
    const bool files = !notReadCleanly.empty() || !notRead.empty();
    if (!databaseNotRead.empty())
        add(files ? "データベースが読めません" : DatabaseNotReadText(databaseNotRead));
    if (!notReadCleanly.empty()) add("完全には読み込めなかったファイル: " + NameList(notReadCleanly));
    if (!notRead.empty()) add("読み込めなかったファイル: " + NameList(notRead));
    if (files) text += "（保存の前に元の内容を .orig に残します）";
    if (files && !databaseNotRead.empty()) add("データベースの場所: " + databaseNotRead);
    return text.empty() ? "Tallyroll" : text;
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
