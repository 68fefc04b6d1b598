// Save-file writer. Mirrors the formatter's order: the root first, then every object in the
// order it was first referenced (a queue), each class's first instance with its member names
// and types and later ones pointing back at that metadata.
#include "platform/storage/NrbfWriter.h"

#include <deque>
#include <map>
#include <optional>
#include <utility>

#include "platform/storage/NrbfFormat.h"

namespace sl {

namespace {

using nrbf::BinaryType;
using nrbf::Primitive;
using nrbf::Record;

class Bytes {
public:
    void u8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void record(Record r) { u8(static_cast<std::uint8_t>(r)); }
    void type(BinaryType t) { u8(static_cast<std::uint8_t>(t)); }
    void primitive(Primitive p) { u8(static_cast<std::uint8_t>(p)); }
    void i32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8)
            u8(static_cast<std::uint8_t>(u >> shift));
    }
    // Length prefix: 7 bits per byte, low bits first.
    void text(const std::string& s) {
        auto n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7f;
            n >>= 7;
            if (n) b |= 0x80;
            u8(b);
        } while (n);
        out_ += s;
    }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

// What a queued object is; `data` points at the record or vector it stands for.
enum class Kind { WorldList, WorldItems, World, LevelList, LevelItems, Level, Flags };

struct Node {
    Kind kind;
    const void* data;
};

// A list filled by adding one element at a time: capacity 0, then 4, doubling; each addition
// bumps the change counter.
std::int32_t listCapacity(size_t count) {
    if (count == 0) return 0;
    size_t capacity = 4;
    while (capacity < count)
        capacity *= 2;
    return static_cast<std::int32_t>(capacity);
}

class Writer {
public:
    std::string write(const SavedData& data) {
        const std::int32_t rootId = nextId_++;
        out_.record(Record::SerializedStreamHeader);
        out_.i32(rootId);
        out_.i32(-1);
        out_.i32(1);
        out_.i32(0);
        writeRoot(rootId, data);
        while (!queue_.empty()) {
            const auto [id, node] = queue_.front();
            queue_.pop_front();
            writeNode(id, node);
        }
        out_.record(Record::MessageEnd);
        return out_.take();
    }

private:
    std::int32_t library() {
        if (library_ == 0) {
            library_ = nextId_++;
            out_.record(Record::BinaryLibrary);
            out_.i32(library_);
            out_.text(nrbf::gameLibrary);
        }
        return library_;
    }

    // Member reference to `node`, queuing it when it is new. Empty item arrays of one element
    // class are one shared object, as the list's own empty array is.
    void reference(Kind kind, const void* data, bool sharedWhenEmpty = false) {
        const std::pair<Kind, const void*> key{kind, sharedWhenEmpty ? nullptr : data};
        auto found = ids_.find(key);
        std::int32_t id;
        if (found != ids_.end()) {
            id = found->second;
        } else {
            id = nextId_++;
            ids_.emplace(key, id);
            queue_.push_back({id, Node{kind, data}});
        }
        out_.record(Record::MemberReference);
        out_.i32(id);
    }

    void nulls(std::int32_t count) {
        if (count <= 0) return;
        if (count == 1) {
            out_.record(Record::ObjectNull);
        } else if (count < 256) {
            out_.record(Record::ObjectNullMultiple256);
            out_.u8(static_cast<std::uint8_t>(count));
        } else {
            out_.record(Record::ObjectNullMultiple);
            out_.i32(count);
        }
    }

    // True when this is the class's first instance (its metadata is written); otherwise a
    // class-with-id record pointing at that instance is written.
    bool classHeader(const std::string& name, std::int32_t id) {
        auto found = metadata_.find(name);
        if (found == metadata_.end()) {
            metadata_.emplace(name, id);
            return true;
        }
        out_.record(Record::ClassWithId);
        out_.i32(id);
        out_.i32(found->second);
        return false;
    }

    void writeRoot(std::int32_t id, const SavedData& data) {
        const std::int32_t lib = library();
        if (classHeader(nrbf::savedDataClass, id)) {
            out_.record(Record::ClassWithMembersAndTypes);
            out_.i32(id);
            out_.text(nrbf::savedDataClass);
            out_.i32(3);
            out_.text("WorldList");
            out_.text("LastLevelOpened");
            out_.text("LastWorldOpened");
            out_.type(BinaryType::SystemClass);
            out_.type(BinaryType::Primitive);
            out_.type(BinaryType::Primitive);
            out_.text(nrbf::listClassName(nrbf::savedWorldClass));
            out_.primitive(Primitive::Int32);
            out_.primitive(Primitive::Int32);
            out_.i32(lib);
        }
        reference(Kind::WorldList, &data.WorldList);
        out_.i32(data.LastLevelOpened);
        out_.i32(data.LastWorldOpened);
    }

    void writeList(std::int32_t id, const std::string& element, Kind items, const void* data,
                   size_t count) {
        const std::string name = nrbf::listClassName(element);
        if (classHeader(name, id)) {
            out_.record(Record::SystemClassWithMembersAndTypes);
            out_.i32(id);
            out_.text(name);
            out_.i32(3);
            out_.text("_items");
            out_.text("_size");
            out_.text("_version");
            out_.type(BinaryType::Class);
            out_.type(BinaryType::Primitive);
            out_.type(BinaryType::Primitive);
            out_.text(element + "[]");
            out_.i32(library());
            out_.primitive(Primitive::Int32);
            out_.primitive(Primitive::Int32);
        }
        reference(items, data, count == 0);
        out_.i32(static_cast<std::int32_t>(count));
        out_.i32(static_cast<std::int32_t>(count));
    }

    // Null entries (missing ones) are written as null slots, in runs like the empty capacity.
    template <class T>
    void writeItems(std::int32_t id, const std::string& element, Kind kind,
                    const std::vector<std::optional<T>>& list) {
        const std::int32_t capacity = listCapacity(list.size());
        const std::int32_t lib = library();
        out_.record(Record::BinaryArray);
        out_.i32(id);
        out_.u8(static_cast<std::uint8_t>(nrbf::ArrayShape::Single));
        out_.i32(1);
        out_.i32(capacity);
        out_.type(BinaryType::Class);
        out_.text(element);
        out_.i32(lib);
        std::int32_t run = 0;
        for (const std::optional<T>& item : list) {
            if (!item) {
                ++run;
                continue;
            }
            nulls(run);
            run = 0;
            reference(kind, &*item);
        }
        nulls(run + capacity - static_cast<std::int32_t>(list.size()));
    }

    void writeWorld(std::int32_t id, const SavedWorldData& world) {
        if (classHeader(nrbf::savedWorldClass, id)) {
            out_.record(Record::ClassWithMembersAndTypes);
            out_.i32(id);
            out_.text(nrbf::savedWorldClass);
            out_.i32(1);
            out_.text("LevelList");
            out_.type(BinaryType::SystemClass);
            out_.text(nrbf::listClassName(nrbf::savedLevelClass));
            out_.i32(library());
        }
        reference(Kind::LevelList, &world.LevelList);
    }

    void writeLevel(std::int32_t id, const SavedLevelData& level) {
        if (classHeader(nrbf::savedLevelClass, id)) {
            out_.record(Record::ClassWithMembersAndTypes);
            out_.i32(id);
            out_.text(nrbf::savedLevelClass);
            out_.i32(3);
            out_.text("complete");
            out_.text("checkpointReached");
            out_.text("collectablesFound");
            out_.type(BinaryType::Primitive);
            out_.type(BinaryType::Primitive);
            out_.type(BinaryType::PrimitiveArray);
            out_.primitive(Primitive::Boolean);
            out_.primitive(Primitive::Int32);
            out_.primitive(Primitive::Boolean);
            out_.i32(library());
        }
        out_.u8(level.complete ? 1 : 0);
        out_.i32(level.checkpointReached);
        if (level.collectablesFound)
            reference(Kind::Flags, &*level.collectablesFound);
        else
            out_.record(Record::ObjectNull);
    }

    void writeFlags(std::int32_t id, const std::vector<bool>& flags) {
        out_.record(Record::ArraySinglePrimitive);
        out_.i32(id);
        out_.i32(static_cast<std::int32_t>(flags.size()));
        out_.primitive(Primitive::Boolean);
        for (bool f : flags)
            out_.u8(f ? 1 : 0);
    }

    void writeNode(std::int32_t id, const Node& node) {
        switch (node.kind) {
            case Kind::WorldList: {
                const auto& list =
                    *static_cast<const std::vector<std::optional<SavedWorldData>>*>(node.data);
                writeList(id, nrbf::savedWorldClass, Kind::WorldItems, node.data, list.size());
                break;
            }
            case Kind::WorldItems:
                writeItems(
                    id, nrbf::savedWorldClass, Kind::World,
                    *static_cast<const std::vector<std::optional<SavedWorldData>>*>(node.data));
                break;
            case Kind::World:
                writeWorld(id, *static_cast<const SavedWorldData*>(node.data));
                break;
            case Kind::LevelList: {
                const auto& list =
                    *static_cast<const std::vector<std::optional<SavedLevelData>>*>(node.data);
                writeList(id, nrbf::savedLevelClass, Kind::LevelItems, node.data, list.size());
                break;
            }
            case Kind::LevelItems:
                writeItems(
                    id, nrbf::savedLevelClass, Kind::Level,
                    *static_cast<const std::vector<std::optional<SavedLevelData>>*>(node.data));
                break;
            case Kind::Level:
                writeLevel(id, *static_cast<const SavedLevelData*>(node.data));
                break;
            case Kind::Flags:
                writeFlags(id, *static_cast<const std::vector<bool>*>(node.data));
                break;
        }
    }

    Bytes out_;
    std::int32_t nextId_ = 1;
    std::int32_t library_ = 0;
    std::map<std::pair<Kind, const void*>, std::int32_t> ids_;
    std::map<std::string, std::int32_t> metadata_;
    std::deque<std::pair<std::int32_t, Node>> queue_;
};

}  // namespace

std::string writeSaveFile(const SavedData& data) {
    return Writer().write(data);
}

}  // namespace sl
