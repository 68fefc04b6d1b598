// A checkpoint pad: its presses count the characters standing on the checkpoint's pads and open
// the rune above it.
#pragma once

#include "mechanisms/GroundButton.h"

namespace sl {

class Rune;

class GroundButtonCheckpoint : public GroundButton {
public:
    Ref<Rune> rune;  // the rune this pad opens

    void ButtonActivation(bool activate, bool reset) override;
};

}  // namespace sl
