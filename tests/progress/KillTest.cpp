// The save and the settings survive a kill at any instant: the game's storage saves round after
// round in a child process, which is killed with SIGKILL at random moments. After every kill
// each file must be a whole round's file, no older than before the run, read back by the save
// file's reader, and the next start must leave no temporary file behind.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "app/Drivers.h"
#include "flow/LevelManager.h"
#include "platform/Files.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/SaveDump.h"
#include "support/TestWorld.h"

namespace sl::test {
namespace {

struct ChurnRun {
    bool reported = false;  // the child printed what it found before it was killed
    int save = -1, settings = -1;
    int status = 0;
};

// Starts `save-churn FOLDER [ROUNDS]` in a child; kills it `delayUs` after its check line (or
// at once when `early`), unless `rounds` lets it end by itself.
ChurnRun churn(const std::string& folder, bool early, unsigned delayUs,
               const char* rounds = nullptr) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        std::vector<std::string> args{folder};
        if (rounds) args.emplace_back(rounds);
        ::_exit(runSaveChurn(args));
    }
    ::close(out[1]);
    ChurnRun run;
    if (!early) {
        std::string line;
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        run.reported =
            std::sscanf(line.c_str(), "save %d settings %d", &run.save, &run.settings) == 2;
        if (!rounds) ::usleep(delayUs);
    }
    if (!rounds) ::kill(pid, SIGKILL);
    ::waitpid(pid, &run.status, 0);
    ::close(out[0]);
    return run;
}

bool temporaryLeft(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    bool found = false;
    while (const dirent* e = dir ? ::readdir(dir) : nullptr)
        if (std::string(e->d_name).find(files::temporarySuffix) != std::string::npos) found = true;
    if (dir) ::closedir(dir);
    return found;
}

TEST(KillAtAnyInstant, SaveAndSettingsAreAlwaysAWholeRecentFile) {
    const std::string folder = makeTempDir("sl-kill");
    std::mt19937 random(20240601);
    int lastSave = -1, lastSettings = -1, kills = 0, reports = 0;
    for (int i = 0; i < 220; ++i) {
        SCOPED_TRACE(i);
        const bool early = random() % 8 == 0;  // while it starts and reads what it finds
        const ChurnRun run = churn(folder, early, static_cast<unsigned>(random() % 15000));
        ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL)
            << "the run ended by itself with status " << WEXITSTATUS(run.status);
        ++kills;
        if (!run.reported) continue;
        ++reports;
        EXPECT_GE(run.save, lastSave);
        EXPECT_GE(run.settings, lastSettings);
        lastSave = run.save;
        lastSettings = run.settings;
    }
    EXPECT_GE(kills, 200);
    EXPECT_GT(reports, 150);
    EXPECT_GT(lastSave, 0);

    // The next start finds whole files, reads them and cleans up.
    const ChurnRun last = churn(folder, false, 0, "0");
    ASSERT_TRUE(WIFEXITED(last.status) && WEXITSTATUS(last.status) == 0);
    EXPECT_GE(last.save, lastSave);
    EXPECT_FALSE(temporaryLeft(folder));
    std::string bytes, error;
    SavedData d;
    ASSERT_TRUE(files::readFile(folder + "/" + LevelManager::saveFileName, bytes));
    ASSERT_TRUE(readSaveFile(bytes, d, error)) << error;
    EXPECT_NE(dumpSave(d).find("0 0 "), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sl::test
