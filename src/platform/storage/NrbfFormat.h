// Constants of the [MS-NRBF] binary stream shared by the save file's reader and writer: record
// kinds, member type kinds, primitive kinds and the names of the save records. Plain C++.
#pragma once

#include <cstdint>
#include <string>

namespace sl::nrbf {

enum class Record : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class Primitive : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class ArrayShape : std::uint8_t { Single = 0, SingleOffset = 3 };

inline constexpr const char* savedDataClass = "SavedData";
inline constexpr const char* savedWorldClass = "SavedWorldData";
inline constexpr const char* savedLevelClass = "SavedLevelData";
inline constexpr const char* gameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr const char* listPrefix = "System.Collections.Generic.List`1[[";

// The generic list's name as that formatter writes it, with the element's library.
inline std::string listClassName(const std::string& element) {
    return std::string(listPrefix) + element + ", " + gameLibrary + "]]";
}

}  // namespace sl::nrbf
