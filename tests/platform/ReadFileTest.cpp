// Reading files whole: only regular files, and only up to a size.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Files.h"
#include "support/TestWorld.h"

namespace sl::test {
namespace {

TEST(ReadFile, OnlyRegularFilesUpToTheLimitAreRead) {
    const std::string dir = makeTempDir("sl-read");
    ASSERT_TRUE(files::writeAtomically(dir + "/plain.txt", "plain"));
    ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
    // A sparse file just over the limit costs no disk space.
    const int fd = ::open((dir + "/huge.bin").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(files::kMaxReadBytes) + 1), 0);
    ::close(fd);

    struct Case {
        std::string path;
        bool read;
        const char* why;
    };
    const Case cases[] = {
        {dir + "/plain.txt", true, ""},
        {dir + "/missing.txt", false, ""},
        {dir, false, "not a regular file"},
        {dir + "/pipe", false, "not a regular file"},  // would block for a writer
        {"/dev/zero", false, "not a regular file"},    // would never end
        {dir + "/huge.bin", false, "larger than 64 MiB"},
    };
    for (const Case& c : cases) {
        std::string out = "before", why;
        EXPECT_EQ(files::readFile(c.path, out, &why), c.read) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
        EXPECT_EQ(out, c.read ? "plain" : "before") << c.path;
    }
}

}  // namespace
}  // namespace sl::test
