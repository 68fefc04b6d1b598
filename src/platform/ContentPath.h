// The guard on every name a file gives for another file of the game's folders (prefabs,
// meshes, materials, animations, textures, shaders, sounds): a relative path that stays inside
// the folder. One function, so that every reader refuses the same names.
#pragma once

#include <string_view>

namespace sl {

// No root, drive, backslash, empty part or "..".
bool isContentPath(std::string_view path);

}  // namespace sl
