// The device and the application: the system language (from the locale the driver reports, or
// on the desktop from LC_ALL, LC_MESSAGES and LANG), opening an address in the browser (through
// an opener the driver installs; every request is also written to the event stream as
// "openAddress"), and quitting (the driver's loop asks quitRequested()).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/World.h"

namespace sl {

// The platform's name of the language of a locale code ("de_DE.UTF-8", "de-AT", "pt_BR",
// "zh-Hant"): "German", "Portuguese", "ChineseTraditional", ...; "Unknown" when none fits.
std::string languageNameForLocale(std::string_view code);
// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, or "".
std::string localeFromEnvironment();
// True for the addresses a link may open: http or https, no spaces or control characters.
bool isOpenableAddress(std::string_view address);

class Device : public WorldSystem {
public:
    using Opener = std::function<bool(const std::string& address)>;

    explicit Device(World& world) : world_(world) {}

    // The language the device is set to, as languageNameForLocale names it.
    std::string systemLanguage() const;
    // The locale the driver found (the browser's language); until set, the environment's.
    void setLocale(std::string code);

    // Opens the address in the browser; refuses (and logs) any address isOpenableAddress
    // rejects. False when it was refused or the opener failed.
    bool openAddress(const std::string& address);
    void setAddressOpener(Opener opener) { opener_ = std::move(opener); }

    void quit();
    bool quitRequested() const { return quit_; }

private:
    World& world_;
    std::string locale_;
    bool localeSet_ = false;
    Opener opener_;
    bool quit_ = false;
};

}  // namespace sl
