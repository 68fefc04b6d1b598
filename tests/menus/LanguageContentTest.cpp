// Every text of the game in every language: each key that content and code use is in every
// table, and switching the language re-renders every text on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "flow/LevelManager.h"
#include "menus/MenuRun.h"
#include "platform/SceneLoader.h"
#include "platform/Settings.h"
#include "ui/LanguageManager.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

// Keys that stand for something else, not for a table entry.
const std::set<std::string> specialKeys = {"LevelName", "LevelNumber"};

void keysInJson(const nlohmann::json& j, const std::string& where,
                std::map<std::string, std::string>& out) {
    if (j.is_object()) {
        const bool text = j.value("type", "") == "StringReplace";
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.value().is_string() && ((text && it.key() == "key") || it.key() == "messageKey"))
                out.emplace(it.value().get<std::string>(), where);
            keysInJson(it.value(), where, out);
        }
    } else if (j.is_array()) {
        for (const auto& e : j)
            keysInJson(e, where, out);
    }
}

// Every key with the first place that uses it.
std::map<std::string, std::string> usedKeys() {
    std::map<std::string, std::string> keys;
    for (const auto& e : fs::recursive_directory_iterator(contentDir())) {
        if (e.path().extension() == ".level") {
            // One JSON object a line; a message line names its text's key and its overlay's.
            std::ifstream in(e.path());
            for (std::string line; std::getline(in, line);) {
                const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
                if (!j.is_object() || !j.contains("message")) continue;
                for (const char* field : {"key", "overlay"})
                    if (j.value(field, "") != "")
                        keys.emplace(j[field].get<std::string>(), e.path().string());
            }
            continue;
        }
        if (e.path().extension() != ".json" ||
            e.path().string().find("/languages/") != std::string::npos)
            continue;
        std::ifstream in(e.path());
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        keysInJson(j, e.path().string(), keys);
    }
    // Keys code asks for by name.
    const std::regex call(R"re(\b(GetLocalizedValue|setKey|Localised)\("([^"]+)"\))re");
    const fs::path src = fs::path(contentDir()).parent_path() / "src";
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        if (e.path().extension() != ".cpp") continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator m(s.begin(), s.end(), call), end; m != end; ++m)
            keys.emplace((*m)[2].str(), e.path().string());
    }
    for (auto it = keys.begin(); it != keys.end();)
        it = specialKeys.count(it->first) ? keys.erase(it) : std::next(it);
    return keys;
}

TEST(LanguageContent, EveryKeyThatContentAndCodeUseIsInEveryTable) {
    TestWorld tw;
    std::string error;
    GameObject* languages = spawnPrefab(tw.world(), "managers/languages", nullptr, error);
    ASSERT_NE(languages, nullptr) << error;
    std::map<std::string, std::string> keys = usedKeys();
    // Keys made from numbers: the speakers, the worlds and every level (its name, through
    // "LevelName", and on its level button): those the catalogue lists and those of the level
    // files, which the strip offers whether the catalogue lists them or not.
    for (int n = 1; n <= 3; ++n)
        keys.emplace("Player" + std::to_string(n), "speaker names");
    std::ifstream in(contentDir() + "/prefabs/managers/levels.json");
    const nlohmann::json catalogue = nlohmann::json::parse(in, nullptr, false);
    const auto& worlds = catalogue["components"][0]["WorldList"];
    ASSERT_TRUE(worlds.is_array());
    for (size_t w = 0; w < worlds.size(); ++w) {
        keys.emplace("World" + std::to_string(w + 1), "level buttons");
        for (size_t l = 0; l < worlds[w]["LevelList"].size(); ++l)
            keys.emplace("Level" + std::to_string(w + 1) + "_" + std::to_string(l + 1),
                         "catalogue");
    }
    const std::regex levelFile(R"re((Level(\d+)_\d+)\.level)re");
    for (const auto& e : fs::directory_iterator(contentDir() + "/levels")) {
        const std::string name = e.path().filename().string();
        std::smatch m;
        if (!std::regex_match(name, m, levelFile)) continue;
        keys.emplace(m[1].str(), e.path().string());
        keys.emplace("World" + m[2].str(), e.path().string());
    }
    ASSERT_GT(keys.size(), 40u);
    for (const Language& l : languages->getComponent<LanguageManager>()->Languages)
        for (const auto& [key, where] : keys)
            EXPECT_TRUE(l.hasKey(key))
                << l.languageName << " has no \"" << key << "\" (used in " << where << ")";
}

// The texts of every menu screen: the title, the strip with the first level's two choices open,
// the settings and the reset question. The run starts and ends on the settings screen.
std::vector<std::vector<std::string>> everyScreen(MenuRun& m) {
    std::vector<std::vector<std::string>> out;
    m.run({"key escape", "wait 0.8"});
    out.push_back(m.texts());
    m.run({"tap-object LevelsButton", "wait 0.8", "tap-object Level1_1", "wait 0.5"});
    out.push_back(m.texts());
    m.run({"key escape", "wait 0.8", "tap-object SettingsButton", "wait 0.8"});
    out.push_back(m.texts());
    m.run({"tap-object ResetButton", "wait 0.3"});
    out.push_back(m.texts());
    m.run({"tap-object CancelButton", "wait 0.3"});
    return out;
}

TEST(LanguageContent, SwitchingTheLanguageReRendersEveryTextOnScreen) {
    SavedData save = freshSave();
    save.WorldList[0]->LevelList[0]->checkpointReached = 2;
    MenuRun m({.save = save});
    EXPECT_EQ(m.state()["language"], "English");
    EXPECT_EQ(m.state()["menu"]["playLabel"], "Continue");
    m.run({"tap-object SettingsButton", "wait 0.8"});
    const auto english = everyScreen(m);
    m.run({"tap-object Language_German", "frames 2"});
    EXPECT_EQ(m.state()["language"], "German");
    const auto german = everyScreen(m);
    ASSERT_EQ(german.size(), english.size());
    // Only names, numbers and counts stay as they are.
    const std::set<std::string> same = {"English", "Deutsch", "Français", "Русский", "STONELIGHT"};
    const std::regex figures(R"re([0-9/ ]*)re");
    for (size_t s = 0; s < english.size(); ++s) {
        SCOPED_TRACE("screen " + std::to_string(s));
        ASSERT_EQ(german[s].size(), english[s].size());
        ASSERT_GT(english[s].size(), 3u);
        for (size_t i = 0; i < english[s].size(); ++i) {
            if (same.count(english[s][i]) || std::regex_match(english[s][i], figures)) continue;
            EXPECT_NE(german[s][i], english[s][i]) << english[s][i];
        }
    }
    auto shows = [](const std::vector<std::string>& texts, const std::string& t) {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    };
    EXPECT_TRUE(shows(german[0], "Weiter"));
    EXPECT_EQ(m.state()["menu"]["playLabel"], "Weiter");
    EXPECT_TRUE(shows(german[1], "Erste Schritte"));
    EXPECT_TRUE(shows(german[1], "Welt 1"));
    EXPECT_TRUE(shows(german[1], "Neu beginnen"));
    EXPECT_TRUE(shows(german[2], "Musik"));
    // The choice is kept for the next start.
    EXPECT_EQ(m.world().settings().getInt("Language", -1), 1);
}

TEST(LanguageContent, TheDeviceLanguagePicksTheTablesOnFirstStart) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "Spielen"}, {"fr_FR", "Jouer"}, {"ru_RU", "Играть"}, {"ja_JP", "Play"}};
    for (const auto& [locale, play] : cases) {
        MenuRun m({.locale = locale});
        EXPECT_EQ(m.state()["menu"]["playLabel"], play) << locale;
    }
}

}  // namespace
}  // namespace sl::test
