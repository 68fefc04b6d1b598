// Opening addresses with the desktop's opener.
#include "platform/backends/xdg/SystemOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/Device.h"

extern char** environ;

namespace sl {

bool openWithSystemOpener(const std::string& address) {
    if (!isOpenableAddress(address)) return false;
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // The opener returns at once; it is reaped off the game thread so that it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace sl
