// Registration of the game's component, record and enumeration types, and of every type that
// content may name.
#pragma once

namespace sl {

class Registry;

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

// The engine's types (platform/PlatformTypes.h), then the game's.
void registerAllTypes(Registry& r);

}  // namespace sl
