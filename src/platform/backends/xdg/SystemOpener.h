// The desktop's address opener: xdg-open started with the address as its one argument, through
// posix_spawnp (no shell, so nothing in the address is ever read as a command).
#pragma once

#include <string>

namespace sl {

// False when the address is not openable (isOpenableAddress) or the opener did not start.
bool openWithSystemOpener(const std::string& address);

}  // namespace sl
