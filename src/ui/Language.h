// One language of the localisation: its key-to-text table as entered (LanguageItem), the table
// built for lookup, and the fonts and size multiplier of its script.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/Material.h"

namespace sl {

class Registry;
void registerUiTypes(Registry& r);

struct LanguageItem {
    std::string key;
    std::string value;  // may span several lines
};

struct Language {
    bool included = false;     // offered to the player and selectable
    std::string languageName;  // the device language it answers to ("German")
    std::string nativeName;    // shown on its button ("Deutsch")
    FontPtr mainFont;          // plain interface texts
    FontPtr mainGlyphFont;     // 3-D texts and rich interface texts
    MaterialPtr mainGlyphFontShadowMaterial;
    float adjustMainFontSize = 1;  // multiplies every text size
    // The table as entered; content names a table file in content/languages/ or lists the items
    // in place, and a key entered twice is refused when the file is read.
    std::vector<LanguageItem> languageItems;

private:
    std::map<std::string, std::string> localizedText;

public:
    void PopulateDictionary();
    // The text of key: "LevelName" means the running scene's name, a key that is absent gives
    // "Missing", and "LevelNumber" is the loaded level's running number over all worlds.
    std::string GetLocalizedValue(const std::string& key) const;
    bool hasKey(const std::string& key) const { return localizedText.count(key) > 0; }

    static constexpr const char* missingText = "Missing";
};

}  // namespace sl
