// Registration of every component, record and enumeration type that content may name.
#pragma once

namespace sl {

class Registry;

// Engine-layer types, facility by facility (src/platform/<facility>/...Types.cpp).
void registerPhysicsTypes(Registry& r);
void registerAnimationTypes(Registry& r);
void registerRenderTypes(Registry& r);
void registerAudioEngineTypes(Registry& r);
void registerPlatformTypes(Registry& r);

// The game's types, subsystem by subsystem (src/<folder>/<Folder>Types.cpp).
void registerBoardTypes(Registry& r);
void registerCharactersTypes(Registry& r);
void registerInputTypes(Registry& r);
void registerCameraTypes(Registry& r);
void registerSceneryTypes(Registry& r);
void registerMechanismsTypes(Registry& r);
void registerEffectsTypes(Registry& r);
void registerDoorTypes(Registry& r);
void registerCheckpointsTypes(Registry& r);
void registerFlowTypes(Registry& r);
void registerUiTypes(Registry& r);
void registerAudioTypes(Registry& r);
void registerGameTypes(Registry& r);

// Both, in the order content needs them.
void registerAllTypes(Registry& r);

}  // namespace sl
