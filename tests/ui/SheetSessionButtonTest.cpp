#include <gtest/gtest.h>
#include <windows.h>

#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/SheetwrightIds.h"
#include "session/SessionWindow.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"

// The sheet's session button with the real session window.

namespace {

class SheetSessionButtonTest : public SheetFixture {};

TEST_F(SheetSessionButtonTest, OpensOneWindowPerCharacter) {
    CharacterData first;
    first.SetNickname("一");
    CharacterData second;
    second.SetNickname("二");
    WriteCharacters({first, second});
    Start();
    EXPECT_EQ(GetSessionWindow(), nullptr);

    Press(IDC_SESSION);
    HWND window = GetSessionWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetText(window), "セッションサポート");
    // Twice for the same character: the same window.
    Press(IDC_SESSION);
    EXPECT_EQ(GetSessionWindow(), window);

    // Another tab: the window made for the first character goes, and a new
    // one serves the second.
    ChooseTab(1);
    Press(IDC_SESSION);
    EXPECT_FALSE(IsWindow(window));
    ASSERT_NE(GetSessionWindow(), nullptr);
    EXPECT_TRUE(IsWindowVisible(GetSessionWindow()));
}

}  // namespace
