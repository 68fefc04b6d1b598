// Registration of every component, record and enumeration type that content may name.
#pragma once

namespace sl {

class Registry;

// Engine-layer types (colliders, animators, renderers, ...).
void registerPlatformTypes(Registry& r);
// The game's types, subsystem by subsystem.
void registerGameTypes(Registry& r);
// Both, in the order content needs them.
void registerAllTypes(Registry& r);

}  // namespace sl
