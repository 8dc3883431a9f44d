// The UTF-8 / UTF-16 conversion at the Win32 boundary and the system's
// error texts.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "platform/wide_text_win32.h"

namespace pingwick::platform {
namespace {

TEST(WideText, ConvertsEveryPlaneBothWays) {
    struct Case {
        std::string utf8;
        std::wstring wide;
    };
    const Case cases[] = {
        {"", L""},
        {"myevents.evt", L"myevents.evt"},
        {"J\xc3\xb6rg", L"J\u00f6rg"},
        {"\xe2\x80\xa6", L"\u2026"},
        {"\xf0\x9f\x90\xa7", L"\U0001F427"}, // a surrogate pair in UTF-16
        {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(to_wide(c.utf8), c.wide) << c.utf8;
        EXPECT_EQ(to_utf8(c.wide), c.utf8) << c.utf8;
    }
}

TEST(WideText, BrokenInputBecomesReplacementCharacters) {
    EXPECT_EQ(to_wide("caf\xe9"), L"caf\ufffd");
    EXPECT_EQ(to_wide("\xff"), L"\ufffd");
    EXPECT_EQ(to_utf8(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xef\xbf\xbd");
    EXPECT_EQ(to_utf8(std::wstring(L"x") + static_cast<wchar_t>(0xDC00) + L"y"), "x\xef\xbf\xbdy");
}

TEST(SystemErrorText, IsTheSystemsSentenceWithoutItsLineBreak) {
    const std::string text = system_error_text(ERROR_FILE_NOT_FOUND);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.back(), '\n');
    EXPECT_NE(text.back(), '\r');
    EXPECT_EQ(text.find("system error"), std::string::npos) << text;
    // A code the system has no text for still says which it was.
    EXPECT_EQ(system_error_text(0x2FFFFFFFu), "system error 0x2FFFFFFF");
}

} // namespace
} // namespace pingwick::platform
