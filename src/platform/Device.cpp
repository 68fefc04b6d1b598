// Device language, addresses and quitting.
#include "platform/Device.h"

#include <cctype>
#include <cstdlib>

#include "platform/EventStream.h"

namespace sl {

namespace {
// Turns locale codes into the platform's language names and carries out requests to open an
// address or to quit. The system language comes from the locale the driver set, or else from the
// environment; its language part is looked up in the table below, except for Chinese, which needs
// the rest of the code as well. An address is filtered, then written to the event stream, then
// handed to the opener. Quitting emits one event and leaves a flag for the driver's loop to ask
// for.
struct LanguageCode {
    const char* code;  // ISO 639 code, lower case
    const char* name;
};

// Codes of the platform's language names; several codes may name one language.
constexpr LanguageCode languageCodes[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
    {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
    {"cs", "Czech"},         {"da", "Danish"},        {"nl", "Dutch"},
    {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},
    {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},
    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},
    {"no", "Norwegian"},     {"nb", "Norwegian"},     {"nn", "Norwegian"},
    {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
    {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},
    {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
};

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, so each char passes through unsigned char.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Chinese is told apart by script or region: Hant, TW, HK and MO are traditional.
std::string chineseName(const std::string& rest) {
    if (rest.empty()) return "Chinese";
    // The rest is lower case by now and may have several parts, so the mark is searched anywhere
    // in it: "hant-hk" and "tw" both match.
    for (const char* t : {"hant", "tw", "hk", "mo"})
        if (rest.find(t) != std::string::npos) return "ChineseTraditional";
    return "ChineseSimplified";
}
}  // namespace

std::string languageNameForLocale(std::string_view code) {
    // "de_DE.UTF-8@euro": the language is what comes before the first separator.
    std::string c = lower(code);
    // Encoding and modifier go first: "zh_TW.UTF-8" leaves "zh_tw", which then splits into "zh"
    // and "tw".
    const size_t cut = c.find_first_of(".@");
    if (cut != std::string::npos) c.resize(cut);
    const size_t sep = c.find_first_of("_-");
    const std::string language = c.substr(0, sep);
    // Without a separator, sep + 1 would wrap to 0 and return the whole code as the rest.
    const std::string rest = sep == std::string::npos ? std::string() : c.substr(sep + 1);
    if (language == "zh") return chineseName(rest);
    for (const LanguageCode& l : languageCodes)
        if (language == l.code) return l.name;
    return "Unknown";
}

std::string localeFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return "";
}

bool isOpenableAddress(std::string_view address) {
    const std::string a = lower(address.substr(0, 8));
    if (a.rfind("https://", 0) != 0 && a.rfind("http://", 0) != 0) return false;
    // Bytes from 0x80 up pass, so UTF-8 letters are accepted; the cast keeps them from comparing
    // as negative.
    for (char c : address)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

std::string Device::systemLanguage() const {
    return languageNameForLocale(localeSet_ ? locale_ : localeFromEnvironment());
}

void Device::setLocale(std::string code) {
    locale_ = std::move(code);
    // A flag of its own, so that a locale once set keeps precedence over the environment even if
    // it is empty.
    localeSet_ = true;
}

bool Device::openAddress(const std::string& address) {
    if (!isOpenableAddress(address)) {
        world_.log().write("Address not opened (only http and https addresses are): " + address);
        return false;
    }
    // Emitted before the opener runs, so the stream also shows requests whose opener fails.
    world_.events().emit("openAddress", {{"address", address}});
    // With no opener the event is the whole effect, and that counts as success.
    if (!opener_) return true;
    if (opener_(address)) return true;
    world_.log().write("Address could not be opened: " + address);
    return false;
}

void Device::quit() {
    // Repeated calls emit nothing more; the flag is not cleared again.
    if (!quit_) world_.events().emit("quit");
    quit_ = true;
}

}  // namespace sl
