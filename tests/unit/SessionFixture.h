#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "session/SessionCharacter.h"
#include "session/SessionRules.h"
#include "tests/unit/CharacterFixture.h"

// The session window as the rules see it: a situation to read, and a log of
// what the rules write and send.
class FakeView : public SessionView {
public:
    SessionSituation situation;
    std::map<int, int> values;
    std::vector<int> written;       // controls in order of writing
    std::vector<std::string> sent;  // edit updates and refreshers, in order
    std::function<void()> onWrite;  // a control handler set off by a write

    SessionSituation GetSituation() const override { return situation; }
    void SetNumber(int control, int value) override {
        values[control] = value;
        written.push_back(control);
        if (onWrite) onWrite();
    }
    void SendEditUpdate(int control) override { sent.push_back("update " + std::to_string(control)); }
    void RunRefresher(int type) override { sent.push_back("refresh " + std::to_string(type)); }
};

// A clean database and session character around every test, with the fake
// window registered.
class SessionFixture : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        ResetSessionCharacterForTests();
        SetSessionView(&view);
    }
    void TearDown() override {
        SetSessionView(nullptr);
        ResetSessionCharacterForTests();
        CharacterFixture::TearDown();
    }

    // The session attached to the character, its only class carrying the
    // code (a class "符号" at level 1 added before the given classes).
    SessionCharacterData& Session(const std::string& code, std::vector<SkillEntry> classes = {}) {
        database.skills.AddOrReplace(ParseLine<SkillData>("符号,Cod::" + code));
        classes.insert(classes.begin(), ClassEntry("符号", 1));
        character.SetSkills(classes);
        SessionCharacter().Attach(character);
        return SessionCharacter();
    }

    static void AddEffect(const std::string& line, int enabled = 1, int elapsed = 0) {
        SessionCharacterData& session = SessionCharacter();
        session.AddEffect(ParseLine<EffectData>(line), elapsed);
        session.SetEffectEnabled(session.GetEffectCount() - 1, enabled);
    }

    FakeView view;
    CharacterData character;
};
