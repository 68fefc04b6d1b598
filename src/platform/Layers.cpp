// Layer table.
#include "platform/Layers.h"

namespace sl {

// Slots not named here, such as 3, hold empty strings until set() fills them.
Layers::Layers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

// The lowest slot wins when two share a name. The empty name is refused first because it would
// match an unnamed slot, 3 in a fresh table.
int Layers::index(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (names_[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::name(int i) const {
    static const std::string none;
    return i >= 0 && i < 32 ? names_[static_cast<size_t>(i)] : none;
}

void Layers::set(int i, std::string name) {
    if (i >= 0 && i < 32) names_[static_cast<size_t>(i)] = std::move(name);
}

LayerMask Layers::mask(const std::vector<std::string>& names, bool* ok) const {
    LayerMask m;
    if (ok) *ok = true;
    for (const auto& n : names) {
        const int i = index(n);
        if (i < 0) {
            if (ok) *ok = false;
            continue;
        }
        // Unknown names were skipped, so the mask keeps the known ones: Water (4) and UI (5) give
        // 0x30.
        m.bits |= 1u << i;
    }
    return m;
}

}  // namespace sl
