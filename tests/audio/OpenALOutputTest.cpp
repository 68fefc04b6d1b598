// The device output without a sound device: it says so once and carries on in silence.
#ifdef SL_BACKEND_openal
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio/AudioTestKit.h"
#include "platform/backends/openal/OpenALAudioOutput.h"

namespace sl {
namespace {

TEST(OpenALOutput, WithoutADeviceTheGameRunsSilentAndSoundsStillFinish) {
    // No driver of that name: opening the default device fails as on a machine without sound.
    ::setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    test::AudioWorld w(R"({"buses": {"bus:/Master": {}},
        "events": {"event:/Tone": {"bus": "bus:/Master", "layers": [{"sound": "b880"}]}}})");
    useDeviceAudioOutput(w.tw.world());
    auto* out = dynamic_cast<OpenALAudioOutput*>(&w.audio().output());
    ASSERT_NE(out, nullptr);
    EXPECT_FALSE(out->hasDevice());
    EventInstance e = w.audio().createInstance("event:/Tone");
    e.start();
    e.release();
    w.run(0.3);
    EXPECT_TRUE(e.isValid());
    w.run(0.3);
    EXPECT_FALSE(e.isValid());  // the half-second tone ran its course in real time
    int lines = 0;
    for (const auto& l : w.tw->log().lines())
        lines += l == "No sound device; running silent";
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace sl
#endif
