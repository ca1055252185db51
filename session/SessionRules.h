#pragma once

#include <string>
#include <vector>

// The rules shared by the session window and its pages: check texts,
// damage-dice templates, the situation words and the situational modifier
// of a named check, the recomputation of every situational field and the
// refresh fan-out between the pages. They compute on SessionCharacter()
// and read the window's controls through the registered SessionView, afresh
// on every call.

// What the controls of the session window and its pages say about the
// situation, as read at the moment of asking.
struct SessionSituation {
    bool riding = false;             // familiar page 30050 騎乗
    bool flying = false;             // familiar page 30055 飛行
    std::string declaration1;        // 20100
    std::string declaration2;        // 20101
    std::string attribute;           // 20102
    std::string enemyTribe;          // 20104
    std::string attackMethod;        // 20105
    int diceIndex = -1;              // selected entry of 20103; -1 for none
    int actModifier = 0;             // 20060 行為 修正
    int actionModifier = 0;          // 20059 行動 修正
    bool fallen = false;             // effect page 20114 転倒
    bool ambidextrous = false;       // weapon page 20115 両手利き
    bool bulletEnabled = false;      // weapon page bullet combo 21041 enabled
    std::string bullet;              // its text
    int selectedWeaponRow = -1;      // weapon list 21003; -1 for none
    std::string magicKind;           // magic page 22010
};

// The refreshers of the fan-out, by type.
enum SessionRefreshType {
    kShowSessionBaseValues = 0,   // session window base values
    kRefreshSessionWeaponTab = 1,
    kRefreshSessionMagicTab = 2,
    kRefreshSessionEquipTab = 3,
    kRefreshSessionJudgeTab = 4,
    kRefreshSessionEffectTab = 5,
    kRefreshSessionParamTab = 6,
    kRefreshSessionBeastTab = 7,
};
inline constexpr int kSessionRefreshTypeCount = 8;

// The window side of the session: implemented by the session window, which
// registers itself while it exists.
class SessionView {
public:
    virtual ~SessionView() = default;
    virtual SessionSituation GetSituation() const = 0;
    // Writes a number into a control of the window or of a page (only when
    // it differs from what the control shows).
    virtual void SetNumber(int control, int value) = 0;
    // Sends the edit-update notification of a page's control to that page.
    virtual void SendEditUpdate(int control) = 0;
    // Runs the refresher of one fan-out type.
    virtual void RunRefresher(int type) = 0;
};

// Registers the view (nullptr when the window goes). Without one the
// situation reads empty and nothing is written.
void SetSessionView(SessionView* view);

// "2d6" with a signed total: 2d6+5, 2d6-3, 2d6.
std::string FormatCheckDice(int n);

// Fills one value key of a damage-dice template: "[" key "]" anywhere, and
// the "{...}" group holding the key, dropped when the value is 0.
std::string FillDiceTemplateKey(std::string templateText, const std::string& key, int value);
// The seven keys filled into the template of the selected "ダイス" entry;
// empty without one.
std::string MakeDamageDiceText(int power, int extraDamage, int critical, int powerIncrease, int diceModifier,
                               int decayRate, int damageModifier);

// The situation words, each followed by ",", as the condition text of the
// modifier evaluations.
std::string BuildSituationKeys();
int GetSituationalModifier(const std::string& name);
bool IsSessionKeywordActive(const std::string& keyword);

// A mental-point cost less the reductions of its magic kind (the
// character's and the situation's), at least 1; a cost of 0 stays 0.
int ReducedMentalPointCost(int cost, const std::string& kind);

// Recomputes every situational field of the window and its pages through
// the view. Re-entrant calls (from the handlers its writes trigger) return
// at once.
void RefreshSessionFields();

// Runs every refresher but the one of the type, in type order: the change
// came from that page, which already shows it.
void RefreshOtherSessionTabs(int type);
