// Lookup in one language's table.
#include "ui/Language.h"

#include "flow/GameManager.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "ui/LanguageManager.h"

namespace sl {

void Language::PopulateDictionary() {
    // Starts from an empty table, so a repeated call leaves no old keys behind.
    localizedText = {};
    for (const LanguageItem& item : languageItems)
        localizedText[item.key] = item.value;
}

std::string Language::GetLocalizedValue(const std::string& key) const {
    const GameManager* game = GameManager::Instance.get();
    const LanguageManager* manager = LanguageManager::Instance.get();
    std::string k = key;
    // The scene's name becomes the key, so the result is the table's text for that scene.
    if (k == "LevelName" && manager) k = manager->world().scenes().activeSceneName();
    const auto it = localizedText.find(k);
    std::string result = it == localizedText.end() ? std::string(missingText) : it->second;
    // Replaces whatever the lookup gave, so this key needs no entry in the table.
    if (k == "LevelNumber" && game) result = std::to_string(game->loadedTotalLevel());
    return result;
}

}  // namespace sl
