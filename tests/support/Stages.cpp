/*
 * Plays the Stages level by scripted taps and reads the outcome back as JSON. Construction starts
 * recording events, loads the level and waits until the characters stand still. After that send(),
 * undo() and restart() only build script lines, and run() parses them and plays them on the
 * headless runner. Lookups such as character() and buttonState() take a new state probe on each
 * call, so they answer for the world as it is at that moment, while events() filters what the
 * listener has gathered.
 */
#include "support/Stages.h"

#include <gtest/gtest.h>

#include "app/Drivers.h"
#include "app/Script.h"
#include "app/StateProbe.h"
#include "platform/SceneManager.h"

namespace sl::test {

namespace {
// Where each tile of the level is, for taps.
std::string at(const std::string& tile) {
    static const struct {
        const char* name;
        const char* at;
    } tiles[] = {{"s1", "0 0 0"},   {"s2", "1 0 0"}, {"s3", "2 0 0"},    {"a1", "0 0 1"},
                 {"a2", "1 0 1"},   {"a3", "2 0 1"}, {"pull", "-1 0 1"}, {"beam", "3 0 1"},
                 {"side", "4 0 1"}, {"b1", "0 0 2"}, {"b2", "1 0 2"},    {"b3", "2 0 2"},
                 {"r1", "0 0 3"},   {"r2", "1 0 3"}, {"r3", "2 0 3"},    {"c1", "0 0 4"},
                 {"c2", "1 0 4"},   {"c3", "2 0 4"}, {"q1", "0 0 5"},    {"q2", "1 0 5"},
                 {"q3", "2 0 5"},   {"e1", "0 0 6"}, {"e2", "1 0 6"},    {"e3", "2 0 6"},
                 {"d1", "0 0 7"},   {"d2", "1 0 7"}, {"d3", "2 0 7"}};
    for (const auto& t : tiles)
        if (tile == t.name) return t.at;
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller still gets a
    // well-formed position, that of s1.
    ADD_FAILURE() << "no tile " << tile;
    return "0 0 0";
}
}  // namespace

Stages::Stages(int checkpoint) {
    // Listening starts before the load, so events raised while the level loads are kept too.
    world().events().addListener([this](const nlohmann::ordered_json& e) { events_.push_back(e); });
    world().launch().checkpoint = checkpoint;
    const std::string error = world().scenes().loadNow("Stages");
    EXPECT_EQ(error, "");
    runner_ = std::make_unique<HeadlessRunner>(world(), 1.0f / 60.0f);
    addGameScriptCommands(*runner_);
    // The characters settle and taps open after half a second.
    run({"wait 1", "wait-still 10"});
}

void Stages::run(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines)
        text += l + "\n";
    const std::string error = runner_->run(parseScript(text));
    // An ASSERT leaves only this function: after a failed script the calling test goes on with its
    // next statement.
    ASSERT_EQ(error, "") << log();
    ASSERT_FALSE(runner_->timedOut()) << "a wait-still ran out\n" << log();
}

void Stages::send(int n, const std::string& tile) {
    // The character is tapped only when another one is selected, so a second send() in a row for
    // the same one just taps the tile.
    if (probe()["selected"] != n) run({"tap-character " + std::to_string(n), "wait 0.5"});
    run({"tap-tile " + at(tile), "wait-still 20"});
}

void Stages::undo() {
    run({"tap-object PocketButton", "wait 0.3", "tap-object UndoButton", "frames 2",
         "tap-object MenuCloseButton", "wait 0.3"});
}

void Stages::restart(bool fromStart) {
    run({"tap-object PocketButton", "wait 0.3",
         fromStart ? "tap-object RestartLevelButton" : "tap-object RestartStageButton", "wait 1.5",
         "wait-still 10"});
}

nlohmann::ordered_json Stages::probe() {
    return stateProbe(world());
}

nlohmann::ordered_json Stages::character(int n) {
    const nlohmann::ordered_json p = probe();
    for (const auto& c : p["characters"])
        if (c["number"] == n) return c;
    ADD_FAILURE() << "no character " << n;
    return nullptr;
}

std::string Stages::buttonState(const std::string& name) {
    const nlohmann::ordered_json p = probe();
    for (const auto& b : p["buttons"])
        if (b["name"] == name) return b["state"];
    ADD_FAILURE() << "no button " << name;
    return "";
}

std::string Stages::checkpointState(const std::string& name) {
    const nlohmann::ordered_json p = probe();
    for (const auto& c : p["checkpoints"])
        if (c["name"] == name) return c["state"];
    ADD_FAILURE() << "no checkpoint " << name;
    return "";
}

std::vector<nlohmann::ordered_json> Stages::events(const std::string& kind) const {
    std::vector<nlohmann::ordered_json> out;
    // An event without a kind is read as having an empty one, so it is passed over instead of
    // throwing.
    for (const auto& e : events_)
        if (e.value("kind", "") == kind) out.push_back(e);
    return out;
}

}  // namespace sl::test
