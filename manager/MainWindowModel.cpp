#include "manager/MainWindowModel.h"

#include <cstdio>
#include <map>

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

// "," lies below 0x40, so it is never the second byte of a character and a
// byte search finds only commas.
std::set<std::string> OwnedRulebookNames(const std::string& ownedRulebooks) {
    std::set<std::string> names;
    for (std::size_t from = 0, comma = 0; (comma = ownedRulebooks.find(',', from)) != std::string::npos;
         from = comma + 1)
        names.emplace(ownedRulebooks, from, comma - from);
    return names;
}

RulebookChoice MakeRulebookChoice(const RulebookData& rulebook, const std::set<std::string>& ownedNames) {
    RulebookChoice choice;
    choice.name = rulebook.name;
    choice.shortLabel = rulebook.shortLabel;
    choice.code = rulebook.code;
    choice.owned = ownedNames.count(rulebook.name) != 0 ? 1 : 0;
    return choice;
}

// The rows show only the books the database holds: a name it lacks (renamed
// or removed since, or no database read) stays owned, in its place. Nothing
// changed gives the text back as it was, byte for byte. A ticked name goes
// after the last whole name, before a piece no "," ends.
std::string OwnedRulebooksText(const std::string& ownedRulebooks,
                               const std::vector<RulebookChoice>& choices) {
    const std::set<std::string> held = OwnedRulebookNames(ownedRulebooks);
    std::map<std::string, bool> changed;
    std::vector<std::string> added;
    for (const RulebookChoice& choice : choices) {
        const bool owned = choice.owned != 0;
        if (owned == (held.count(choice.name) != 0)) continue;
        if (changed.emplace(choice.name, owned).second && owned) added.push_back(choice.name);
    }
    if (changed.empty()) return ownedRulebooks;

    std::string text;
    std::size_t from = 0;
    for (std::size_t comma = 0; (comma = ownedRulebooks.find(',', from)) != std::string::npos;
         from = comma + 1) {
        const auto found = changed.find(ownedRulebooks.substr(from, comma - from));
        if (found == changed.end() || found->second) text.append(ownedRulebooks, from, comma + 1 - from);
    }
    for (const std::string& name : added) text += name + ",";
    return text.append(ownedRulebooks, from);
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
