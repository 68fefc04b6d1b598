/*
 * Paints the title's texts and lines in one colour, with the opacity taken from alpha instead of
 * color's own. The first frame hides the object if a checkpoint other than 0 is set, else paints
 * it; later frames repaint while updateAlpha is on.
 */
#include "ui/LevelName.h"

#include "flow/GameManager.h"
#include "platform/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"

namespace sl {

void LevelName::onFirstFrame() {
    const GameManager* game = GameManager::Instance.get();
    if (game && game->CurrentCheckpoint != 0) {
        gameObject().setActive(false);
        return;
    }
    Recolour();
}

void LevelName::onFrame() {
    if (updateAlpha) Recolour();
}

void LevelName::Recolour() {
    const Color c{color.r, color.g, color.b, alpha};
    for (const Ref<TextMesh>& t : texts)
        if (t) t->color = c;
    for (const Ref<Text>& t : UITexts)
        if (t) t->color = c;
    for (const Ref<LineRenderer>& l : lines)
        if (l) l->setColors(c, c);
}

void LevelName::TurnOff() {
    gameObject().setActive(false);
}

}  // namespace sl
