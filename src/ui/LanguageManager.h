// The localisation singleton: the list of languages (a language's position is its id), the
// starting language (the saved choice, else the device language), the registered texts and
// the switch that re-renders them.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "ui/Language.h"

namespace sl {

class StringReplace;

class LanguageManager : public Component {
public:
    static Ref<LanguageManager> Instance;

    bool UseSavedLanguageSelection = true;
    bool AutoDetectLanguage = true;
    std::vector<Language> Languages;
    int currentLanguage = 0;

private:
    std::vector<Ref<StringReplace>> stringReplacers;

public:
    std::string GetLocalizedValue(const std::string& key) const;
    // Nothing unless the language at target is included; saves the choice under "Language".
    void SwitchLanguage(int target);
    void AddString(StringReplace* target);
    void PruneList();

    // The current language, or nullptr when the id names none.
    const Language* current() const;
    size_t registeredCount() const { return stringReplacers.size(); }

    void onCreate() override;

    static constexpr const char* languageKey = "Language";

private:
    friend void registerUiTypes(Registry& r);
    bool named(int id) const { return id >= 0 && static_cast<size_t>(id) < Languages.size(); }
};

}  // namespace sl
