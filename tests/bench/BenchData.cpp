#include "tests/bench/BenchData.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "character/DialogRecords.h"
#include "records/Database.h"

namespace fs = std::filesystem;

namespace {

std::FILE* OpenFile(const fs::path& file, bool write) {
#ifdef _WIN32
    return _wfopen(file.c_str(), write ? L"wb" : L"rb");
#else
    return std::fopen(file.c_str(), write ? "wb" : "rb");
#endif
}

}  // namespace

std::string ReadBytes(const fs::path& file) {
    std::string bytes;
    std::FILE* in = OpenFile(file, false);
    if (!in) return bytes;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) bytes.append(buffer, n);
    std::fclose(in);
    return bytes;
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::FILE* out = OpenFile(file, true);
    if (!out) return;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}

namespace {

// The first field of a record line ends at its first ":" or ",".
std::string CopyOfLine(const std::string& line, int copy) {
    if (copy == 0) return line;
    const std::size_t end = std::min(line.find_first_of(":,"), line.size());
    std::string result(line, 0, end);
    result += '~';
    result += std::to_string(copy);
    result.append(line, end, std::string::npos);
    return result;
}

}  // namespace

void WriteScaledDatabase(const fs::path& sample, const fs::path& folder, int factor) {
    const fs::path from = sample / "Database";
    const fs::path to = folder / "Database";
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const std::string bytes = ReadBytes(entry.path());
        const fs::path target = to / entry.path().filename();
        if (entry.path().filename().u8string() == u8"データベース.txt") {
            WriteBytes(target, bytes);
            continue;
        }
        std::vector<std::string> lines;
        for (std::size_t start = 0; start < bytes.size();) {
            std::size_t end = bytes.find('\n', start);
            if (end == std::string::npos) end = bytes.size();
            std::size_t length = end - start;
            if (length > 0 && bytes[start + length - 1] == '\r') --length;
            if (length > 0) lines.push_back(bytes.substr(start, length));
            start = end + 1;
        }
        std::string scaled;
        for (int copy = 0; copy < factor; ++copy) {
            for (const std::string& line : lines) scaled += CopyOfLine(line, copy) + "\r\n";
        }
        WriteBytes(target, scaled);
    }
}

CharacterData MakeLargeCharacter() {
    CharacterData c;
    c.SetNickname("bench");
    c.SetName("benchmark character");
    if (!database.tribes.records.empty()) c.SetRace(database.tribes.records.front());
    for (const BirthData& birth : database.births.records) {
        if (birth.race == c.GetRace().name) {
            c.SetBirth(birth);
            break;
        }
    }
    c.SetBaseValues({8, 7, 6});
    c.SetAbilityDice({7, 8, 9, 6, 5, 10});
    c.SetGrowth({1, 2, 0, 1, 0, 3});
    std::vector<SkillEntry> skills;
    int level = 0;
    for (const SkillData& skill : database.skills.records) skills.emplace_back(skill, level++ % 10 + 1);
    c.SetSkills(skills);
    std::vector<std::string> feats;
    for (const BattleSkillData& feat : database.battleSkills.records) feats.push_back(feat.name);
    c.SetBattleSkills(0, feats);
    std::vector<std::string> secrets;
    for (const SecretBattleSkillData& secret : database.secretBattleSkills.records) secrets.push_back(secret.name);
    c.SetSecretBattleSkills(secrets);
    TechniqueGroups techniques;
    for (const TechniqueData& technique : database.techniques.records)
        techniques[technique.kind].push_back(technique);
    c.SetTechniques(techniques);
    std::vector<LanguageEntry> languages;
    for (const LanguageData& language : database.languages.records)
        languages.emplace_back(language, LanguageBits("11"));
    c.SetLanguages(languages);
    int i = 0;
    for (const WeaponData& weapon : database.weapons.records) {
        c.SetWeapon(i, weapon);
        if (i % 2 == 0) c.EquipWeapon(i);
        ++i;
    }
    i = 0;
    for (const ProtectorData& protector : database.protectors.records) {
        c.SetProtector(i, protector);
        c.EquipProtector(i);
        ++i;
    }
    i = 0;
    for (const OrnamentData& ornament : database.ornaments.records) c.SetOrnament(i++, ornament);
    for (const PartData& part : database.parts.records) {
        if (c.GetOrnamentCount() > 0) c.EquipOrnament(part.name, 0);
    }
    i = 0;
    for (const ItemData& item : database.items.records) {
        ItemData carried = item;
        carried.quantity = 2;
        c.InsertItem(i++, carried);
    }
    std::vector<AdventureRecord> adventures(30);
    for (std::size_t a = 0; a < adventures.size(); ++a) {
        adventures[a].date = "2015/03/07";
        adventures[a].title = "adventure " + std::to_string(a);
        adventures[a].growth = kAbilityNames[a % kAbilityCount];
        adventures[a].reward = 1500;
        adventures[a].baseExperience = 1000;
        adventures[a].memo = "a memo of the adventure\nover two lines";
    }
    c.SetAdventureRecords(adventures);
    c.RecalcFromHistory();
    c.SetMemo("the character's memo");

    std::vector<PageData> pages;
    std::unique_ptr<Iterator<PageData>> it(c.CreatePageIterator());
    pages.push_back(it->Next());
    for (int p = 1; p < 5; ++p) {
        PageData page = pages.front();
        page.title = "page " + std::to_string(p);
        page.inherited = {p % 2, 1, p % 2, 1, 0, p % 2, 0};
        pages.push_back(page);
    }
    c.SetPages(pages);
    c.SetCurrentPage(4);
    return c;
}
