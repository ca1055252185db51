#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

namespace {

// Every text of the programs is code page 932; under Wine that takes the
// Japanese locale.
TEST(Platform, AnsiCodePageIs932) { EXPECT_EQ(GetACP(), 932u); }

}  // namespace
#endif
