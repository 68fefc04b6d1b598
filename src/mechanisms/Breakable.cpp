#include "mechanisms/Breakable.h"

#include "audio/AudioManager.h"
#include "flow/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/physics/Physics.h"

namespace sl {

namespace {
void play(const std::string& path) {
    if (!path.empty() && AudioManager::Instance) AudioManager::Instance->PlaySoundEffect(path);
}
}  // namespace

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
                    if (!level->collectablesFound[static_cast<size_t>(ID)]) {
                        level->collectablesFound[static_cast<size_t>(ID)] = true;
                        catalogue->SaveData();
                        play(shinySound);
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
