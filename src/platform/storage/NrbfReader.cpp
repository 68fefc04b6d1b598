// Save-file reader. Two passes: the records are read into a table of small objects keyed by
// their ids (only the kinds the save graph has), then the graph is resolved from the root,
// checking every reference's kind. Nothing is allocated for a count before the bytes that
// carry it are known to be there; item arrays are kept sparse (null runs cost nothing).
#include "platform/storage/NrbfReader.h"

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/storage/NrbfFormat.h"

namespace sl {

namespace {

using nrbf::BinaryType;
using nrbf::Primitive;
using nrbf::Record;

// Deepest legal nesting of inline records: root, list, items, world, list, items, level, flags.
constexpr int maxDepth = 8;

enum class ObjKind {
    SavedData,
    WorldList,
    LevelList,
    WorldItems,
    LevelItems,
    World,
    Level,
    Flags,
    Ignored  // the value of a member the game does not know
};

const char* kindName(ObjKind k) {
    switch (k) {
        case ObjKind::SavedData:
            return "a SavedData";
        case ObjKind::WorldList:
            return "a list of SavedWorldData";
        case ObjKind::LevelList:
            return "a list of SavedLevelData";
        case ObjKind::WorldItems:
            return "an array of SavedWorldData";
        case ObjKind::LevelItems:
            return "an array of SavedLevelData";
        case ObjKind::World:
            return "a SavedWorldData";
        case ObjKind::Level:
            return "a SavedLevelData";
        case ObjKind::Flags:
            return "an array of Boolean";
        case ObjKind::Ignored:
            return "a value of an unknown member";
    }
    return "an object";
}

// One object of the save graph; which fields mean something depends on the kind. Object
// references hold an id, 0 for null (0 is never an object's id).
struct Obj {
    ObjKind kind = ObjKind::SavedData;
    std::int32_t ref = 0;     // world list, level list, _items or collectablesFound
    bool refGiven = false;    // the stream has that member (a missing one takes its default)
    std::int32_t a = 0;       // LastLevelOpened, _size or checkpointReached
    std::int32_t b = 0;       // LastWorldOpened
    bool flag = false;        // complete
    std::int32_t length = 0;  // item arrays
    std::vector<std::pair<std::int32_t, std::int32_t>> entries;  // (index, id), non-null only
    std::vector<bool> flags;
};

// The members our classes have; each value is an Int32, a Boolean or an object reference.
enum class Member {
    WorldList,
    LastLevelOpened,
    LastWorldOpened,
    LevelList,
    Complete,
    CheckpointReached,
    CollectablesFound,
    Items,
    Size,
    Version
};

enum class ValueKind { Int32, Boolean, Reference };

struct KnownMember {
    const char* name;
    Member member;
    ValueKind value;
};

struct KnownClass {
    ObjKind kind;
    std::vector<KnownMember> members;
};

const KnownClass knownSavedData{ObjKind::SavedData,
                                {{"WorldList", Member::WorldList, ValueKind::Reference},
                                 {"LastLevelOpened", Member::LastLevelOpened, ValueKind::Int32},
                                 {"LastWorldOpened", Member::LastWorldOpened, ValueKind::Int32}}};
const KnownClass knownWorld{ObjKind::World,
                            {{"LevelList", Member::LevelList, ValueKind::Reference}}};
const KnownClass knownLevel{
    ObjKind::Level,
    {{"complete", Member::Complete, ValueKind::Boolean},
     {"checkpointReached", Member::CheckpointReached, ValueKind::Int32},
     {"collectablesFound", Member::CollectablesFound, ValueKind::Reference}}};
const KnownClass knownWorldList{ObjKind::WorldList,
                                {{"_items", Member::Items, ValueKind::Reference},
                                 {"_size", Member::Size, ValueKind::Int32},
                                 {"_version", Member::Version, ValueKind::Int32}}};
const KnownClass knownLevelList{ObjKind::LevelList, knownWorldList.members};

// One member as a stream declares it; `known` is null for a member the game does not know,
// whose value is read past and ignored.
struct LayoutMember {
    const KnownMember* known = nullptr;
    BinaryType type = BinaryType::Object;  // declared type (typed records only)
    std::uint8_t primitive = 0;            // its primitive kind, for primitive members
};

// A class as a stream declares it: our written, and the members in the stream's order.
struct ClassLayout {
    const KnownClass* written = nullptr;
    std::string name;
    std::vector<LayoutMember> order;
    bool typed = false;
};

// Bytes of a primitive value of fixed size; 0 for kinds of other sizes or unknown ones.
size_t primitiveSize(std::uint8_t kind) {
    switch (static_cast<Primitive>(kind)) {
        case Primitive::Boolean:
        case Primitive::Byte:
        case Primitive::SByte:
            return 1;
        case Primitive::Int16:
        case Primitive::UInt16:
            return 2;
        case Primitive::Int32:
        case Primitive::Single:
        case Primitive::UInt32:
            return 4;
        case Primitive::Double:
        case Primitive::Int64:
        case Primitive::TimeSpan:
        case Primitive::DateTime:
        case Primitive::UInt64:
            return 8;
        default:
            return 0;
    }
}
constexpr auto primitiveChar = static_cast<std::uint8_t>(Primitive::Char);
constexpr auto primitiveDecimal = static_cast<std::uint8_t>(Primitive::Decimal);

// "List`1[[Element, library...]]" -> "Element"; "" for anything else.
std::string listElement(const std::string& name) {
    const std::string prefix = nrbf::listPrefix;
    if (name.size() < prefix.size() + 2 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 2, 2, "]]") != 0)
        return "";
    const std::string inner = name.substr(prefix.size(), name.size() - prefix.size() - 2);
    if (inner.find_first_of("[]") != std::string::npos) return "";
    return inner.substr(0, inner.find(','));
}

const KnownClass* knownClass(const std::string& name) {
    if (name == nrbf::savedDataClass) return &knownSavedData;
    if (name == nrbf::savedWorldClass) return &knownWorld;
    if (name == nrbf::savedLevelClass) return &knownLevel;
    const std::string element = listElement(name);
    if (element == nrbf::savedWorldClass) return &knownWorldList;
    if (element == nrbf::savedLevelClass) return &knownLevelList;
    return nullptr;
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    // False with the reason in `error` once anything is refused.
    bool read(SavedData& out, std::string& error) {
        readHeader();
        while (!failed_) {
            const Record r = record();
            if (failed_ || r == Record::MessageEnd) break;
            if (r == Record::BinaryLibrary)
                library();
            else
                referenceable(r, 0);
        }
        // Like the formatter, the reader stops at the message end: later bytes are not read.
        SavedData data;
        if (!failed_) resolve(data);
        if (failed_) {
            error = error_;
            return false;
        }
        out = std::move(data);
        return true;
    }

private:
    // The first refusal sticks: every later read yields zeros and every loop ends.
    void refuse(const std::string& why) {
        if (failed_) return;
        failed_ = true;
        error_ = "byte " + std::to_string(recordStart_) + ": " + why;
    }
    // A refusal found while resolving the graph, where no byte position applies.
    void refuseGraph(const std::string& why) {
        if (failed_) return;
        failed_ = true;
        error_ = why;
    }

    size_t left() const { return bytes_.size() - at_; }

    bool need(size_t n) {
        if (failed_) return false;
        if (n <= left()) return true;
        failed_ = true;
        error_ = "truncated: the stream ends inside a record at byte " + std::to_string(at_);
        return false;
    }

    std::uint8_t u8() {
        if (!need(1)) return 0;
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }

    std::int32_t i32() {
        if (!need(4)) return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[at_++])) << (8 * i);
        return static_cast<std::int32_t>(v);
    }

    bool boolean() {
        const std::uint8_t v = u8();
        if (v > 1) refuse("a Boolean that is neither 0 nor 1");
        return v == 1;
    }

    bool expectByte(std::uint8_t want) { return u8() == want && !failed_; }

    // A count whose elements need at least `each` bytes apiece.
    std::int32_t count(const char* what, size_t each) {
        const std::int32_t n = i32();
        if (failed_) return 0;
        if (n < 0)
            refuse(std::string("negative ") + what);
        else if (static_cast<size_t>(n) > left() / each)
            refuse(std::string(what) + " larger than the rest of the file");
        return failed_ ? 0 : n;
    }

    // Length-prefixed text: 7 bits per byte, at most 5 bytes, at most 2^31 - 1.
    std::string text() {
        std::uint32_t n = 0;
        for (int i = 0; i < 5 && !failed_; ++i) {
            const std::uint8_t b = u8();
            if (i == 4 && b > 0x07) refuse("a text length out of range");
            n |= static_cast<std::uint32_t>(b & 0x7f) << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (!need(n)) return "";
        std::string s(bytes_.substr(at_, n));
        at_ += n;
        return s;
    }

    Record record() {
        recordStart_ = at_;
        const std::uint8_t r = u8();
        if (r > static_cast<std::uint8_t>(Record::MethodReturn)) refuse("not a record");
        return static_cast<Record>(r);
    }

    void readHeader() {
        if (record() != Record::SerializedStreamHeader || failed_) {
            failed_ = false;
            refuse("not a binary formatter stream");
            return;
        }
        root_ = i32();
        i32();  // header id: not used by object graphs
        const std::int32_t major = i32();
        const std::int32_t minor = i32();
        if (major != 1 || minor != 0) refuse("unknown stream version");
    }

    void library() {
        const std::int32_t id = i32();
        text();  // any library may hold our classes
        if (!failed_ && !libraries_.insert(id).second) refuse("a library id given twice");
    }

    void knownLibrary(std::int32_t id) {
        if (!failed_ && !libraries_.count(id)) refuse("a library that was not declared");
    }

    void add(std::int32_t id, Obj obj) {
        if (failed_) return;
        if (id == 0) return refuse("an object with id 0");
        if (!objects_.try_emplace(id, std::move(obj)).second) refuse("an object id given twice");
    }

    // A record that defines an object; returns its id.
    std::int32_t referenceable(Record r, int depth) {
        if (failed_) return 0;
        if (depth > maxDepth) {
            refuse("records nested deeper than the save graph allows");
            return 0;
        }
        switch (r) {
            case Record::ClassWithId:
                return classWithId(depth);
            case Record::SystemClassWithMembers:
            case Record::ClassWithMembers:
            case Record::SystemClassWithMembersAndTypes:
            case Record::ClassWithMembersAndTypes:
                return classRecord(r, depth);
            case Record::BinaryArray:
                return binaryArray(depth);
            case Record::ArraySinglePrimitive:
                return primitiveArray();
            case Record::BinaryObjectString:
                refuse("a text where the save graph has none");
                break;
            case Record::ArraySingleObject:
            case Record::ArraySingleString:
                refuse("an array kind the save graph does not use");
                break;
            case Record::MethodCall:
            case Record::MethodReturn:
                refuse("a remote call record");
                break;
            default:
                refuse("a record that does not belong here");
                break;
        }
        return 0;
    }

    std::int32_t classRecord(Record r, int depth) {
        const bool typed =
            r == Record::SystemClassWithMembersAndTypes || r == Record::ClassWithMembersAndTypes;
        const bool system =
            r == Record::SystemClassWithMembers || r == Record::SystemClassWithMembersAndTypes;
        const std::int32_t id = i32();
        ClassLayout layout;
        layout.typed = typed;
        layout.name = text();
        if (failed_) return 0;
        layout.written = knownClass(layout.name);
        if (!layout.written) {
            refuse("the class \"" + layout.name + "\" is not part of a save file");
            return 0;
        }
        // A member the game does not know (a renamed one) is read past; one it expects and
        // does not find keeps its default, as the formatter's reader does.
        const std::int32_t members = count("member count", 1);
        std::vector<bool> seen(layout.written->members.size(), false);
        for (std::int32_t i = 0; i < members && !failed_; ++i) {
            const std::string name = text();
            LayoutMember member;
            for (size_t m = 0; m < layout.written->members.size(); ++m)
                if (name == layout.written->members[m].name) {
                    if (seen[m]) refuse("the member \"" + name + "\" given twice");
                    seen[m] = true;
                    member.known = &layout.written->members[m];
                }
            layout.order.push_back(member);
        }
        if (typed) memberTypes(layout);
        if (!system) knownLibrary(i32());
        if (failed_) return 0;
        layouts_.push_back(std::move(layout));
        if (!metadata_.try_emplace(id, &layouts_.back()).second) {
            refuse("an object id given twice");
            return 0;
        }
        return instance(id, layouts_.back(), depth);
    }

    void requirePrimitive(BinaryType t, BinaryType want, Primitive p, const std::string& wrong) {
        if (t != want || !expectByte(static_cast<std::uint8_t>(p))) refuse(wrong);
    }

    // Declared member types must be the ones our fields have.
    void memberTypes(ClassLayout& layout) {
        for (size_t i = 0; i < layout.order.size() && !failed_; ++i) {
            const std::uint8_t t = u8();
            if (t > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
                refuse("an unknown member type");
            layout.order[i].type = static_cast<BinaryType>(t);
        }
        for (size_t i = 0; i < layout.order.size() && !failed_; ++i) {
            LayoutMember& member = layout.order[i];
            const BinaryType t = member.type;
            if (!member.known) {
                ignoredMemberType(member);
                continue;
            }
            const KnownMember& m = *member.known;
            const std::string wrong =
                std::string("the member \"") + m.name + "\" has the wrong type";
            switch (m.member) {
                case Member::LastLevelOpened:
                case Member::LastWorldOpened:
                case Member::CheckpointReached:
                case Member::Size:
                case Member::Version:
                    requirePrimitive(t, BinaryType::Primitive, Primitive::Int32, wrong);
                    break;
                case Member::Complete:
                    requirePrimitive(t, BinaryType::Primitive, Primitive::Boolean, wrong);
                    break;
                case Member::CollectablesFound:
                    requirePrimitive(t, BinaryType::PrimitiveArray, Primitive::Boolean, wrong);
                    break;
                case Member::WorldList:
                case Member::LevelList: {
                    const char* want = m.member == Member::WorldList ? nrbf::savedWorldClass
                                                                     : nrbf::savedLevelClass;
                    if (t != BinaryType::SystemClass && t != BinaryType::Class) {
                        refuse(wrong);
                        break;
                    }
                    const bool ok = listElement(text()) == want;
                    if (t == BinaryType::Class) knownLibrary(i32());
                    if (!ok) refuse(wrong);
                    break;
                }
                case Member::Items: {
                    const std::string want = std::string(layout.written->kind == ObjKind::WorldList
                                                             ? nrbf::savedWorldClass
                                                             : nrbf::savedLevelClass) +
                                             "[]";
                    if (t != BinaryType::Class) {
                        refuse(wrong);
                        break;
                    }
                    const bool ok = text() == want;
                    knownLibrary(i32());
                    if (!ok) refuse(wrong);
                    break;
                }
            }
        }
    }

    // The extra type information of a member the game does not know.
    void ignoredMemberType(LayoutMember& member) {
        switch (member.type) {
            case BinaryType::Primitive:
                member.primitive = u8();
                if (!failed_ && !primitiveSize(member.primitive) &&
                    member.primitive != primitiveChar && member.primitive != primitiveDecimal)
                    refuse("a member of an unknown primitive type");
                break;
            case BinaryType::PrimitiveArray:
                member.primitive = u8();
                break;
            case BinaryType::SystemClass:
                text();
                break;
            case BinaryType::Class:
                text();
                knownLibrary(i32());
                break;
            default:
                break;
        }
    }

    // Reads past one primitive value of that kind.
    void skipPrimitive(std::uint8_t kind) {
        if (const size_t n = primitiveSize(kind)) {
            if (need(n)) at_ += n;
        } else if (kind == primitiveChar) {
            const std::uint8_t lead = u8();
            const size_t more = lead < 0x80 ? 0 : lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : 1;
            if (need(more)) at_ += more;
        } else if (kind == primitiveDecimal) {
            text();
        } else {
            refuse("a member of an unknown primitive type");
        }
    }

    // The value of a member the game does not know: read and dropped. Object values are
    // records like any other (only the save graph's kinds, and texts, are taken).
    void ignoredValue(const LayoutMember& member, bool typed, int depth) {
        if (typed && member.type == BinaryType::Primitive) return skipPrimitive(member.primitive);
        if (!typed) {
            skipLibraries();
            const size_t start = at_;
            if (record() == Record::MemberPrimitiveTyped) return skipPrimitive(u8());
            at_ = start;
        }
        objectValue(depth, true);
    }

    std::int32_t classWithId(int depth) {
        const std::int32_t id = i32();
        const std::int32_t metadataId = i32();
        if (failed_) return 0;
        auto found = metadata_.find(metadataId);
        if (found == metadata_.end()) {
            refuse("a class-with-id record whose class is not known");
            return 0;
        }
        return instance(id, *found->second, depth);
    }

    // The member values of one class instance, in the layout's order.
    std::int32_t instance(std::int32_t id, const ClassLayout& layout, int depth) {
        Obj obj;
        obj.kind = layout.written->kind;
        for (const LayoutMember& member : layout.order) {
            if (failed_) return 0;
            const KnownMember* m = member.known;
            if (!m) {
                ignoredValue(member, layout.typed, depth);
                continue;
            }
            switch (m->value) {
                case ValueKind::Int32: {
                    const std::int32_t v = layout.typed ? i32() : typedPrimitive(Primitive::Int32);
                    if (m->member == Member::LastWorldOpened)
                        obj.b = v;
                    else if (m->member != Member::Version)
                        obj.a = v;
                    break;
                }
                case ValueKind::Boolean:
                    obj.flag = layout.typed ? boolean() : typedPrimitive(Primitive::Boolean) != 0;
                    break;
                case ValueKind::Reference:
                    obj.ref = objectValue(depth);
                    obj.refGiven = true;
                    break;
            }
        }
        add(id, std::move(obj));
        return failed_ ? 0 : id;
    }

    // Members of classes without type information carry their type with each value.
    std::int32_t typedPrimitive(Primitive want) {
        skipLibraries();
        if (record() != Record::MemberPrimitiveTyped) refuse("an untyped member without its type");
        if (!expectByte(static_cast<std::uint8_t>(want)))
            refuse("a member value of the wrong type");
        if (failed_) return 0;
        return want == Primitive::Boolean ? (boolean() ? 1 : 0) : i32();
    }

    // Library records may come before any value.
    void skipLibraries() {
        while (!failed_) {
            const size_t start = at_;
            if (record() != Record::BinaryLibrary) {
                at_ = start;
                return;
            }
            library();
        }
    }

    // An object-valued member or array slot: a reference, null, or the record itself inline.
    // A text is taken only as the value of a member the game does not know.
    std::int32_t objectValue(int depth, bool textAllowed = false) {
        skipLibraries();
        const Record r = record();
        if (failed_) return 0;
        if (r == Record::BinaryObjectString && textAllowed) {
            const std::int32_t id = i32();
            text();
            Obj ignored;
            ignored.kind = ObjKind::Ignored;
            add(id, std::move(ignored));
            return failed_ ? 0 : id;
        }
        if (r == Record::MemberReference) {
            const std::int32_t id = i32();
            if (!failed_ && id == 0) refuse("a reference to id 0");
            return id;
        }
        if (r == Record::ObjectNull) return 0;
        if (r == Record::ObjectNullMultiple || r == Record::ObjectNullMultiple256) {
            refuse("a run of nulls outside an array");
            return 0;
        }
        return referenceable(r, depth + 1);
    }

    std::int32_t binaryArray(int depth) {
        const std::int32_t id = i32();
        const std::uint8_t shape = u8();
        const bool offset = shape == static_cast<std::uint8_t>(nrbf::ArrayShape::SingleOffset);
        if (shape != static_cast<std::uint8_t>(nrbf::ArrayShape::Single) && !offset)
            refuse("an array that is not single-dimensional");
        if (i32() != 1) refuse("an array of rank other than 1");
        const std::int32_t length = i32();
        if (length < 0) refuse("a negative array length");
        if (offset && i32() != 0) refuse("an array whose first index is not 0");
        const std::uint8_t type = u8();
        if (failed_) return 0;
        if (type == static_cast<std::uint8_t>(BinaryType::Primitive)) {
            if (!expectByte(static_cast<std::uint8_t>(Primitive::Boolean)))
                refuse("a primitive array the save graph does not use");
            return flagValues(id, length);
        }
        if (type != static_cast<std::uint8_t>(BinaryType::Class)) {
            refuse("an array element type the save graph does not use");
            return 0;
        }
        const std::string element = text();
        knownLibrary(i32());
        if (failed_) return 0;
        Obj obj;
        if (element == nrbf::savedWorldClass)
            obj.kind = ObjKind::WorldItems;
        else if (element == nrbf::savedLevelClass)
            obj.kind = ObjKind::LevelItems;
        else {
            refuse("an array of \"" + element + "\", which is not part of a save file");
            return 0;
        }
        obj.length = length;
        std::int64_t index = 0;
        while (index < length && !failed_) {
            skipLibraries();
            const size_t start = at_;
            const Record r = record();
            std::int64_t nulls = 0;
            if (r == Record::ObjectNull) {
                nulls = 1;
            } else if (r == Record::ObjectNullMultiple256) {
                nulls = u8();
            } else if (r == Record::ObjectNullMultiple) {
                nulls = i32();
            } else {
                at_ = start;
                const std::int32_t value = objectValue(depth);
                obj.entries.emplace_back(static_cast<std::int32_t>(index), value);
                ++index;
                continue;
            }
            if (failed_) break;
            if (nulls < 1)
                refuse("an empty run of nulls");
            else if (nulls > length - index)
                refuse("a run of nulls past the end of its array");
            index += nulls;
        }
        add(id, std::move(obj));
        return failed_ ? 0 : id;
    }

    std::int32_t primitiveArray() {
        const std::int32_t id = i32();
        const std::int32_t length = i32();
        if (length < 0) refuse("a negative array length");
        const std::uint8_t kind = u8();
        if (failed_) return 0;
        if (kind == static_cast<std::uint8_t>(Primitive::Boolean)) return flagValues(id, length);
        // Another kind can only be the value of a member the game does not know; a known
        // member pointing at it is refused when the graph is resolved.
        const size_t each = primitiveSize(kind);
        if (!each) {
            refuse("a primitive array the save graph does not use");
            return 0;
        }
        if (static_cast<size_t>(length) > left() / each) {
            need(left() + 1);
            return 0;
        }
        at_ += static_cast<size_t>(length) * each;
        Obj ignored;
        ignored.kind = ObjKind::Ignored;
        add(id, std::move(ignored));
        return failed_ ? 0 : id;
    }

    std::int32_t flagValues(std::int32_t id, std::int32_t length) {
        if (failed_ || !need(static_cast<size_t>(length))) return 0;
        Obj obj;
        obj.kind = ObjKind::Flags;
        obj.flags.reserve(static_cast<size_t>(length));
        for (std::int32_t i = 0; i < length && !failed_; ++i)
            obj.flags.push_back(boolean());
        add(id, std::move(obj));
        return failed_ ? 0 : id;
    }

    // --- resolution ---------------------------------------------------------------------

    const Obj* object(std::int32_t id, ObjKind kind, const char* what) {
        if (failed_) return nullptr;
        if (id == 0) {
            refuseGraph(std::string("a null ") + what);
            return nullptr;
        }
        auto found = objects_.find(id);
        if (found == objects_.end()) {
            refuseGraph(std::string("a dangling reference: ") + what + " points at id " +
                        std::to_string(id) + ", which the stream does not define");
            return nullptr;
        }
        if (found->second.kind != kind) {
            refuseGraph(std::string(what) + " is not " + kindName(kind));
            return nullptr;
        }
        return spend(1) ? &found->second : nullptr;
    }

    // Shared objects are legal; this bound keeps them from multiplying the graph beyond what
    // the file's size justifies.
    bool spend(size_t n) {
        produced_ += n;
        if (produced_ <= bytes_.size()) return true;
        refuseGraph("the graph repeats its objects too often");
        return false;
    }

    // The elements 0.._size-1 of a list; 0 stands for a null element (a missing entry).
    std::vector<std::int32_t> listItems(std::int32_t listId, ObjKind listKind, ObjKind itemsKind,
                                        const char* what) {
        std::vector<std::int32_t> ids;
        const Obj* list = object(listId, listKind, what);
        if (!list) return ids;
        if (!list->refGiven || list->ref == 0) {
            refuseGraph(std::string("the _items of ") + what + " are missing");
            return ids;
        }
        const Obj* items = object(list->ref, itemsKind, "the _items of a list");
        if (!items) return ids;
        if (list->a < 0 || list->a > items->length) {
            refuseGraph(std::string("the _size of ") + what + " does not fit its _items");
            return ids;
        }
        // Null slots are not stored: every element, null or not, is paid for like an object.
        if (!spend(static_cast<size_t>(list->a))) return {};
        size_t next = 0;
        for (std::int32_t i = 0; i < list->a; ++i) {
            if (next < items->entries.size() && items->entries[next].first == i)
                ids.push_back(items->entries[next++].second);
            else
                ids.push_back(0);
        }
        return ids;
    }

    void resolve(SavedData& data) {
        const Obj* root = object(root_, ObjKind::SavedData, "the root");
        if (!root) return;
        data.LastLevelOpened = root->a;
        data.LastWorldOpened = root->b;
        if (!root->refGiven) return;
        for (std::int32_t worldId :
             listItems(root->ref, ObjKind::WorldList, ObjKind::WorldItems, "the world list")) {
            if (worldId == 0) {
                data.WorldList.emplace_back();
                continue;
            }
            const Obj* w = object(worldId, ObjKind::World, "a world");
            if (!w) return;
            SavedWorldData& world = data.WorldList.emplace_back().emplace();
            if (!w->refGiven) continue;
            for (std::int32_t levelId :
                 listItems(w->ref, ObjKind::LevelList, ObjKind::LevelItems, "a level list")) {
                if (levelId == 0) {
                    world.LevelList.emplace_back();
                    continue;
                }
                const Obj* l = object(levelId, ObjKind::Level, "a level");
                if (!l) return;
                SavedLevelData level;
                level.complete = l->flag;
                level.checkpointReached = l->a;
                // A member missing from the stream keeps the record's default (no flags).
                if (l->refGiven && l->ref == 0) {
                    level.collectablesFound.reset();
                } else if (l->refGiven) {
                    const Obj* f = object(l->ref, ObjKind::Flags, "collectablesFound");
                    if (!f || !spend(f->flags.size())) return;
                    level.collectablesFound = f->flags;
                }
                world.LevelList.push_back(std::move(level));
            }
            if (failed_) return;
        }
    }

    std::string_view bytes_;
    size_t at_ = 0;
    size_t recordStart_ = 0;
    bool failed_ = false;
    std::string error_;
    std::int32_t root_ = 0;
    std::unordered_set<std::int32_t> libraries_;
    std::deque<ClassLayout> layouts_;
    std::unordered_map<std::int32_t, const ClassLayout*> metadata_;
    std::unordered_map<std::int32_t, Obj> objects_;
    size_t produced_ = 0;
};

}  // namespace

bool readSaveFile(std::string_view bytes, SavedData& out, std::string& error) {
    return Reader(bytes).read(out, error);
}

}  // namespace sl
