// The language manager: the starting language, switching, lookups, texts that follow the
// language, and the tables as content writes them.
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/Device.h"
#include "platform/SceneLoader.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"
#include "ui/LanguageButton.h"
#include "ui/LanguageManager.h"
#include "ui/LanguageTable.h"
#include "ui/StringReplace.h"

namespace sl::test {
namespace {

// An empty item list is replaced by a single "Continue" entry whose text carries the language's
// name, such as "French:Continue". A test can then tell from a label's text alone which language
// it was filled from.
Language language(const std::string& name, bool included, std::vector<LanguageItem> items = {}) {
    if (items.empty()) items = {{"Continue", name + ":Continue"}};
    Language l;
    l.included = included;
    l.languageName = name;
    l.nativeName = name;
    l.languageItems = std::move(items);
    return l;
}

// English 0, German 1, French 2, Russian 3; German's inclusion is the case's.
struct Localised {
    // The locale and whatever beforeCreation writes must be in place before the manager exists,
    // because it chooses its starting language from them as it comes up. With the defaults, the
    // British locale leads to English, so a test that passes no arguments starts at 0.
    explicit Localised(bool germanIncluded = true, int sceneLanguage = 0,
                       const std::string& deviceLocale = "en_GB.UTF-8",
                       const std::function<void(World&)>& beforeCreation = nullptr) {
        tw->system<Device>().setLocale(deviceLocale);
        if (beforeCreation) beforeCreation(tw.world());
        GameObject& o = tw->createObject("LanguageManager");
        // The object stays inactive while its languages and scene language are filled in.
        // Activating it earlier would let the manager choose its starting language from an empty
        // list.
        o.setActive(false);
        manager = &o.addComponent<LanguageManager>();
        manager->Languages = {language("English", true), language("German", germanIncluded),
                              language("French", true), language("Russian", true)};
        manager->currentLanguage = sceneLanguage;
        o.setActive(true);
    }
    TestWorld tw;
    // Points at a component that lives in tw's world, so it is valid only as long as tw and the
    // object are.
    LanguageManager* manager = nullptr;
};

TEST(Localisation, TheStartingLanguageIsTheIncludedSavedOneElseTheDevicesElseTheScenes) {
    struct Case {
        const char* what;
        int saved;  // -1: no saved choice
        const char* device;
        bool germanIncluded;
        int sceneLanguage;
        int expected;
    };
    // In the rows where the saved choice or the device should win, the scene's language differs
    // from the answer, so a wrong source shows up. In the fifth row, saved German (1) is not
    // included, the device's French gives 2, and the scene's 0 is never reached.
    const Case cases[] = {
        {"device German, included", -1, "de_DE.UTF-8", true, 0, 1},
        {"device German, not included", -1, "de_DE.UTF-8", false, 2, 2},
        {"device unknown", -1, "C", true, 2, 2},
        {"saved Russian over the device", 3, "de_DE", true, 0, 3},
        {"saved German, not included: as if none was saved", 1, "fr_FR", false, 0, 2},
        {"saved id beyond the list: as if none was saved", 9, "fr_FR", true, 0, 2},
        {"saved negative id", -5, "ru_RU", true, 0, 3},
    };
    for (const Case& c : cases) {
        // The saved choice is written through beforeCreation, since a value stored after
        // construction would come too late to affect the start. For -1 the key is left absent,
        // which is a different case from the stored negative number -5.
        Localised l(c.germanIncluded, c.sceneLanguage, c.device, [&](World& w) {
            if (c.saved != -1) w.settings().setInt("Language", c.saved);
        });
        // No frame is stepped before this read: the choice is already made when the fixture's
        // constructor returns.
        EXPECT_EQ(l.manager->currentLanguage, c.expected) << c.what;
    }
}

TEST(Localisation, SwitchingToALanguageThatIsNotIncludedChangesAndSavesNothing) {
    Localised l(false);
    l.manager->SwitchLanguage(1);
    EXPECT_EQ(l.manager->currentLanguage, 0);
    // The absent key also shows that choosing the starting language does not store it; only a
    // switch that succeeds does.
    EXPECT_FALSE(l.tw->settings().hasKey("Language"));
    // 7 lies beyond the four entries and is refused in the same way as a language that is in the
    // list but not included.
    l.manager->SwitchLanguage(7);
    EXPECT_EQ(l.manager->currentLanguage, 0);
    l.manager->SwitchLanguage(3);
    EXPECT_EQ(l.manager->currentLanguage, 3);
    // The fallback of -1 keeps a missing key from passing as a saved language.
    EXPECT_EQ(l.tw->settings().getInt("Language", -1), 3);
}

TEST(Localisation, LookupsGiveTheTextMissingOrTheRunningLevelNumber) {
    Localised l;
    GameObject& o = l.tw->createObject("Managers");
    o.setActive(false);
    GameManager& game = o.addComponent<GameManager>();
    LevelManager& levels = o.addComponent<LevelManager>();
    // The level number runs on across worlds: the 12 levels of world 1 plus level 3 of world 2
    // give the 15 expected below. The loaded world and level count from 1, while WorldList is
    // indexed from 0. The second world's own length plays no part in the sum.
    levels.WorldList.resize(2);
    levels.WorldList[0].LevelList.resize(12);
    levels.WorldList[1].LevelList.resize(5);
    o.setActive(true);
    game.loadedWorld = 2;
    game.loadedLevel = 3;
    Language& german = l.manager->Languages[1];
    // The table holds its own text for "LevelNumber" to show that the computed number takes
    // precedence over an entry with that key.
    german.languageItems = {{"Continue", "Weiter"}, {"LevelNumber", "Nummer"}};
    // The items were replaced after the manager had started, so the dictionary has to be filled
    // again before lookups can be expected to find them.
    german.PopulateDictionary();
    l.manager->SwitchLanguage(1);
    EXPECT_EQ(l.manager->GetLocalizedValue("Continue"), "Weiter");
    // A key without an entry gives the literal word "Missing", not an empty text or the key
    // itself.
    EXPECT_EQ(l.manager->GetLocalizedValue("Play"), "Missing");
    EXPECT_EQ(l.manager->GetLocalizedValue("LevelNumber"), "15");
}

TEST(Localisation, LevelNameIsTheTextKeyedByTheRunningScene) {
    TestWorld tw(fixturesDir() + "/progress/content");
    GameObject& o = tw->createObject("LanguageManager");
    o.setActive(false);
    LanguageManager& m = o.addComponent<LanguageManager>();
    // The entry is keyed by the scene's name, not by "LevelName": that key is redirected to
    // whichever scene is running.
    m.Languages = {language("English", true, {{"Level1_3", "Shoulder to Shoulder"}})};
    o.setActive(true);
    // loadNow returns an error text, empty on success. The manager is used again after the load,
    // so this test also relies on its object surviving the change of scene.
    ASSERT_EQ(tw->scenes().loadNow("Level1_3"), "");
    EXPECT_EQ(m.GetLocalizedValue("LevelName"), "Shoulder to Shoulder");
}

TEST(Localisation, TextsFollowTheLanguageWithItsFontSizeMultiplier) {
    Localised l;
    Language& german = l.manager->Languages[1];
    german.adjustMainFontSize = 1.5f;
    german.languageItems = {{"Continue", "Weiter"}};
    german.PopulateDictionary();
    GameObject& plainObject = l.tw->createObject("Plain");
    Text& plain = plainObject.addComponent<Text>();
    plain.fontSize = 15;
    plain.maxSize = 15;
    plainObject.addComponent<StringReplace>().key = "Continue";
    GameObject& richObject = l.tw->createObject("Rich");
    RichText& rich = richObject.addComponent<RichText>();
    rich.fontSize = 40;
    rich.maxSize = 40;
    richObject.addComponent<StringReplace>().key = "Continue";
    GameObject& glyphObject = l.tw->createObject("Glyph");
    TextMesh& glyph = glyphObject.addComponent<TextMesh>();
    glyph.fontSize = 8;
    glyphObject.addComponent<StringReplace>().key = "Continue";
    // The new labels get a frame here, so that they have registered and taken their first text
    // before either is read. The later switches need no such step: they write to the labels at
    // once.
    l.tw.step();
    EXPECT_EQ(plain.text, "English:Continue");
    EXPECT_EQ(l.manager->registeredCount(), 3u);

    l.manager->SwitchLanguage(1);
    EXPECT_EQ(plain.text, "Weiter");
    EXPECT_EQ(rich.text, "Weiter");
    EXPECT_EQ(glyph.text, "Weiter");
    // 40 x 1.5 = 60 and 8 x 1.5 = 12 come out whole, so of the three kinds of text only the plain
    // one, at 15 x 1.5 = 22.5, shows any rounding. The maximum size is scaled along with the size.
    EXPECT_FLOAT_EQ(rich.fontSize, 60);
    EXPECT_FLOAT_EQ(rich.maxSize, 60);
    EXPECT_FLOAT_EQ(glyph.fontSize, 12);
    EXPECT_FLOAT_EQ(plain.fontSize, 22);  // 22.5 rounds to the even 22
    EXPECT_FLOAT_EQ(plain.maxSize, 22);

    // Sizes scale from the text's own, not from the last language's.
    l.manager->SwitchLanguage(0);
    // Scaling from the current size would go wrong here: the plain text stands at 22 after
    // rounding, and dividing by 1.5 would give about 14.67 instead of 15.
    EXPECT_FLOAT_EQ(rich.fontSize, 40);
    EXPECT_FLOAT_EQ(plain.fontSize, 15);
}

TEST(Localisation, RegistrationsOfDestroyedTextsArePruned) {
    Localised l;
    GameObject& a = l.tw->createObject("A");
    a.addComponent<Text>();
    a.addComponent<StringReplace>().key = "Continue";
    GameObject& b = l.tw->createObject("B");
    Text& kept = b.addComponent<Text>();
    b.addComponent<StringReplace>().key = "Continue";
    l.tw.step();
    // A is destroyed after the step, once it has registered, and the switch comes before
    // PruneList. The switch therefore has to cope with a registration whose text is gone.
    l.tw->destroyImmediate(a);
    l.manager->SwitchLanguage(2);  // a destroyed text is skipped
    EXPECT_EQ(kept.text, "French:Continue");
    l.manager->PruneList();
    EXPECT_EQ(l.manager->registeredCount(), 1u);
}

TEST(Localisation, ATextWithoutALanguageManagerKeepsItsSceneText) {
    TestWorld tw;
    GameObject& o = tw->createObject("Label");
    Text& t = o.addComponent<Text>();
    t.text = "Play";
    o.addComponent<StringReplace>().key = "Continue";
    tw.step();
    // With no manager in the world, the label is neither cleared nor overwritten with "Missing".
    EXPECT_EQ(t.text, "Play");
}

TEST(Localisation, ALanguageButtonSwitchesToItsLanguageAndIsCappedAtTheListLength) {
    Localised l;
    GameObject& o = l.tw->createObject("Button");
    LanguageButton& b = o.addComponent<LanguageButton>();
    b.setLanguageID(9);
    // The cap is the length of the list, 4, and not the last valid position, 3. A capped button
    // therefore names no language, which is why the switch below changes nothing.
    EXPECT_EQ(b.LanguageID(), 4);
    b.SwitchLanguage();  // beyond the list: nothing
    EXPECT_EQ(l.manager->currentLanguage, 0);
    b.setLanguageID(2);
    b.SwitchLanguage();
    EXPECT_EQ(l.manager->currentLanguage, 2);
}

TEST(LanguageTable, AKeyEnteredTwiceIsRefusedNamingItAndItsLine) {
    std::vector<LanguageItem> items;
    ReadError error;
    EXPECT_FALSE(
        readLanguageTable("{\n  \"Play\": \"a\",\n  \"Back\": \"b\",\n  \"Play\": \"c\"\n}",
                          "languages/T.json", items, error));
    // The place given is that of the second "Play", on the fourth line after two spaces of indent,
    // and not that of the first.
    EXPECT_EQ(error.message(), "languages/T.json: line 4, column 3: key \"Play\" is entered twice");
    // Nothing is handed over from a refused table, although its first two entries were sound.
    EXPECT_TRUE(items.empty());
    // A key may stand once in each of two objects; only the table's own keys must differ.
    EXPECT_FALSE(readLanguageTable("{\"A\": {\"Play\": 1}, \"Play\": \"x\", \"Play\": \"y\"}", "",
                                   items, error));
    // Column 33 is the opening quote of the third "Play"; the nested one at column 8 does not
    // count. The repeated key is reported ahead of the value of "A", which is no text either. An
    // empty table name leaves out the prefix before "line".
    EXPECT_EQ(error.message(), "line 1, column 33: key \"Play\" is entered twice");
}

TEST(LanguageTable, FaultyTablesAreRefusedWithTheirReason) {
    // The last table ends after 13 characters, so its fault is placed at column 14, one past the
    // end.
    const std::pair<const char*, const char*> cases[] = {
        {"[\"Play\"]", "(top): expected an object of key to text"},
        {"{\"Play\": 3}", "[\"Play\"]: expected a text, got 3"},
        {"{\"Play\": \"a\",", "line 1, column 14: not valid JSON"},
    };
    for (const auto& [text, reason] : cases) {
        std::vector<LanguageItem> items;
        ReadError error;
        EXPECT_FALSE(readLanguageTable(text, "", items, error)) << text;
        // Only the start of the message is compared, so more detail may follow the reason.
        EXPECT_EQ(error.message().substr(0, std::string(reason).size()), reason) << text;
    }
    std::vector<LanguageItem> items;
    ReadError error;
    // The sound table shows what is accepted: an escaped line break becomes a real one, and an
    // empty text is a valid entry.
    ASSERT_TRUE(readLanguageTable("{\"A\": \"one\\ntwo\", \"B\": \"\"}", "", items, error))
        << error.message();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].value, "one\ntwo");
}

TEST(LanguageTable, ASceneNamingATableWithAKeyTwiceIsRefused) {
    TestWorld tw(fixturesDir() + "/ui/content");
    const std::string error = tw->scenes().loadNow("TwiceTable");
    EXPECT_NE(error.find("languages/Twice.json: line 4, column 3: key \"Play\" is entered twice"),
              std::string::npos)
        << error;
    // A refused scene leaves no manager behind.
    EXPECT_EQ(tw->findObjectOfType<LanguageManager>(), nullptr);
}

TEST(LanguageTable, TheShippedTablesLoadWithTheSameKeys) {
    TestWorld tw;
    tw->system<Device>().setLocale("en_US");
    std::string error;
    GameObject* o = spawnPrefab(tw.world(), "managers/languages", nullptr, error);
    ASSERT_NE(o, nullptr) << error;
    LanguageManager* m = o->getComponent<LanguageManager>();
    ASSERT_EQ(m->Languages.size(), 4u);
    const Language& english = m->Languages[0];
    for (const Language& l : m->Languages) {
        EXPECT_TRUE(l.included) << l.nativeName;
        // Equal counts together with every English key being present mean equal key sets. This
        // holds because the reader refuses a repeated key, so no duplicate can make up for a
        // missing one.
        EXPECT_EQ(l.languageItems.size(), english.languageItems.size()) << l.nativeName;
        for (const LanguageItem& item : english.languageItems)
            EXPECT_TRUE(l.hasKey(item.key)) << l.nativeName << " lacks " << item.key;
    }
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

TEST(LanguageTable, TheInterfaceFontDrawsEveryLetterOfTheShippedTables) {
    TestWorld tw;
    FontPtr font = tw->system<RenderAssets>().defaultFont();
    ASSERT_TRUE(font);
    const FontAtlas& atlas = font->atlas(24);
    // Glyphs are compared by address: a letter for which the atlas hands back the glyph of '?'
    // counts as one the font cannot draw. A real question mark would fail that comparison, so the
    // loop skips it.
    const Glyph* unknown = atlas.glyph('?');
    std::string error;
    GameObject* o = spawnPrefab(tw.world(), "managers/languages", nullptr, error);
    ASSERT_NE(o, nullptr) << error;
    for (const Language& l : o->getComponent<LanguageManager>()->Languages)
        for (const LanguageItem& item : l.languageItems)
            for (uint32_t cp : decodeUtf8(item.value)) {
                if (cp == '?') continue;
                EXPECT_NE(atlas.glyph(cp), unknown)
                    << l.nativeName << " " << item.key << ": U+" << std::hex << cp;
            }
}

}  // namespace
}  // namespace sl::test
