/*
 * Swaps an object's whole form for its smashed pieces and records a collectable hidden in it. The
 * pieces are given their look on the first frame, ahead of being shown. Breaking goes through the
 * Broken setter, which changes the forms, then the current level's data, and sets the flag last;
 * the state report reads that flag.
 */
#include "mechanisms/Breakable.h"

#include "audio/AudioManager.h"
#include "flow/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "ui/CameraUI.h"

namespace sl {

namespace {
void play(const std::string& path) {
    if (!path.empty() && AudioManager::Instance) AudioManager::Instance->PlaySoundEffect(path);
}
}  // namespace

void Breakable::onFirstFrame() {
    // The pieces take the intact form's materials.
    if (!normalObject || !smashedObject || normalObject->childCount() == 0) return;
    // Only the first child's renderer is the source, and each piece gets its whole material list.
    const MeshRenderer* whole = normalObject->child(0).getComponent<MeshRenderer>();
    if (!whole) return;
    for (size_t i = 0; i < smashedObject->childCount(); ++i)
        if (MeshRenderer* piece = smashedObject->child(i).getComponent<MeshRenderer>())
            piece->sharedMaterials = whole->sharedMaterials;
}

void Breakable::reportState(nlohmann::ordered_json& entry) const {
    // The entry is shared: the first breakable to report turns it into an array and later ones
    // append.
    if (!entry.is_array()) entry = nlohmann::ordered_json::array();
    entry.push_back({{"name", gameObject().name()}, {"broken", broken}});
}

// Passing false only clears the flag; the forms and the collider stay as they are.
void Breakable::Broken(bool v) {
    if (v) {
        play(smashSound);
        if (Collider* c = getComponent<Collider>()) c->setEnabled(false);
        if (normalObject) normalObject->setActive(false);
        if (smashedObject) smashedObject->setActive(true);
        if (hasCollectable) {
            LevelManager* catalogue = LevelManager::Instance.get();
            LevelManager::Level* level = catalogue ? catalogue->CurrentLevel() : nullptr;
            if (level) {
                // A negative id is out of range too.
                if (ID >= 0 && ID < static_cast<int>(level->collectablesFound.size())) {
                    // A collectable found before gives no second save, sound, counter update or
                    // particles. The flag is set ahead of SaveData so that the save includes it.
                    if (!level->collectablesFound[static_cast<size_t>(ID)]) {
                        level->collectablesFound[static_cast<size_t>(ID)] = true;
                        catalogue->SaveData();
                        play(shinySound);
                        if (CameraUI::Instance) CameraUI::Instance->UpdateCollectables();
                        if (particles) particles->setActive(true);
                    }
                } else {
                    world().log().write("Not a valid ID on breakable");
                }
            }
        }
    }
    broken = v;
}

}  // namespace sl
