// The project's layer table (names of up to 32 layers, from content/project.json) and layer
// masks over it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

struct LayerMask {
    uint32_t bits = 0;
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    static LayerMask of(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
    static LayerMask all() { return {0xFFFFFFFFu}; }
    LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
    friend bool operator==(LayerMask, LayerMask) = default;
};

class Layers {
public:
    Layers();
    // Index of a named layer, or -1.
    int index(std::string_view name) const;
    const std::string& name(int index) const;
    void set(int index, std::string name);
    // Mask of the named layers; an unknown name makes ok false.
    LayerMask mask(const std::vector<std::string>& names, bool* ok = nullptr) const;

private:
    std::array<std::string, 32> names_;
};

}  // namespace sl
