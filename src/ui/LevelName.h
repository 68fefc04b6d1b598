// The level's title: shown only when the level is entered from its beginning, coloured in one
// colour whose alpha its animation drives.
#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class LineRenderer;
class Text;
class TextMesh;

class LevelName : public Component {
public:
    Color color = Color::white();
    std::vector<Ref<TextMesh>> texts;
    std::vector<Ref<Text>> UITexts;  // the title drawn on the interface
    std::vector<Ref<LineRenderer>> lines;
    bool updateAlpha = false;
    float alpha = 1;

    void TurnOff();

    void onFirstFrame() override;
    void onFrame() override;

private:
    void Recolour();
};

}  // namespace sl
