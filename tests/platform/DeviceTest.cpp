// The device facility: language names of locale codes, the environment's locale, which addresses
// a link may open, and what opening one and quitting report.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Device.h"
#include "support/TestWorld.h"

namespace sl::test {
namespace {

// The separator after the language may be "_" or "-", and a codeset or modifier does not change
// the name: "pt_BR.utf8@x" still gives Portuguese. Chinese is the one language here where the
// region or script decides, with plain "zh" keeping the general name.
TEST(Device, DeviceLanguageNamesFollowTheLocaleCode) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "German"},
        {"de-AT", "German"},
        {"fr_CA", "French"},
        {"ru_RU.KOI8-R", "Russian"},
        {"en", "English"},
        {"pt_BR.utf8@x", "Portuguese"},
        {"zh_TW", "ChineseTraditional"},
        {"zh-Hant", "ChineseTraditional"},
        {"zh_CN", "ChineseSimplified"},
        {"zh", "Chinese"},
        {"nb_NO", "Norwegian"},
        {"sr_RS@latin", "SerboCroatian"},
        {"iw_IL", "Hebrew"},
        {"C", "Unknown"},
        {"POSIX", "Unknown"},
        {"", "Unknown"},
    };
    // The code is streamed into the failure message because one loop covers every row.
    for (const auto& [code, name] : cases)
        EXPECT_EQ(languageNameForLocale(code), name) << code;
}

TEST(Device, TheEnvironmentIsReadInTheOrderOfItsPrecedence) {
    // A null member stands for an unset variable and "" for one that is set but empty. The second
    // row shows that an empty LC_ALL is passed over like an unset one.
    struct Case {
        const char *all, *messages, *lang, *expected;
    };
    const Case cases[] = {
        {"de_DE", "fr_FR", "ru_RU", "de_DE"},
        {"", "fr_FR", "ru_RU", "fr_FR"},
        {nullptr, nullptr, "ru_RU", "ru_RU"},
        {nullptr, nullptr, nullptr, ""},
    };
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The values are copied into strings because the pointer from getenv may stop being valid once
    // setenv or unsetenv runs. The flags in had keep "unset" apart from "set to empty", so both
    // can be put back exactly.
    std::string saved[3];
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* v = std::getenv(names[i]);
        had[i] = v != nullptr;
        if (v) saved[i] = v;
    }
    for (const Case& c : cases) {
        const char* values[] = {c.all, c.messages, c.lang};
        for (int i = 0; i < 3; ++i)
            values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
        EXPECT_EQ(localeFromEnvironment(), c.expected);
    }
    // The environment belongs to the whole process, so later tests would see the last row's values
    // without this.
    for (int i = 0; i < 3; ++i)
        had[i] ? setenv(names[i], saved[i].c_str(), 1) : unsetenv(names[i]);
}

// The scheme is matched whatever its case and must stand at the very start, so an https address
// behind "-e " is refused. Besides the space, control characters such as newline, 0x01 and 0x7f
// are refused too.
TEST(Device, OnlyHttpAndHttpsAddressesWithoutSpacesMayBeOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/privacy", true}, {"HTTP://example.org", true},
        {"file:///etc/passwd", false},         {"-e https://example.org", false},
        {"https://example.org/a b", false},    {"https://example.org/\n", false},
        {"https://example.org/\x01", false},   {"https://example.org/\x7f", false},
        {"javascript:alert(1)", false},        {"", false},
    };
    for (const auto& [address, ok] : cases)
        EXPECT_EQ(isOpenableAddress(address), ok) << address;
}

TEST(Device, OpeningAnAddressReportsItAndHandsItToTheOpener) {
    TestWorld tw;
    std::vector<std::string> events, opened;
    // The ordered JSON type keeps keys in insertion order, which lets the events be compared as
    // exact text below.
    tw->events().addListener([&](const nlohmann::ordered_json& e) { events.push_back(e.dump()); });
    Device& device = tw->system<Device>();
    // With no opener set the call still succeeds and still reports its event.
    EXPECT_TRUE(device.openAddress("https://example.org/terms"));
    device.setAddressOpener([&](const std::string& a) {
        opened.push_back(a);
        return true;
    });
    EXPECT_TRUE(device.openAddress("https://example.org/privacy"));
    // A refused address reaches neither the opener nor the listener and leaves only a log line.
    // That is why two events are expected after three calls.
    EXPECT_FALSE(device.openAddress("file:///etc/passwd"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], R"({"kind":"openAddress","address":"https://example.org/terms"})");
    EXPECT_NE(tw.logText().find("file:///etc/passwd"), std::string::npos);
    device.quit();
    // A second quit adds no event, so the count goes from 2 to 3 and not to 4.
    device.quit();
    EXPECT_TRUE(device.quitRequested());
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events.back(), R"({"kind":"quit"})");
}

}  // namespace
}  // namespace sl::test
