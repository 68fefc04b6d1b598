// The sound bank: the shipped one is sound and complete; faulty ones are refused by place.
#include <gtest/gtest.h>

#include "platform/Content.h"
#include "platform/Files.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "support/TestWorld.h"

namespace sl {
namespace {

using Json = nlohmann::json;

// Reads and parses the bank in the test content folder, handing failure back through error. An
// unreadable file gives an empty bank and a fixed text; a refused one gives the reader's own
// message. Callers assert that error is empty before they look at the bank, since otherwise its
// contents mean nothing. Malformed JSON takes neither way out: Json::parse throws, and the test
// fails on the exception.
SoundBank shippedBank(std::string& error) {
    std::string text;
    SoundBank bank;
    if (!files::readFile(test::contentDir() + "/audio/bank.json", text)) {
        error = "cannot read the bank";
        return bank;
    }
    ReadError fault;
    SoundBank::read(Json::parse(text), "bank.json", bank, fault);
    error = fault.message();
    return bank;
}

// The paths are matched as whole strings, spaces and capitals included, so renaming an event in
// the bank fails here until this list follows.
TEST(SoundBank, ShippedBankHasEveryEventTheGameNamesAndTheThreeBuses) {
    std::string error;
    const SoundBank bank = shippedBank(error);
    ASSERT_EQ(error, "");
    for (const char* path : {"event:/SFX/InGame/Tap", "event:/SFX/InGame/Path Fail",
                             "event:/SFX/InGame/Character Selected", "event:/SFX/InGame/Pad Open",
                             "event:/SFX/InGame/Stone Rotate", "event:/SFX/UI/Level Selected",
                             "event:/SFX/UI/Level Swipe Release", "event:/Music/World1_4"})
        EXPECT_NE(bank.event(path), nullptr) << path;
    // busIndex gives a position in the bank's buses, and 0 is a valid one, so the check is for not
    // negative rather than for non-zero.
    for (const char* path : {"bus:/Master", "bus:/Master/SFX", "bus:/Master/Music"})
        EXPECT_GE(bank.busIndex(path), 0) << path;
    // Each pointer is asserted before the next line goes through it, so a missing event or
    // parameter fails the test instead of crashing the whole run.
    const SoundBank::Event* pad = bank.event("event:/SFX/InGame/Pad Open");
    ASSERT_NE(pad, nullptr);
    ASSERT_NE(pad->param("Pitch"), nullptr);
    EXPECT_EQ(pad->param("Pitch")->effect, SoundBank::Effect::Pitch);
}

// Goes through all the events of the bank instead of a fixed list, so a newly added song is held
// to the same five parameters and the same bus without a change here.
TEST(SoundBank, EverySongHasTheParametersTheAudioManagerSteers) {
    std::string error;
    const SoundBank bank = shippedBank(error);
    ASSERT_EQ(error, "");
    int songs = 0;
    for (const auto& [path, e] : bank.events) {
        // rfind with position 0 can match only at the very start, which makes it a prefix test:
        // event:/Music/World1_4 is counted, while event:/SFX/InGame/Tap is skipped.
        if (path.rfind("event:/Music/World", 0) != 0) continue;
        ++songs;
        for (const char* p : {"Layer", "Solve", "Ending", "Env", "Env_Rotate"})
            EXPECT_NE(e.param(p), nullptr) << path << " " << p;
        // An event keeps its bus as an index, not as a path, so the expected path is turned into
        // an index before comparing.
        EXPECT_EQ(e.bus, bank.busIndex("bus:/Master/Music")) << path;
    }
    // Without this lower bound the test would pass with nothing checked if no path matched the
    // prefix.
    EXPECT_GE(songs, 5);
}

// Takes the names from the bank and looks for one .wav file for each. Only the file's existence is
// checked, not that it can be decoded.
TEST(SoundBank, EverySoundOfTheBankWasGenerated) {
    std::string error;
    const SoundBank bank = shippedBank(error);
    ASSERT_EQ(error, "");
    // The world is here only to tell which folder the audio system reads sounds from, so the test
    // looks where playback would look.
    test::TestWorld tw;
    const std::string folder = tw->system<AudioSystem>().soundFolder();
    for (const std::string& name : bank.soundNames())
        EXPECT_TRUE(files::exists(folder + "/" + name + ".wav")) << name;
}

// Plays one event through the real audio system and expects the entire log to stay empty, so a
// complaint from another system during these steps fails it too.
TEST(SoundBank, ShippedBankLoadsInAWorldWithoutComplaint) {
    test::TestWorld tw;
    AudioSystem& audio = tw->system<AudioSystem>();
    EventInstance e = audio.createInstance("event:/SFX/InGame/Tap");
    e.start();
    e.release();
    tw.step(30);
    EXPECT_EQ(tw.logText(), "");
}

// Each case pairs a bank holding one fault with the start of the message it must give. The
// messages name the place as a path from the top: map keys in quoted brackets, list entries by
// index and fixed fields after a dot, as in events["event:/A"].layers[0].when.Layer.
TEST(SoundBank, FaultyBanksAreRefusedWithThePlaceOfTheFault) {
    const char* buses = R"("buses": {"bus:/Master": {}, "bus:/Master/SFX": {}})";
    // A std::string copy is needed because the cases below begin with "{" + b, and two plain
    // character pointers cannot be added.
    const std::string b = buses;
    // Cases about events include the valid buses from above, so that the reader gets past the
    // buses and the event is the only thing left to refuse.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"events": {}})", "(top): missing \"buses\""},
        {R"({"buses": {"bus:/Master/SFX": {}}})",
         "buses[\"bus:/Master/SFX\"]: its parent bus bus:/Master is not in the bank"},
        {R"({"buses": {"Master": {}}})", "buses[\"Master\"]: a bus path begins with \"bus:/\""},
        {R"({"buses": {"bus:/Master": {"volume": "loud"}}})",
         "buses[\"bus:/Master\"].volume: expected a number, got \"loud\""},
        {"{" + b + R"(, "events": {"SFX/Tap": {}}})",
         "events[\"SFX/Tap\"]: an event path begins with \"event:/\""},
        {"{" + b + R"(, "events": {"event:/A": {"layers": []}}})",
         "events[\"event:/A\"]: missing \"bus\""},
        {"{" + b + R"(, "events": {"event:/A": {"bus": "bus:/Other", "layers": []}}})",
         "events[\"event:/A\"].bus: no bus \"bus:/Other\" in the bank"},
        {"{" + b +
             R"(, "events": {"event:/A": {"bus": "bus:/Master", "layers": [{"loop": true}]}}})",
         "events[\"event:/A\"].layers[0]: a layer has either \"sound\" or \"choose\""},
        {"{" + b +
             R"(, "events": {"event:/A": {"bus": "bus:/Master", "layers": [{"choose": []}]}}})",
         "events[\"event:/A\"].layers[0].choose: expected a non-empty list of sound names"},
        {"{" + b +
             R"(, "events": {"event:/A": {"bus": "bus:/Master", "layers": [{"sound": "x", "when": {"Layer": 1}}]}}})",
         "events[\"event:/A\"].layers[0].when.Layer: the event has no parameter Layer"},
        {"{" + b +
             R"(, "events": {"event:/A": {"bus": "bus:/Master", "parameters": {"P": {"effect": "wobble"}}, "layers": []}}})",
         "events[\"event:/A\"].parameters[\"P\"].effect: unknown effect \"wobble\""},
        {"{" + b +
             R"(, "events": {"event:/A": {"bus": "bus:/Master", "parameters": {"E": {"effect": "end"}}, "layers": []}}})",
         "events[\"event:/A\"].parameters[\"E\"]: missing \"sounds\" for this effect"},
        {"{" + b +
             R"(, "events": {"event:/A": {"bus": "bus:/Master", "layers": [{"sound": "x", "volumes": 1}]}}})",
         "events[\"event:/A\"].layers[0].volumes: unknown key"},
        {"{" + b + R"(, "events": {"event:/B": {"like": "event:/C"}}})",
         "events[\"event:/B\"].like: no event \"event:/C\" to copy"},
    };
    for (const auto& [text, message] : cases) {
        SoundBank bank;
        ReadError error;
        EXPECT_FALSE(SoundBank::read(Json::parse(text), "", bank, error)) << text;
        // Only the first message.size() characters are compared, so a message may go on after the
        // expected part, for example with a list of accepted values. A message that is too short
        // still fails, because substr then returns all of it and the two differ.
        EXPECT_EQ(error.message().substr(0, message.size()), message) << text;
    }
}

TEST(SoundBank, RefusedBankIsReportedAndEveryEventPlaysNothing) {
    const std::string dir = test::makeTempDir("sl-bank");
    files::makeDirectories(dir + "/audio");
    files::writeAtomically(dir + "/project.json", R"({"layers": {}, "scenes": []})");
    // The volume is a number but below the accepted range, a different refusal from the text
    // "loud" in the cases above.
    files::writeAtomically(dir + "/audio/bank.json",
                           R"({"buses": {"bus:/Master": {"volume": -1}}})");
    // The folder is filled before the world is built on it, so the bank is in place whenever the
    // audio system comes to read it.
    test::TestWorld tw(dir);
    // Creating and starting an instance must stay harmless with no usable bank: the game's calls
    // go through, and the log tells why nothing is heard.
    EventInstance e = tw->system<AudioSystem>().createInstance("event:/SFX/InGame/Tap");
    e.start();
    // The expected text stops at "number from", which leaves the limits of the range free to
    // change without touching this test.
    EXPECT_NE(tw.logText().find("Sound bank refused: " + dir +
                                "/audio/bank.json: buses[\"bus:/Master\"].volume: expected a "
                                "number from"),
              std::string::npos)
        << tw.logText();
    EXPECT_NE(tw.logText().find("Unknown audio event event:/SFX/InGame/Tap"), std::string::npos);
}

}  // namespace
}  // namespace sl
