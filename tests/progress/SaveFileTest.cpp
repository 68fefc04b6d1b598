/*
 * Checks the save file reader, the writer and the text dump against each other and against a
 * stored sample, a binary stream with its dump. Good input is compared as a parsed graph, as dump
 * text or byte for byte, while bad input goes through refusal(), which also demands an untouched
 * output and a one-line reason. The streams are the sample itself, edits of it made with
 * replaced(), and streams put together record by record with StreamBuilder. referenceGraph() is
 * the value that several differently laid out streams must all read to. The tests share no state,
 * so they can run in any order.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "StreamBuilder.h"
#include "platform/Files.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"
#include "platform/storage/SaveDump.h"
#include "support/TestWorld.h"

namespace sl::test {
namespace {

// A file that cannot be read is recorded as a failure with its name, but the test goes on with
// whatever bytes hold, so later comparisons are likely to fail as well.
std::string fixture(const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(files::readFile(fixturesDir() + "/progress/" + name, bytes)) << name;
    return bytes;
}

std::string sampleBytes() {
    return fixture("c_two_worlds_mixed.dat");
}

// Replaces only the first match unless `all` is set, so a pattern must be long enough that its
// first match is the intended place.
std::string replaced(std::string s, const std::string& from, const std::string& to,
                     bool all = false) {
    size_t at = s.find(from);
    // Without this check a stale pattern would leave the stream as it was, and the case would test
    // the unedited sample.
    EXPECT_NE(at, std::string::npos) << "pattern not in the stream";
    while (at != std::string::npos) {
        s.replace(at, from.size(), to);
        if (!all) break;
        // Continues behind the inserted text, so a replacement that contains the pattern is not
        // replaced again.
        at = s.find(from, at + to.size());
    }
    return s;
}

// Four bytes, lowest first: 424 is 0x1a8 and becomes a8 01 00 00. Patterns built with it may hold
// zero bytes, which is why they are strings with a length.
std::string le(std::int32_t v) {
    return StreamBuilder().i32(v).bytes;
}

// Two worlds: the first with a finished level (two flags) and an open one (null flags), the
// second empty.
SavedData referenceGraph() {
    SavedData d;
    d.LastLevelOpened = 2;
    d.LastWorldOpened = 1;
    // The list holds optionals. Assigning a SavedWorldData makes both entries present, so the
    // second world is empty rather than null and the arrow below is valid.
    d.WorldList.assign(2, SavedWorldData{});
    d.WorldList[0]->LevelList.push_back(SavedLevelData{true, 2, std::vector<bool>{true, false}});
    // Flags that are null differ from flags that are present with length zero; equality tells them
    // apart, so readers and writers must keep the difference.
    d.WorldList[0]->LevelList.push_back(SavedLevelData{false, 0, std::nullopt});
    return d;
}

// For streams that must be accepted. The reader's reason becomes the failure message, and the
// graph is returned even after a failure.
SavedData read(const std::string& bytes) {
    SavedData d;
    std::string error;
    EXPECT_TRUE(readSaveFile(bytes, d, error)) << error;
    return d;
}

// For streams that must be refused. Returns the reason so that the caller can look for the
// expected words in it.
std::string refusal(const std::string& bytes) {
    // The output starts filled, not empty: a reader that clears it or stores part of a graph
    // before it finds the fault is caught by the comparison below.
    SavedData d = referenceGraph();
    std::string error;
    EXPECT_FALSE(readSaveFile(bytes, d, error));
    EXPECT_EQ(d, referenceGraph()) << "a refused stream must leave the output untouched";
    EXPECT_FALSE(error.empty());
    // The reason has to fit on one line of a log.
    EXPECT_EQ(error.find('\n'), std::string::npos);
    return error;
}

TEST(SaveFile, SampleReadsToItsDump) {
    EXPECT_EQ(dumpSave(read(sampleBytes())), fixture("c_two_worlds_mixed.txt"));
}

// Goes the opposite way to the test above: dump to graph to bytes. Ids, record order and array
// capacities must match too, not just the graph, since any of them changes the bytes.
TEST(SaveFile, WriterReproducesTheSampleByteForByte) {
    SavedData parsed;
    std::string error;
    ASSERT_TRUE(parseSaveDump(fixture("c_two_worlds_mixed.txt"), parsed, error)) << error;
    const std::string written = writeSaveFile(parsed);
    // The sizes are compared apart because the check below reports only true or false; comparing
    // with EXPECT_EQ there would print two binary strings.
    EXPECT_EQ(written.size(), sampleBytes().size());
    EXPECT_TRUE(written == sampleBytes());
}

// Varies the levels by index so that neighbours differ. Level 0 is complete with checkpoint -1 and
// an empty flag array; level 7 is not complete, has checkpoint 7 % 5 - 1 = 1 and 7 % 4 = 3 flags,
// all false.
SavedData manyLevels(int worlds, int levels) {
    SavedData d;
    d.LastWorldOpened = worlds;
    d.LastLevelOpened = levels;
    for (int w = 0; w < worlds; ++w) {
        // emplace_back() adds a null entry and emplace() fills it, so the world is present before
        // its levels are added.
        SavedWorldData& world = d.WorldList.emplace_back().emplace();
        for (int l = 0; l < levels; ++l)
            world.LevelList.push_back(SavedLevelData{
                l % 3 == 0, l % 5 - 1, std::vector<bool>(static_cast<size_t>(l % 4), l % 2 == 0)});
    }
    return d;
}

// Sends each graph through two independent round trips, one through the binary stream and one
// through the dump, so a fault in one form cannot hide behind the other.
TEST(SaveFile, WrittenFilesReadBackUnchanged) {
    SavedData nullFlags = referenceGraph();
    SavedData nullEntries = manyLevels(3, 6);
    // Nulls inside the used part of a list count as entries and must come back at the same index:
    // a whole world in the middle, then in the last world the first level alone and the last two
    // as a run.
    nullEntries.WorldList[1].reset();
    nullEntries.WorldList[2]->LevelList[0].reset();
    nullEntries.WorldList[2]->LevelList[4].reset();
    nullEntries.WorldList[2]->LevelList[5].reset();
    SavedData emptyLists;
    emptyLists.WorldList.assign(3, SavedWorldData{});
    const struct {
        const char* name;
        SavedData graph;
    } cases[] = {
        {"no worlds", SavedData{}},
        {"worlds without levels share one empty array", emptyLists},
        {"null and empty flag arrays", nullFlags},
        {"five worlds of forty levels", manyLevels(5, 40)},
        {"a list with 212 empty slots", manyLevels(1, 300)},
        {"null world and level entries", nullEntries},
        {"a list with 424 empty slots", manyLevels(1, 600)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = writeSaveFile(c.graph);
        EXPECT_EQ(read(bytes), c.graph);
        SavedData parsed;
        std::string error;
        EXPECT_TRUE(parseSaveDump(dumpSave(c.graph), parsed, error)) << error;
        EXPECT_EQ(parsed, c.graph);
    }
}

TEST(SaveFile, EmptySlotRunsUseTheShortAndTheLongNullRecord) {
    // 300 levels: capacity 512, a run of 212 in one byte; 600: capacity 1024, a run of 424.
    EXPECT_NE(writeSaveFile(manyLevels(1, 300)).find(std::string("\x0d\xd4", 2)),
              std::string::npos);
    // Record 0x0d holds its count in one byte, so it ends at 255. A run of 424 needs record 0x0e
    // with its four-byte count.
    EXPECT_NE(writeSaveFile(manyLevels(1, 600)).find("\x0e" + le(424)), std::string::npos);
}

// Three worlds have three separate lists, but the empty item array behind them may be written only
// once.
TEST(SaveFile, EmptyLevelListsShareOneItemArray) {
    SavedData d;
    d.WorldList.assign(3, SavedWorldData{});
    const std::string bytes = writeSaveFile(d);
    // The tail of an array record from just behind its id, so the id does not matter: kind 0, rank
    // 1, length 0, element kind 4, then the class name with its length 0x0e = 14. The explicit
    // length 1 keeps the zero byte, which a plain C string would lose.
    const std::string emptyLevelArray =
        std::string("\x00", 1) + le(1) + le(0) + "\x04\x0e" + "SavedLevelData";
    size_t count = 0;
    for (size_t at = bytes.find(emptyLevelArray); at != std::string::npos;
         at = bytes.find(emptyLevelArray, at + 1))
        ++count;
    EXPECT_EQ(count, 1u);
}

// Depth first, every record inline where it is first used, ids of any sign, one null record
// per empty slot, a forward reference to a list written after the root.
std::string inlineLayout() {
    // The order of calls is the order of bytes: the values of each record follow its header at
    // once, and a nested record stands in the place of the member or slot it fills.
    StreamBuilder s;
    const std::string W = "SavedWorldData", L = "SavedLevelData";
    s.header(100).lib(50).savedData(100, 50);
    // A negative id is as good as any other; this list is the root's WorldList member, written in
    // place.
    s.list(-7, W, 50);
    // Three slots for two worlds; the third is filled by the single null before the world list's
    // _size.
    s.items(8, W, 3, 50);
    s.world(300, 50).list(301, L, 50).items(302, L, 4, 50);
    s.level(400, 50).u8(1).i32(2).flags(401, {true, false});
    // Takes its member names and types from level 400, so just the values follow: not complete,
    // checkpoint 0, null flags.
    s.classWithId(402, 400).u8(0).i32(0).null();
    // Slots three and four of the level array, one null record each instead of one run for both.
    s.null().null();
    s.i32(2).i32(5);  // the level list's _size and _version
    // The second world, whose list 310 is not defined until after the root's last member. The
    // reader can resolve references only once it has seen the whole stream.
    s.classWithId(303, 300).ref(310);
    s.null();
    s.i32(2).i32(2);  // the world list's _size and _version
    s.i32(2).i32(1);  // LastLevelOpened, LastWorldOpened
    // The list is a class-with-id too, taking its layout from list 301; its items follow in yet
    // another record.
    s.classWithId(310, 301).ref(311).i32(0).i32(0);
    s.items(311, L, 0, 50);
    return s.end().bytes;
}

// Class records without member types (values carry their own), members in another order,
// objects defined before they are referenced, flags as a general array with a lower bound.
// With `bonus`, the level class has a member the game does not know, valued by a typed Double.
std::string untypedLayout(bool bonus = false) {
    StreamBuilder s;
    const std::string W = "SavedWorldData", L = "SavedLevelData";
    // A typed primitive record: 08 marks the record, 06 the Double, and eight bytes of any value
    // follow. A reader that ignores the member still has to skip all ten bytes.
    const std::string aDouble = std::string("\x08\x06", 2) + std::string(8, '\x01');
    s.header(1).lib(2);
    // The flags as a general array: id 20, kind 3 with a lower bound, rank 1, length 2, lower
    // bound 0, element type Boolean, then the values true and false.
    s.u8(7).i32(20).u8(3).i32(1).i32(2).i32(0).u8(0).u8(1).u8(1).u8(0);
    // Record 3 lists names but no types, so the reader must match values to members by name and
    // take each type from the value itself.
    s.u8(3).i32(30).text(L).i32(bonus ? 4 : 3).text("collectablesFound").text("complete");
    if (bonus) s.text("bonus");
    // The values follow in the order of the names: flags by reference to array 20, complete as a
    // typed Boolean, then the bonus if present, and the checkpoint last.
    s.text("checkpointReached").i32(2).ref(20).typedBool(true);
    if (bonus) s.bytes += aDouble;
    s.typedInt(2);
    s.classWithId(31, 30).null().typedBool(false);
    // Level 31 reuses the layout of level 30, so the unknown member has to be supplied here as
    // well.
    if (bonus) s.bytes += aDouble;
    s.typedInt(0);
    s.items(40, L, 2, 2).ref(30).ref(31);
    // Record 2 is used for the generic list and carries no library id, unlike record 3.
    s.u8(2).i32(41).text(StreamBuilder::listName(L)).i32(3);
    s.text("_size").text("_items").text("_version").typedInt(2).ref(40).typedInt(9);
    s.u8(3).i32(50).text(W).i32(1).text("LevelList").i32(2).ref(41);
    s.classWithId(51, 50).ref(60);
    // The empty list of the second world keeps the order of list 41: _size, _items, _version.
    s.classWithId(60, 41).typedInt(0).ref(61).typedInt(0);
    // A library may be declared in mid-stream, as long as it comes before the first record that
    // uses it; the array refers to 3 while the classes above refer to 2.
    s.lib(3).items(61, L, 0, 3);
    s.items(70, W, 2, 2).ref(50).ref(51);
    s.u8(2).i32(71).text(StreamBuilder::listName(W)).i32(3);
    // This list names _items first where the level list named _size first, so a fixed member order
    // for lists would misread one of them.
    s.text("_items").text("_size").text("_version").ref(70).typedInt(2).typedInt(2);
    // The root comes last, although the header named its id 1 at the very start.
    s.u8(3).i32(1).text("SavedData").i32(3).text("LastWorldOpened").text("WorldList");
    s.text("LastLevelOpened").i32(2).typedInt(1).ref(71).typedInt(2);
    return s.end().bytes;
}

TEST(SaveFile, OtherLegalLayoutsOfTheGraphAreRead) {
    EXPECT_EQ(read(writeSaveFile(referenceGraph())), referenceGraph());
    EXPECT_EQ(read(inlineLayout()), referenceGraph());
    EXPECT_EQ(read(untypedLayout()), referenceGraph());
}

// Tries each proper prefix, from the empty string to one byte short. The longest prefix of the
// inline layout has its whole graph and lacks just the end record, and is refused all the same.
TEST(SaveFile, EveryTruncationIsRefused) {
    const std::string sample = sampleBytes();
    for (size_t n = 0; n < sample.size(); ++n) {
        SCOPED_TRACE(n);
        refusal(sample.substr(0, n));
    }
    const std::string other = inlineLayout();
    for (size_t n = 0; n < other.size(); ++n) {
        SCOPED_TRACE(n);
        refusal(other.substr(0, n));
    }
}

TEST(SaveFile, GarbageIsRefused) {
    refusal("");
    refusal("not a save file");
    refusal(fixture("c_two_worlds_mixed.txt"));
    // A fixed seed gives the same noise in each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i) {
        std::string noise(static_cast<size_t>(1 + random() % 400), '\0');
        for (char& c : noise)
            c = static_cast<char>(random());
        // Every second round puts a valid 17-byte header in front, so the noise reaches the record
        // parser instead of failing at the header. The explicit length keeps the zero bytes.
        if (i % 2)
            noise = std::string(
                        "\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00"
                        "\x00\x00\x00\x00",
                        17) +
                    noise;
        refusal(noise);
    }
}

// Every stream has a fault that must be named in the reason; a refusal for some other cause does
// not pass.
TEST(SaveFile, BrokenGraphsAreRefusedWithTheirReason) {
    // Most edits keep the length, so text prefixes stay valid: SavedLevelDatX still has 14
    // characters. For the duplicate id, the record with id 6 and the layout of object 5 is given
    // id 5, which is taken already.
    const std::string sample = sampleBytes();
    const std::string W = "SavedWorldData", L = "SavedLevelData";
    // `reason` is a part of the expected message, not all of it. The counts of 0x7fffffff must be
    // held against the bytes that are left before memory is set aside for them.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"root is a world", replaced(sample, "\x00" + le(1), "\x00" + le(5)), "root"},
        {"root is not defined", replaced(sample, "\x00" + le(1), "\x00" + le(99)), "dangling"},
        {"dangling flag array", replaced(sample, "\x09" + le(31), "\x09" + le(127)), "dangling"},
        {"dangling world", replaced(sample, "\x09" + le(6), "\x09" + le(200)), "dangling"},
        {"unknown class", replaced(sample, "\x0eSavedLevelData\x03", "\x0eSavedLevelDatX\x03"),
         "not part of a save file"},
        {"unknown list element", replaced(sample, "SavedLevelData", "SavedLevelDatX", true),
         "wrong type"},
        {"wrong member type",
         replaced(sample, std::string("\x00\x00\x07\x01\x08\x01", 6),
                  std::string("\x00\x00\x07\x01\x08\x08", 6)),
         "wrong type"},
        {"_size beyond _items", replaced(sample, "\x09" + le(4) + le(2), "\x09" + le(4) + le(5)),
         "_size"},
        {"duplicate id", replaced(sample, "\x01" + le(6) + le(5), "\x01" + le(5) + le(5)), "twice"},
        {"a Boolean of 2",
         replaced(sample, "\x01" + le(3) + "\x09" + le(31), "\x02" + le(3) + "\x09" + le(31)),
         "Boolean"},
        {"a text record", replaced(sample, "\x09" + le(31), "\x06" + le(31) + std::string(1, '\0')),
         "text"},
        {"version 2", replaced(sample, le(-1) + le(1), le(-1) + le(2)), "version"},
        {"null world list",
         StreamBuilder().header(1).lib(2).savedData(1, 2).null().i32(1).i32(1).end().bytes,
         "null the world list"},
        {"missing _items",
         StreamBuilder()
             .header(1)
             .lib(2)
             .savedData(1, 2)
             .ref(3)
             .i32(1)
             .i32(1)
             .list(3, W, 2)
             .null()
             .i32(0)
             .i32(0)
             .end()
             .bytes,
         "_items"},
        {"_items of the wrong class",
         StreamBuilder()
             .header(1)
             .lib(2)
             .savedData(1, 2)
             .ref(3)
             .i32(1)
             .i32(1)
             .list(3, W, 2)
             .ref(4)
             .i32(0)
             .i32(0)
             .items(4, L, 0, 2)
             .end()
             .bytes,
         "is not an array of SavedWorldData"},
        {"class-with-id before its class",
         StreamBuilder().header(1).lib(2).classWithId(1, 9).ref(3).i32(1).i32(1).end().bytes,
         "not known"},
        {"undeclared library",
         StreamBuilder().header(1).lib(2).savedData(1, 3).ref(3).i32(1).i32(1).end().bytes,
         "library"},
        {"member count beyond the file",
         StreamBuilder().header(1).lib(2).u8(5).i32(1).text("SavedData").i32(0x7fffffff).bytes,
         "larger than the rest"},
        {"flag array beyond the file",
         StreamBuilder().header(1).lib(2).u8(15).i32(4).i32(0x7fffffff).u8(1).bytes, "truncated"},
        {"run of nulls past its array",
         StreamBuilder().header(1).lib(2).items(4, W, 2, 2).nulls256(3).end().bytes, "past"},
        {"empty run of nulls",
         StreamBuilder().header(1).lib(2).items(4, W, 2, 2).nulls256(0).end().bytes, "empty run"},
        {"a remote call", StreamBuilder().header(1).u8(21).bytes, "remote call"},
        {"a two-dimensional array",
         StreamBuilder().header(1).lib(2).u8(7).i32(4).u8(2).i32(2).i32(1).i32(1).end().bytes,
         "single-dimensional"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = refusal(c.bytes);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// The sample's dump with one column of every level line replaced.
std::string sampleDumpWith(size_t column, const std::string& value) {
    // Takes the dump apart into words and joins them with single spaces and a line end, the only
    // spacing the dump parser accepts.
    std::string out;
    std::istringstream in(fixture("c_two_worlds_mixed.txt"));
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> words;
        std::istringstream w(line);
        for (std::string word; w >> word;)
            words.push_back(word);
        // Only level lines have five words: world, level, complete, checkpoint, flags. Column 3 is
        // therefore the checkpoint and column 4 the flags; the lines for the last opened level and
        // for worlds have three words and stay as they are.
        if (words.size() == 5) words[column] = value;
        for (size_t i = 0; i < words.size(); ++i)
            out += (i ? " " : "") + words[i];
        out += "\n";
    }
    return out;
}

// A level class with two members the game does not know, a text and an Int64, between ours.
std::string levelWithUnknownMembers() {
    StreamBuilder s;
    const std::string W = "SavedWorldData", L = "SavedLevelData";
    s.header(1).lib(2).savedData(1, 2).ref(3).i32(1).i32(1);
    s.list(3, W, 2).ref(4).i32(1).i32(1).items(4, W, 1, 2).ref(5);
    s.world(5, 2).ref(6).list(6, L, 2).ref(7).i32(1).i32(1).items(7, L, 1, 2).ref(8);
    // Five members in this order: a Boolean, a text, an Int32, an Int64 and a Boolean array.
    s.u8(5).i32(8).text(L).i32(5).text("complete").text("label").text("checkpointReached");
    s.text("score").text("collectablesFound");
    // First the five kinds in member order, then details for those that need them: Boolean, Int32,
    // Int64, Boolean. The text needs none, so four details follow five kinds; pairing them by
    // position would shift the types.
    s.u8(0).u8(1).u8(0).u8(0).u8(7).u8(1).u8(8).u8(9).u8(1).i32(2);
    // The Int64 is written as two four-byte halves. If the reader skipped too little of it or of
    // the text, the checkpoint 3 or the flag reference would be read from the wrong bytes.
    s.u8(1).u8(6).i32(9).text("meadow").i32(3).i32(0x01020304).i32(0x05060708).ref(10);
    s.flags(10, {true});
    return s.end().bytes;
}

// Marks the border to the refused graphs: a root without a WorldList member reads as no worlds,
// while a WorldList that is present but null is refused.
TEST(SaveFile, FilesTheFormatterReadsAreReadAsItReadsThem) {
    const std::string sample = sampleBytes();
    const std::string dump = fixture("c_two_worlds_mixed.txt");
    const struct {
        const char* name;
        std::string bytes;
        std::string dump;
    } cases[] = {
        {"bytes after the message end", sample + "\x0b\xff garbage", dump},
        // A null entry among the first _size is a missing entry.
        {"a null world inside _size",
         replaced(sample, "\x09" + le(4) + le(2), "\x09" + le(4) + le(3)), dump + "world 2 null\n"},
        // A member the game does not know is ignored; one it lacks takes its default.
        {"checkpointReached renamed", replaced(sample, "checkpointReached", "checkpointReachex"),
         sampleDumpWith(3, "0")},
        {"collectablesFound renamed", replaced(sample, "collectablesFound", "collectablesFounX"),
         sampleDumpWith(4, "-")},
        {"WorldList renamed", replaced(sample, "\x09WorldList", "\x09WorldLisX"), "last 1 4\n"},
        {"a text and an Int64 among the members", levelWithUnknownMembers(),
         "last 1 1\nworld 0 1\n0 0 1 3 1\n"},
        {"a typed Double among untyped members", untypedLayout(true), dumpSave(referenceGraph())},
    };
    // Compares dumps, so a failure shows readable text with the differing line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dumpSave(read(c.bytes)), c.dump);
    }
}

TEST(SaveFile, AHugeSparseItemArrayCostsNothing) {
    // Its length is legal; null slots are never stored.
    const std::string bytes = StreamBuilder()
                                  .header(1)
                                  .lib(2)
                                  .savedData(1, 2)
                                  .ref(3)
                                  .i32(1)
                                  .i32(1)
                                  .list(3, "SavedWorldData", 2)
                                  .ref(4)
                                  .i32(0)
                                  .i32(0)
                                  .items(4, "SavedWorldData", 0x7fffffff, 2)
                                  .nulls(0x7fffffff)
                                  .end()
                                  .bytes;
    // One null record fills all 2147483647 slots and _size is 0, so no worlds result. The same
    // length is refused for a flag array, where each element must take a byte of the file.
    SavedData d = read(bytes);
    EXPECT_TRUE(d.WorldList.empty());
}

TEST(SaveFile, SharedObjectsCannotMultiplyTheGraph) {
    // 200 slots all pointing at one world whose list points 200 times at one level.
    StreamBuilder s;
    s.header(1).lib(2).savedData(1, 2).ref(3).i32(1).i32(1);
    s.list(3, "SavedWorldData", 2).ref(4).i32(200).i32(0);
    s.items(4, "SavedWorldData", 200, 2);
    for (int i = 0; i < 200; ++i)
        s.ref(5);
    // World 5 and its list are written once, after the array that refers to it 200 times.
    s.world(5, 2).ref(6).list(6, "SavedLevelData", 2).ref(7).i32(200).i32(0);
    s.items(7, "SavedLevelData", 200, 2);
    for (int i = 0; i < 200; ++i)
        s.ref(8);
    s.level(8, 2).u8(1).i32(1).null();
    // Copied out, the graph would hold 200 * 200 = 40,000 levels from 400 references of five bytes
    // each. Growth of this kind must be refused before the copies are made.
    const std::string error = refusal(s.end().bytes);
    EXPECT_NE(error.find("repeats"), std::string::npos) << error;
}

// The dump has one accepted spelling for a number: a plus sign, a leading zero, minus zero and
// 2147483648, one above the Int32 range, are all refused. World and level numbers must count up
// from 0 without gaps.
TEST(SaveDump, MalformedDumpsAreRefusedWithTheirLine) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "line end"},
        {"last 1 1", "line end"},
        {"last 1\n", "line 1"},
        {"last 1 1\nworld 1 0\n", "line 2"},
        {"last 1 1\nworld 0 2\n0 0 1 0 -\n", "fewer level lines"},
        {"last 1 1\nworld 0 1\n0 0 2 0 -\n", "line 3"},
        {"last 1 1\nworld 0 1\n0 0 1 0 012\n", "flags"},
        {"last 1 1\nworld 0 1\n0 1 1 0 -\n", "line 3"},
        {"last +1 1\n", "line 1"},
        {"last 01 1\n", "line 1"},
        {"last -0 1\n", "line 1"},
        {"last 2147483648 1\n", "line 1"},
        {"last 1  1\n", "line 1"},
        {"last 1 1\r\n", "line 1"},
        {"last 1 1\n\n", "line 2"},
    };
    // Where the expected reason is a line number it counts from 1, and an empty line counts too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SavedData d;
        std::string error;
        EXPECT_FALSE(parseSaveDump(c.text, d, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace sl::test
