#include "level/LineKinds.h"

namespace sl {

const std::vector<LineKind>& lineKinds() {
    // The order is the order in which the scene gets what the lines make.
    static const std::vector<LineKind> kinds = {
        levelLines(),           // the first line: the level's name
        paletteLines(),         // its colours
        tileLines(),            // the tiles, by kind (TileKinds.h)
        buttonLines(),          // pads on tiles
        wallLines(),            // blockers (lines/Wall.cpp)
        propLines(),            // prefabs placed as they are (lines/Prop.cpp)
        breakableLines(),       // pots to smash (lines/Breakables.cpp)
        controlsLines(),        // what levers switch (lines/Controls.cpp)
        sliderLines(),          // moveables (lines/Moveables.cpp)
        spinnerLines(),         // turning tiles
        liftLines(),            // weighted pairs
        linkLines(),            // links they re-wire (lines/MoveableLinks.cpp)
        driveLines(),           // pads that send them
        eventLines(),           // multi-button events and their actions (lines/Events.cpp)
        actionLines(),          // what a fired event does, in order
        checkpointLines(),      // the stages, in order
        cameraLines(),          // the camera positions, in order
        messageLines(),         // the messages a stage shows
        doorLines(),            // the exit door
        pieceLines(),           // the stone pieces of the door's puzzle
        arrowLines(),           // boost chain arrows of messages (lines/Lessons.cpp)
        movementLessonLines(),  // the first level's lessons and stuck hints
        boostingLessonLines(), doubleBoostLessonLines(), breakablesLessonLines(), stuckHintLines(),
    };
    return kinds;
}

const LineKind* findLineKind(std::string_view key) {
    for (const LineKind& k : lineKinds())
        if (key == k.key) return &k;
    return nullptr;
}

std::string lineKindNames() {
    std::string out;
    for (const LineKind& k : lineKinds())
        out += (out.empty() ? "" : ", ") + std::string(k.key);
    return out;
}

nlohmann::json vecDoc(const Vec3& v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

nlohmann::json yawDoc(int turn) {
    return nlohmann::json::array({0, turn, 0});
}

}  // namespace sl
