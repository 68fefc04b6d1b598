// Where progress and settings live when no option names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/Boot.h"

namespace sl::test {
namespace {

// Sets an environment variable for the test's lifetime (nullptr: unset).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
            had_ = true;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(DataFolder, BaseFoldersFollowXdgAndIgnoreRelativeValues) {
    const ScopedEnv home("HOME", "/home/player");
    const struct {
        const char* value;
        const char* data;
        const char* config;
    } cases[] = {
        {nullptr, "/home/player/.local/share/stonelight", "/home/player/.config/stonelight"},
        {"", "/home/player/.local/share/stonelight", "/home/player/.config/stonelight"},
        {"/srv/xdg", "/srv/xdg/stonelight", "/srv/xdg/stonelight"},
        {"relative/xdg", "/home/player/.local/share/stonelight", "/home/player/.config/stonelight"},
        {"./xdg", "/home/player/.local/share/stonelight", "/home/player/.config/stonelight"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        const ScopedEnv data("XDG_DATA_HOME", c.value);
        const ScopedEnv config("XDG_CONFIG_HOME", c.value);
        EXPECT_EQ(defaultDataDir(), c.data);
        EXPECT_EQ(defaultConfigDir(), c.config);
    }
}

}  // namespace
}  // namespace sl::test
