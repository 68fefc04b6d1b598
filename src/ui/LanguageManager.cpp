// Choosing, switching and looking up languages.
#include "ui/LanguageManager.h"

#include <algorithm>

#include "platform/Device.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "ui/StringReplace.h"

namespace sl {

Ref<LanguageManager> LanguageManager::Instance;

// Points into Languages, so the result must not be held across a change to that list.
const Language* LanguageManager::current() const {
    return named(currentLanguage) ? &Languages[static_cast<size_t>(currentLanguage)] : nullptr;
}

std::string LanguageManager::GetLocalizedValue(const std::string& key) const {
    const Language* l = current();
    return l ? l->GetLocalizedValue(key) : std::string(Language::missingText);
}

void LanguageManager::SwitchLanguage(int target) {
    // A refused id leaves the current language, the stored setting and the texts as they were.
    if (!named(target) || !Languages[static_cast<size_t>(target)].included) return;
    // Set before the loop, so that a lookup through GetLocalizedValue while the texts switch
    // already reads the new language.
    currentLanguage = target;
    world().settings().setInt(languageKey, target);
    for (const Ref<StringReplace>& text : stringReplacers)
        if (StringReplace* s = text.get()) s->SwitchText(target);
}

void LanguageManager::AddString(StringReplace* target) {
    if (!target) return;
    // A text registered twice would be switched twice, so a second registration is dropped.
    for (const Ref<StringReplace>& text : stringReplacers)
        if (text.get() == target) return;
    stringReplacers.emplace_back(target);
}

void LanguageManager::PruneList() {
    // A registered text that is gone leaves an empty reference. SwitchLanguage skips those, and
    // this takes them out, keeping the others in order.
    stringReplacers.erase(std::remove_if(stringReplacers.begin(), stringReplacers.end(),
                                         [](const Ref<StringReplace>& s) { return !s; }),
                          stringReplacers.end());
}

void LanguageManager::onCreate() {
    // A later manager gives way to the first and returns before it reads settings or fills
    // dictionaries.
    if (Instance && Instance.get() != this) {
        world().destroy(gameObject());
        return;
    }
    Instance = this;
    world().keepAcrossLoads(gameObject());
    // A stored id is used only when it names an included language: an id from an older list or
    // an edited file must not pick a language the player cannot choose.
    Settings& settings = world().settings();
    bool saved = false;
    if (UseSavedLanguageSelection && settings.hasKey(languageKey)) {
        const int id = settings.getInt(languageKey);
        if (named(id) && Languages[static_cast<size_t>(id)].included) {
            currentLanguage = id;
            saved = true;
        }
    }
    // Takes the first included language whose languageName equals the device's. With no match,
    // currentLanguage keeps the value it had.
    if (!saved && AutoDetectLanguage) {
        const std::string device = world().system<Device>().systemLanguage();
        for (size_t i = 0; i < Languages.size(); ++i)
            if (Languages[i].included && Languages[i].languageName == device) {
                currentLanguage = static_cast<int>(i);
                break;
            }
    }
    for (Language& l : Languages)
        l.PopulateDictionary();
}

}  // namespace sl
