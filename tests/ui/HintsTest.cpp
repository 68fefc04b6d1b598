// Boost chain arrows, followers and scripted actions, each in a small world of its own.
#include <gtest/gtest.h>

#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "characters/Player.h"
#include "input/AutoActions.h"
#include "input/BoostChainArrow.h"
#include "input/PlayerColors.h"
#include "input/PlayerManager.h"
#include "platform/GameObject.h"
#include "platform/SceneLoader.h"
#include "platform/ui/Text.h"
#include "scenery/ColorManager.h"
#include "support/Sandbox.h"
#include "support/TestWorld.h"
#include "ui/TutorialMessage.h"

namespace sl::test {
namespace {

// Two arrows of a chain over two tiles, with the game's colour manager for the accents.
struct Chain {
    Chain() {
        std::string error;
        EXPECT_NE(spawnPrefab(tw.world(), "managers/colors", nullptr, error), nullptr) << error;
        GameObject& pmo = tw->createObject("PlayerManager");
        pm = &pmo.addComponent<PlayerManager>();
        for (int i = 0; i < 2; ++i) {
            GameObject& t = tw->createObject("Tile" + std::to_string(i));
            tiles[i] = &t.addComponent<WaypointGlobals>();
            GameObject& a = tw->createObject("Arrow" + std::to_string(i));
            a.setActive(false);
            arrows[i] = &a.addComponent<BoostChainArrow>();
            arrows[i]->targetWaypoint = tiles[i];
            arrows[i]->playerRequired = {1, 2};
        }
        arrows[1]->previousArrow = arrows[0];
        for (BoostChainArrow* a : arrows)
            a->gameObject().setActive(true);
    }
    Color accent(int n) const {
        const Color c =
            ColorManager::Instance->playerColors[static_cast<size_t>(n)]->CurrentProfile().accent;
        return {c.r, c.g, c.b, 1};
    }
    TestWorld tw;
    PlayerManager* pm = nullptr;
    WaypointGlobals* tiles[2] = {};
    BoostChainArrow* arrows[2] = {};
};

TEST(BoostChainArrows, TakeTheColourOfWhoFulfilsOrCouldAndLeaveOutThePreviousOnesCharacter) {
    struct Case {
        int active, onFirst, onSecond;
        int colourFirst, colourSecond;
        bool completeFirst, completeSecond;
    };
    const Case cases[] = {
        {2, 0, 0, 2, 1, false, false},  // the active one first; the second leaves it out
        {3, 0, 0, 2, 1, false, false},  // active not allowed: the last allowed one
        {1, 1, 0, 1, 2, true, false},  {1, 1, 2, 1, 2, true, true},
        {1, 1, 1, 1, 2, true, false},   // the previous arrow's character cannot fulfil this one
        {2, 3, 0, 2, 1, false, false},  // a character not allowed does not complete it
    };
    for (const Case& c : cases) {
        Chain ch;
        ch.pm->activePlayer = c.active;
        ch.tiles[0]->playerUsing = c.onFirst;
        ch.tiles[1]->playerUsing = c.onSecond;
        const Color first = ch.arrows[0]->GetTargetColor();
        const Color second = ch.arrows[1]->GetTargetColor();
        EXPECT_EQ(ch.arrows[0]->CurrentPlayerColor, c.colourFirst);
        EXPECT_EQ(ch.arrows[1]->CurrentPlayerColor, c.colourSecond);
        EXPECT_EQ(ch.arrows[0]->complete, c.completeFirst);
        EXPECT_EQ(ch.arrows[1]->complete, c.completeSecond);
        EXPECT_EQ(first, ch.accent(c.colourFirst));
        EXPECT_EQ(second, ch.accent(c.colourSecond));
    }
}

TEST(BoostChainArrows, AnArrowWhoseOnlyCharacterIsThePreviousOnesShowsItsStartingColour) {
    Chain ch;
    ch.arrows[1]->playerRequired = {1};
    ch.arrows[1]->startingColor = {0.5f, 0.5f, 0.5f, 1};
    ch.arrows[1]->alpha = 0.75f;
    ch.pm->activePlayer = 1;
    ch.tiles[0]->playerUsing = 1;
    ch.tiles[1]->playerUsing = 1;
    ch.arrows[0]->GetTargetColor();
    EXPECT_EQ(ch.arrows[1]->GetTargetColor(), Color(0.5f, 0.5f, 0.5f, 0.75f));
    EXPECT_FALSE(ch.arrows[1]->complete);
}

TEST(AutoActions, PerformOneActionAFrameInOrder) {
    Sandbox s;
    AutoActions::AutoAction pick3, pick2, send;
    pick3.autoAction = AutoActions::AutoAction::AvailableActions::SwitchCharacter;
    pick3.targetCharacter = 3;
    pick2 = pick3;
    pick2.targetCharacter = 2;
    send.autoAction = AutoActions::AutoAction::AvailableActions::SetWaypoint;
    send.targetWaypoint = &s.optionAt({1, 0, 2});
    GameObject& o = s.world().createObject("Script");
    o.setActive(false);
    AutoActions& actions = o.addComponent<AutoActions>();
    actions.Actions = {pick3, pick2, send};
    o.setActive(true);
    std::vector<int> selected;
    for (int frame = 0; frame < 4; ++frame) {
        s.run({"frames 1"});
        selected.push_back(PlayerManager::Instance->activePlayer);
    }
    // The first frame gives the component its start; then one action a frame.
    EXPECT_EQ(selected, (std::vector<int>{3, 2, 2, 2}));
    EXPECT_EQ(actions.currentAction, 3);
    s.run({"wait 1", "wait-still 20"});
    EXPECT_EQ(s.tileOf(2), Vec3(1, 0, 2));
}

TEST(TutorialOverlays, WithoutTextsKeepTheirColourAndStartTransparent) {
    TestWorld tw;
    GameObject& o = tw->createObject("Overlay");
    o.setActive(false);
    TutorialMessage& t = o.addComponent<TutorialMessage>();
    t.vertexColor = {0.2f, 0.4f, 0.6f, 1};
    o.setActive(true);
    EXPECT_EQ(t.vertexColor, Color(0.2f, 0.4f, 0.6f, 0));
    // With a text, the text's colour, transparent; every frame the colour is applied to it.
    GameObject& o2 = tw->createObject("Overlay2");
    o2.setActive(false);
    Text& label = o2.addComponent<Text>();
    label.color = {1, 0, 0, 1};
    TutorialMessage& t2 = o2.addComponent<TutorialMessage>();
    t2.UITexts = {&label};
    o2.setActive(true);
    t2.Show();
    EXPECT_EQ(t2.vertexColor, Color(1, 0, 0, 0));
    t2.vertexColor.a = 0.5f;
    tw.step();
    EXPECT_EQ(label.color, Color(1, 0, 0, 0.5f));
    EXPECT_TRUE(o2.activeSelf());  // shown before its first frame: it stays up
}

}  // namespace
}  // namespace sl::test
