/*
 * Builds four independent JSON snapshots of a world: the main menu with its level strip, the story
 * timeline, the current language and the visible texts. Each looks up its own source and shares no
 * state with the others. The first three answer null when that source is absent or belongs to
 * another world, while the text list is simply empty when nothing qualifies.
 */
#include "app/MenuProbe.h"

#include <cmath>

#include "platform/Registry.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenery/Parallax.h"
#include "ui/LanguageManager.h"
#include "ui/LevelButton.h"
#include "ui/MainMenuManager.h"
#include "ui/ScrollRectSnap.h"

namespace sl {

namespace {
using Probe = nlohmann::ordered_json;

double rounded(float v) {
    // Three decimals keep float noise out of the output: 1.23456 becomes 1.235. The second step
    // turns a negative zero, as from -0.0004, into plain 0, which would otherwise print as -0.0.
    const double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    return r == 0 ? 0.0 : r;
}

template <class T>
T* inWorld(World& world) {
    T* t = world.findObjectOfType<T>();
    return t && &t->world() == &world ? t : nullptr;
}
}  // namespace

Probe menuProbe(World& world) {
    MainMenuManager* menu = inWorld<MainMenuManager>(world);
    if (!menu) return nullptr;
    Probe out;
    const EnumInfo* states = world.registry().findEnum(typeid(MainMenuManager::MenuStates));
    const int state = static_cast<int>(menu->State());
    out["screen"] = states ? states->nameOf(state) : std::to_string(state);
    out["canInteract"] = menu->CanInteract();
    out["canOpenLevels"] = menu->CanOpenLevels;
    out["playLabel"] = menu->playText ? Probe(menu->playText->text) : Probe();
    Probe levels = Probe::array();
    std::string centred;
    // Starts far beyond normal offsets so that the first button wins; with no buttons centred
    // stays empty.
    float nearest = 1e9f;
    for (const Ref<LevelButton>& ref : menu->LevelButtons()) {
        const LevelButton* b = ref.get();
        if (!b) continue;
        const RectTransform* r = b->getComponent<RectTransform>();
        const RectTransform* strip = r ? r->parentRect() : nullptr;
        // A button's place is its own x plus that of the strip it sits on: a strip at -600 puts
        // the button at 600 in the centre. On equal distance the earlier button is kept, as the
        // comparison below is strict.
        const float offset = r && strip ? strip->anchoredPosition.x + r->anchoredPosition.x : 0;
        if (std::fabs(offset) < nearest) {
            nearest = std::fabs(offset);
            centred = b->gameObject().name();
        }
        int found = 0;
        if (b->level)
            for (bool f : b->level->collectablesFound)
                found += f ? 1 : 0;
        const Button* button = b->getComponent<Button>();
        levels.push_back({{"name", b->gameObject().name()},
                          {"locked", b->Locked()},
                          {"coinsNeeded", b->CoinsNeeded()},
                          {"usable", button && button->interactable},
                          {"checkpoint", b->checkpointReached},
                          {"coins", b->CoinsText ? Probe(b->CoinsText->text) : Probe()},
                          {"found", found}});
    }
    out["centred"] = centred;
    const RectTransform* spacer =
        menu->levelSpacer ? menu->levelSpacer->getComponent<RectTransform>() : nullptr;
    out["strip"] = spacer ? Probe(rounded(spacer->anchoredPosition.x)) : Probe();
    out["code"] = menu->CurrentUnlockCode();
    out["levels"] = levels;
    return out;
}

Probe storyProbe(World& world) {
    Parallax* p = inWorld<Parallax>(world);
    if (!p) return nullptr;
    return {{"time", rounded(p->AnimTime())},
            {"canOpenDoor", p->canOpenDoor},
            {"gliding", p->Gliding()}};
}

Probe languageProbe(World& world) {
    const LanguageManager* m = LanguageManager::Instance.get();
    // Null covers a missing manager and one of another world; a manager without a current language
    // gives null further down.
    if (!m || &m->world() != &world) return nullptr;
    const Language* l = m->current();
    return l ? Probe(l->languageName) : Probe();
}

Probe textsProbe(World& world) {
    Probe out = Probe::array();
    for (Graphic* g : world.system<UiSystem>().graphicsInOrder()) {
        Text* t = dynamic_cast<Text*>(g);
        if (!t || t->text.empty() || t->color.a <= 0) continue;
        // A text with an opaque colour of its own can still be invisible through a faded group, so
        // the group's alpha is tested too.
        if (groupStateOf(t->gameObject()).alpha <= 0) continue;
        out.push_back({{"name", t->gameObject().name()}, {"text", t->text}, {"fits", t->fits()}});
    }
    return out;
}

}  // namespace sl
