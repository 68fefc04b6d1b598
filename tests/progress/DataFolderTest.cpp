// Where progress and settings live when no option names a folder, and what a start cleans there.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Boot.h"
#include "platform/Files.h"
#include "support/TestWorld.h"

namespace sl::test {
namespace {

// Sets an environment variable for the test's lifetime (nullptr: unset).
class ScopedEnv {
public:
    // Keeps the pointer to the name, so the name must outlive the object; the tests pass literals.
    // The old value is copied instead, because changing the environment may invalidate what getenv
    // returned.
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
    // Objects in one scope are destroyed in reverse order, so nested changes are undone from the
    // last to the first.
    ~ScopedEnv() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    // Tells a variable that was set to an empty text from one that was not set at all, so that
    // each is restored as it was.
    bool had_ = false;
};

// A plain write, as a killed replacement leaves its temporary file.
void leave(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fputs("part of a file", f);
    std::fclose(f);
}

TEST(DataFolder, BaseFoldersFollowXdgAndIgnoreRelativeValues) {
    // Fixes the home folder, since the expected fallbacks are built from it and must not depend on
    // who runs the test.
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
    // Both variables get the same value, but each function reads its own. Only the absolute path
    // is used; an unset, empty or relative value falls back to the folders below home.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        const ScopedEnv data("XDG_DATA_HOME", c.value);
        const ScopedEnv config("XDG_CONFIG_HOME", c.value);
        EXPECT_EQ(defaultDataDir(), c.data);
        EXPECT_EQ(defaultConfigDir(), c.config);
    }
}

TEST(DataFolder, AStartRemovesTheTemporaryFilesOfKilledWrites) {
    const std::string folder = makeTempDir();
    for (const char* name :
         {"SavedProgress.dat.new", "settings.json.new", "SavedProgress.dat", "notes.newer"})
        leave(folder + "/" + name);
    // A folder with the right ending must survive, as only files are removed. Of the four files,
    // two end in ".new", hence the count of 2; "notes.newer" merely contains those letters.
    ASSERT_TRUE(files::makeDirectories(folder + "/folder.new"));
    EXPECT_EQ(files::removeStrayTemporaries(folder), 2);
    EXPECT_FALSE(files::exists(folder + "/SavedProgress.dat.new"));
    EXPECT_FALSE(files::exists(folder + "/settings.json.new"));
    EXPECT_TRUE(files::exists(folder + "/SavedProgress.dat"));
    EXPECT_TRUE(files::exists(folder + "/notes.newer"));
    EXPECT_TRUE(files::exists(folder + "/folder.new"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sl::test
