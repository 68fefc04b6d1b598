// The characters' colour profiles and the colour manager that paints their tinted objects, with
// the colour manager prefab every scene carries.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

#include "flow/GameManager.h"
#include "input/PlayerColors.h"
#include "input/PlayerManager.h"
#include "mechanisms/GroundButton.h"
#include "platform/GameObject.h"
#include "platform/SceneLoader.h"
#include "platform/Settings.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderAssets.h"
#include "scenery/ChangeVertexColors.h"
#include "scenery/ColorManager.h"
#include "support/TestWorld.h"
#include "ui/CameraUI.h"

namespace sl::test {
namespace {

// A prefab that fails to spawn is recorded with its reason and gives null, so each test asserts
// the result before using it.
ColorManager* spawnColors(TestWorld& tw) {
    std::string error;
    GameObject* o = spawnPrefab(tw.world(), "managers/colors", nullptr, error);
    EXPECT_TRUE(o) << error;
    return o ? o->getComponent<ColorManager>() : nullptr;
}

GameManager& spawnGame(TestWorld& tw) {
    auto& gm = tw->createObject("GameManager").addComponent<GameManager>();
    gm.setGameState(GameManager::GameStates::InGame);
    return gm;
}

// Slots are indexed by character number, so 1 to 3 are used and slot 0 is not. The pointer is
// followed without a check.
PlayerColors& colorsOf(ColorManager& cm, int n) {
    return *cm.playerColors[static_cast<size_t>(n)];
}

// A small mesh tinted for character `player`.
ChangeVertexColors& tinted(TestWorld& tw, int player) {
    GameObject& o = tw->createObject("Tinted");
    // Each object gets a mesh of its own: the colours are written into the mesh, and two objects
    // sharing one would overwrite each other.
    o.addComponent<MeshFilter>().sharedMesh = std::make_shared<Mesh>(primitives::box({1, 1, 1}));
    o.addComponent<MeshRenderer>();
    auto& c = o.addComponent<ChangeVertexColors>();
    // Set after the component is added, so whatever it does while being added still sees the
    // default character.
    c.Player = player;
    return c;
}

// The first vertex stands for the whole mesh. at() throws on a mesh without colours, so an object
// has to be painted before it is asked.
Color meshColor(ChangeVertexColors& c) {
    return c.getComponent<MeshFilter>()->sharedMesh->colors.at(0);
}

// Allows for the rounding of the blends; `what` names the step that failed.
void expectColor(const Color& got, const Color& want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-4f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4f) << what;
}

TEST(PlayerColors, AChoiceWrapsAtEitherEndTintsTheBodyAndIsStored) {
    TestWorld tw;
    ColorManager* cm = spawnColors(tw);
    ASSERT_TRUE(cm);
    // The first frame takes up the stored choice, so the test makes its own choices after it.
    tw.step();
    PlayerColors& blue = colorsOf(*cm, 2);
    ASSERT_EQ(blue.playerNumber, 2);
    const int count = static_cast<int>(blue.colorProfiles.size());
    ASSERT_GE(count, 3);
    struct Case {
        int set, chosen;
    };
    // One below the first profile gives the last, and one past the last gives the first: with
    // three profiles, -1 becomes 2 and 3 becomes 0.
    for (const Case c : {Case{-1, count - 1}, Case{count, 0}, Case{1, 1}}) {
        blue.ActiveProfile(c.set);
        EXPECT_EQ(blue.ActiveProfile(), c.chosen) << c.set;
        EXPECT_EQ(blue.playerEditorMaterial->getColor("_Tint"),
                  blue.colorProfiles[static_cast<size_t>(c.chosen)].player);
        // The wrapped number is stored, not the one that was asked for.
        EXPECT_EQ(tw->settings().getInt("Player2_Colors", -1), c.chosen);
    }
}

TEST(PlayerColors, TheStoredChoiceIsTakenUpAtTheFirstFrame) {
    TestWorld tw;
    // Stored before the manager exists, as a choice from an earlier run would be.
    tw->settings().setInt("Player3_Colors", 2);
    ColorManager* cm = spawnColors(tw);
    ASSERT_TRUE(cm);
    // Still the default here: spawning alone does not read the setting.
    EXPECT_EQ(colorsOf(*cm, 3).ActiveProfile(), 0);
    tw.step();
    EXPECT_EQ(colorsOf(*cm, 3).ActiveProfile(), 2);
    // Nothing is stored for character 1, so it keeps profile 0.
    EXPECT_EQ(colorsOf(*cm, 1).ActiveProfile(), 0);
}

TEST(ColorManager, TheNewestManagerTakesOverChoicesAndItemsAndEndsTheOldOne) {
    TestWorld tw;
    ColorManager* old = spawnColors(tw);
    ASSERT_TRUE(old);
    tw.step();
    // A choice other than the default 0, so that its arrival in the new manager can be seen.
    colorsOf(*old, 1).ActiveProfile(2);
    ChangeVertexColors& item = tinted(tw, 1);
    ASSERT_EQ(old->ChangeColorItems.size(), 1u);
    ChangeVertexColors& gone = tinted(tw, 2);
    // Destroyed while the old manager may still list it; handing the list over must drop such an
    // entry.
    tw->destroyImmediate(gone.gameObject());
    ColorManager* fresh = spawnColors(tw);
    ASSERT_TRUE(fresh);
    // The takeover is complete when the spawn returns, before a frame has run.
    EXPECT_EQ(ColorManager::Instance.get(), fresh);
    EXPECT_EQ(colorsOf(*fresh, 1).ActiveProfile(), 2);
    ASSERT_EQ(fresh->ChangeColorItems.size(), 1u) << "the destroyed item is not taken over";
    EXPECT_EQ(fresh->ChangeColorItems[0].get(), &item);
    // The frame removes the old manager and lets the new one paint the item.
    tw.step();
    EXPECT_FALSE(ColorManager::Instance.get() != fresh);
    EXPECT_EQ(tw->findObjectsOfType<ColorManager>().size(), 1u);
    // The item now follows the new manager's profile for its character.
    expectColor(meshColor(item), colorsOf(*fresh, 1).CurrentProfile().primary, "repainted");
}

// The fade is MaxFade * (1 - highlight), so 0.2 * (1 - 0.5) = 0.1 for the half highlighted case.
// Turning highlighting off or keeping the buttons on makes it 0 whatever the highlight.
TEST(ColorManager, UnselectedCharactersObjectsAreDimmedOnlyWhenHighlightingIsOn) {
    struct Case {
        bool highlighting, alwaysOn;
        float highlight;
        float towardsBlack;
    };
    const Case cases[] = {
        {true, false, 0.0f, 0.2f},   // MaxFade 0.2, not highlighted: a fifth of the way
        {true, false, 0.5f, 0.1f},   // half highlighted
        {true, false, 1.0f, 0.0f},   // the selected character
        {false, false, 0.0f, 0.0f},  // highlighting off
        {true, true, 0.0f, 0.0f},    // buttons always on
    };
    for (const Case& c : cases) {
        TestWorld tw;
        GameManager& gm = spawnGame(tw);
        gm.useCharacterHighlighting = c.highlighting;
        gm.ButtonsAlwaysOn = c.alwaysOn;
        ColorManager* cm = spawnColors(tw);
        ASSERT_TRUE(cm);
        ChangeVertexColors& item = tinted(tw, 2);
        tw.step();
        // Set after the frame and painted by a direct call, so no frame's update can change the
        // highlight in between.
        colorsOf(*cm, 2).Highlight = c.highlight;
        cm->UpdateVertexColors(true);
        const Color p = colorsOf(*cm, 2).CurrentProfile().primary;
        expectColor(meshColor(item), lerp(p, Color::black(), c.towardsBlack), "dimmed");
        // Black is opaque, so a fade raises the alpha: 0.5 faded by a fifth gives 0.5 + 0.5 * 0.2
        // = 0.6.
        EXPECT_NEAR(meshColor(item).a, p.a + (1 - p.a) * c.towardsBlack, 1e-4f);
    }
}

// Each repaint below has one cause only. The profile changes each time, so a missed repaint would
// show the previous colour.
TEST(ColorManager, ItemsArePaintedWhenForcedTheirCharacterChangesOrTheColourScreenIsOpen) {
    TestWorld tw;
    spawnGame(tw);
    ColorManager* cm = spawnColors(tw);
    ASSERT_TRUE(cm);
    auto& ui = tw->createObject("CameraUI").addComponent<CameraUI>();
    ChangeVertexColors& follows = tinted(tw, 1);
    ChangeVertexColors& own = tinted(tw, 1);
    // This item keeps the colour set through SetColor and must be passed over even by a forced
    // update.
    own.AutoUpdateColor = false;
    tw.step(2);
    PlayerColors& green = colorsOf(*cm, 1);
    const Color before = meshColor(follows);
    const Color red{1, 0, 0, 1};
    own.SetColor(red);
    green.ActiveProfile(1);
    // Cleared after the new profile is chosen, so nothing asks for a repaint and the old colour
    // has to stay.
    green.UpdateColors = false;
    // Fully highlighted, so no dimming mixes into the colours expected below.
    green.Highlight = 1;
    cm->UpdateVertexColors(false);
    expectColor(meshColor(follows), before, "unchanged while idle");
    ui.UIState = CameraUI::UIStates::colorBlind;
    cm->UpdateVertexColors(false);
    expectColor(meshColor(follows), green.colorProfiles[1].primary, "the colour screen forces");
    // Leaves the colour screen again, so that the next repaint can come only from UpdateColors.
    ui.UIState = CameraUI::UIStates::inGame;
    green.ActiveProfile(2);
    green.UpdateColors = true;
    cm->UpdateVertexColors(false);
    expectColor(meshColor(follows), green.colorProfiles[2].primary, "while its highlight moves");
    cm->UpdateVertexColors(true);
    expectColor(meshColor(own), red, "an item that paints itself keeps its colour");
}

TEST(ColorManager, NextProfileAdvancesOneCharacterAndWrapsToTheFirst) {
    TestWorld tw;
    ColorManager* cm = spawnColors(tw);
    ASSERT_TRUE(cm);
    tw.step();
    PlayerColors& orange = colorsOf(*cm, 3);
    const int count = static_cast<int>(orange.colorProfiles.size());
    // One step per profile goes once around: with three profiles the choices are 1, 2 and then 0
    // again.
    for (int i = 1; i <= count; ++i) {
        cm->NextColorProfile(3);
        EXPECT_EQ(orange.ActiveProfile(), i % count);
        EXPECT_EQ(orange.playerEditorMaterial->getColor("_Tint"), orange.CurrentProfile().player);
    }
    // Stepping one character leaves the others alone.
    EXPECT_EQ(colorsOf(*cm, 1).ActiveProfile(), 0);
    cm->NextColorProfile(0);  // index 0 holds no character
    cm->NextColorProfile(7);
}

// Colour vision: the characters' primary colours seen with deuteranopia and protanopia
// (the full-severity simulation of Machado, Oliveira and Fernandes, in linear RGB), compared
// as CIELAB distances. Every profile's distances are printed; one profile must keep the three
// apart under both.
struct Lab {
    float l, a, b;
};

// Undoes the sRGB curve, since the matrices below work on linear light: 0.5 becomes about 0.214.
// Values near black use the straight part of the curve.
float linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// `m` points to the three rows of a simulation matrix; null means normal vision and skips that
// step.
Lab seen(const Color& c, const float (*m)[3]) {
    float rgb[3] = {linear(c.r), linear(c.g), linear(c.b)};
    if (m) {
        // Each row needs all three original channels, so the results are collected here before
        // they replace rgb. They are clamped because the matrices have negative terms: pure blue
        // would get a red of -0.228.
        float out[3];
        for (int i = 0; i < 3; ++i)
            out[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.f, 1.f);
        std::copy(out, out + 3, rgb);
    }
    // From linear RGB to XYZ, with x and z divided by the white point so that white gives 1 in all
    // three and ends at l = 100, a = b = 0.
    const float x = (0.4124f * rgb[0] + 0.3576f * rgb[1] + 0.1805f * rgb[2]) / 0.95047f;
    const float y = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
    const float z = (0.0193f * rgb[0] + 0.1192f * rgb[1] + 0.9505f * rgb[2]) / 1.08883f;
    // The cube root is too steep near zero, so small values use a straight line that meets it at
    // 0.008856.
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The plain straight-line distance in CIELAB.
float distance(const Lab& p, const Lab& q) {
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                     (p.b - q.b) * (p.b - q.b));
}

TEST(ColorVision, OneProfileKeepsTheThreeCharactersApartWithRedGreenBlindness) {
    static const float kDeutan[3][3] = {{0.367322f, 0.860646f, -0.227968f},
                                        {0.280085f, 0.672501f, 0.047413f},
                                        {-0.011820f, 0.042940f, 0.968881f}};
    static const float kProtan[3][3] = {{0.152286f, 1.052583f, -0.204868f},
                                        {0.114503f, 0.786281f, 0.099216f},
                                        {-0.003882f, -0.048116f, 1.051998f}};
    struct Vision {
        const char* name;
        const float (*matrix)[3];
    };
    const Vision visions[] = {
        {"normal", nullptr}, {"deuteranopia", kDeutan}, {"protanopia", kProtan}};
    TestWorld tw;
    ColorManager* cm = spawnColors(tw);
    ASSERT_TRUE(cm);
    // A start above the real counts, lowered to the shortest list, so that index k exists for all
    // three characters.
    size_t profiles = 99;
    for (int n = 1; n <= 3; ++n) {
        EXPECT_GE(colorsOf(*cm, n).colorProfiles.size(), 3u) << "character " << n;
        profiles = std::min(profiles, colorsOf(*cm, n).colorProfiles.size());
    }
    // The best profile by its worst pair: if two profiles have worst distances of 25 and 45, this
    // ends at 45. With no profiles it stays 0 and the test fails.
    float best = 0;
    for (size_t k = 0; k < profiles; ++k) {
        float worstOfProfile = 1e9f;
        std::cout << "profile " << k << ":";
        for (const Vision& v : visions) {
            // Slot 0 stays unused, so the index is the character number.
            Lab lab[4];
            for (int n = 1; n <= 3; ++n)
                lab[n] = seen(colorsOf(*cm, n).colorProfiles[k].primary, v.matrix);
            const float d12 = distance(lab[1], lab[2]), d13 = distance(lab[1], lab[3]),
                        d23 = distance(lab[2], lab[3]);
            std::cout << "  " << v.name << " 1-2 " << std::lround(d12) << ", 1-3 "
                      << std::lround(d13) << ", 2-3 " << std::lround(d23);
            // Normal vision is printed but does not count towards the result.
            if (v.matrix) worstOfProfile = std::min({worstOfProfile, d12, d13, d23});
        }
        std::cout << "\n";
        best = std::max(best, worstOfProfile);
    }
    // 40 CIELAB units is far more than two colours need to be told apart at a glance.
    EXPECT_GE(best, 40.0f);
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

// A pad of the blue character with a main and an accent part.
TEST(PadColours, APadBlendsFromUnlitToItsCharactersColoursAndDarkensWhenNotSelected) {
    // The cases go from unlit to highlighted to active with the character selected, then repeat
    // the active one with another character selected, which adds only the darkening.
    struct Case {
        float highlighted, active;
        bool selected;
    };
    for (const Case c : {Case{0, 0, true}, Case{1, 0, true}, Case{1, 1, true}, Case{1, 1, false}}) {
        TestWorld tw;
        spawnGame(tw);
        ColorManager* cm = spawnColors(tw);
        ASSERT_TRUE(cm);
        auto& pm = tw->createObject("PlayerManager").addComponent<PlayerManager>();
        // The pad belongs to character 2, so 2 means selected and 1 means not.
        pm.activePlayer = c.selected ? 2 : 1;
        ChangeVertexColors& main = tinted(tw, 2);
        ChangeVertexColors& accent = tinted(tw, 2);
        // The pad paints its parts itself; if they followed the colour manager too, its updates
        // could overwrite the pad's blend.
        main.AutoUpdateColor = accent.AutoUpdateColor = false;
        auto& pad = tw->createObject("Pad").addComponent<GroundButton>();
        pad.player = 2;
        pad.mainColor = {&main};
        pad.accentColor = {&accent};
        tw.step();
        pad.SwitchButtonState(GroundButton::ButtonStates::highlighted, false);
        // The blends are set by hand after the switch of state, so the switch cannot replace them.
        pad.highlightedColor = c.highlighted;
        pad.activeColor = c.active;
        tw.step(30);  // the darkening blend takes 0.2 s
        const PlayerColors::ColorProfile& p = colorsOf(*cm, 2).CurrentProfile();
        // At 0 the main part has the unlit colour, at 1 the character's primary colour.
        const Color m = lerp(cm->ButtonMainOff, p.primary, c.highlighted);
        // The accent first blends like the main part, then `active` pulls it towards the main
        // colour; at 1 both parts look the same.
        const Color a = lerp(lerp(cm->ButtonAccentOff, p.accent, c.highlighted), m, c.active);
        // A pad whose character is not selected goes 15 percent towards black: a channel of 0.8
        // becomes 0.68.
        const float dark = c.selected ? 0.0f : 0.15f;
        expectColor(meshColor(main), lerp(m, Color::black(), dark), "main");
        expectColor(meshColor(accent), lerp(a, Color::black(), dark), "accent");
    }
}

}  // namespace
}  // namespace sl::test
