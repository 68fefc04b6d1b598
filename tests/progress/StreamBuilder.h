// Hand-made [MS-NRBF] streams for the save file tests: the layouts a .NET-style formatter does
// not write but a reader must take, and broken ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sl::test {

// Appends records to `bytes` in the order of the calls, each returning the builder for chaining.
// Nothing is checked: ids, counts and the values after a class record are up to the caller, which
// is what allows broken streams.
class StreamBuilder {
public:
    static constexpr const char* library =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    // A list's class name includes its element's full name with the library.
    static std::string listName(const std::string& element) {
        return "System.Collections.Generic.List`1[[" + element + ", " + library + "]]";
    }

    // Keeps the low eight bits.
    StreamBuilder& u8(int v) {
        bytes.push_back(static_cast<char>(v));
        return *this;
    }
    StreamBuilder& i32(std::int32_t v) {
        // Unsigned, so that negative numbers shift as plain bits: -1 gives four bytes of ff.
        const auto u = static_cast<std::uint32_t>(v);
        for (int s = 0; s < 32; s += 8)
            u8(static_cast<int>((u >> s) & 0xff));
        return *this;
    }
    StreamBuilder& text(const std::string& s) {
        auto n = static_cast<std::uint32_t>(s.size());
        // The length goes first in groups of seven bits, lowest first, with the top bit set while
        // more follow: 200 becomes c8 01. The loop runs at least once, so an empty text still gets
        // its zero length.
        do {
            int b = n & 0x7f;
            n >>= 7;
            if (n) b |= 0x80;
            u8(b);
        } while (n);
        bytes += s;
        return *this;
    }

    // Behind the root id come the header id -1 and the format version 1.0.
    StreamBuilder& header(std::int32_t root) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    StreamBuilder& lib(std::int32_t id) { return u8(12).i32(id).text(library); }
    StreamBuilder& end() { return u8(11); }
    StreamBuilder& ref(std::int32_t id) { return u8(9).i32(id); }
    StreamBuilder& null() { return u8(10); }
    StreamBuilder& nulls256(int n) { return u8(13).u8(n); }
    StreamBuilder& nulls(std::int32_t n) { return u8(14).i32(n); }
    // The values must follow in the member order of the class record whose id is `metadata`.
    StreamBuilder& classWithId(std::int32_t id, std::int32_t metadata) {
        return u8(1).i32(id).i32(metadata);
    }
    // MemberPrimitiveTyped values, for classes written without member types.
    StreamBuilder& typedInt(std::int32_t v) { return u8(8).u8(8).i32(v); }
    StreamBuilder& typedBool(bool v) { return u8(8).u8(1).u8(v ? 1 : 0); }

    // Class records with member types; the values follow.
    StreamBuilder& savedData(std::int32_t id, std::int32_t libId) {
        u8(5).i32(id).text("SavedData").i32(3);
        text("WorldList").text("LastLevelOpened").text("LastWorldOpened");
        // All kinds come first, then their details: a class name for the list, Int32 for both
        // numbers.
        u8(3).u8(0).u8(0).text(listName("SavedWorldData")).u8(8).u8(8);
        return i32(libId);
    }
    StreamBuilder& world(std::int32_t id, std::int32_t libId) {
        u8(5).i32(id).text("SavedWorldData").i32(1).text("LevelList");
        return u8(3).text(listName("SavedLevelData")).i32(libId);
    }
    StreamBuilder& level(std::int32_t id, std::int32_t libId) {
        u8(5).i32(id).text("SavedLevelData").i32(3);
        text("complete").text("checkpointReached").text("collectablesFound");
        return u8(0).u8(0).u8(7).u8(1).u8(8).u8(1).i32(libId);
    }
    StreamBuilder& list(std::int32_t id, const std::string& element, std::int32_t libId) {
        u8(4).i32(id).text(listName(element)).i32(3).text("_items").text("_size").text("_version");
        // Kind 4 needs a class name and a library id for _items; the list record itself has no
        // library.
        return u8(4).u8(0).u8(0).text(element + "[]").i32(libId).u8(8).u8(8);
    }
    StreamBuilder& items(std::int32_t id, const std::string& element, std::int32_t length,
                         std::int32_t libId) {
        // Writes only the array's head. The caller must supply `length` slots, with a run of nulls
        // counting as many.
        return u8(7).i32(id).u8(0).i32(1).i32(length).u8(4).text(element).i32(libId);
    }
    StreamBuilder& flags(std::int32_t id, const std::vector<bool>& f) {
        // Needs no further calls, as the length and values both come from `f`.
        u8(15).i32(id).i32(static_cast<std::int32_t>(f.size())).u8(1);
        for (bool b : f)
            u8(b ? 1 : 0);
        return *this;
    }

    std::string bytes;
};

}  // namespace sl::test
