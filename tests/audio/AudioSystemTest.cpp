// Audio events on the mixer: what instances sound like as the game drives them.
#include <gtest/gtest.h>

#include "audio/AudioTestKit.h"
#include "platform/backends/wav/WavAudioOutput.h"

namespace sl {
namespace {

using test::AudioWorld;
using test::frequency;
using test::rms;

// The sound names are the tones AudioWorld writes to its folder. Each has its own pitch, so a test
// can tell from the measured frequency which layer or ending is sounding. The fade times and
// distances here are what the measuring windows below are built on, so change them together.
const char* kBank = R"({
  "buses": {"bus:/Master": {}, "bus:/Master/SFX": {"volume": 1}, "bus:/Master/Music": {}},
  "events": {
    "event:/Tone": {"bus": "bus:/Master/SFX", "layers": [{"sound": "a440"}],
                    "parameters": {"Pitch": {"effect": "pitch", "semitones": 12}}},
    "event:/Half": {"bus": "bus:/Master/SFX", "volume": 0.5, "layers": [{"sound": "a440"}]},
    "event:/Loop": {"bus": "bus:/Master/Music", "fadeOut": 0.5,
                    "layers": [{"sound": "a220loop", "loop": true}]},
    "event:/Song": {"bus": "bus:/Master/Music",
      "parameters": {"Layer": {"effect": "select"}, "Env": {"effect": "stinger", "sounds": ["b880"]},
                     "Ending": {"effect": "ending", "sounds": ["end330"], "fade": 0.1}},
      "layers": [{"sound": "a220loop", "loop": true, "fade": 0.2, "when": {"Layer": 0}},
                 {"sound": "a440", "loop": true, "fade": 0.2, "when": {"Layer": 1}}]},
    "event:/Motion": {"bus": "bus:/Master/SFX",
      "parameters": {"Button": {"effect": "select"},
                     "End": {"effect": "end", "sounds": ["end330"], "fade": 0.05}},
      "layers": [{"sound": "a220loop", "loop": true, "when": {"Button": 0}},
                 {"sound": "a440", "loop": true, "when": {"Button": 1}}]},
    "event:/Near": {"bus": "bus:/Master/SFX", "positional": true, "minDistance": 2,
                    "maxDistance": 10, "layers": [{"sound": "a440"}]}
  }})";

constexpr int kRate = AudioSystem::kSampleRate;
// Turns seconds into a frame index, rounded down. It counts frames, not floats: rms() and
// frequency() double it themselves, and code that reads the interleaved samples directly has to do
// the same.
size_t at(double seconds) {
    return static_cast<size_t>(seconds * kRate);
}

// The file holds the plain tone from 0 to 1 s, silence to 1.5 s, the tone an octave up from 1.5 to
// 2 s and silence to 2.5 s. The windows below keep clear of these edges.
TEST(AudioEvents, KnownEventRenderedToWavHasItsLengthLoudnessAndPitchRatio) {
    AudioWorld w(kBank);
    ASSERT_EQ(w.error, "");
    const std::string file = w.tw.tempDir() + "/mix.wav";
    ASSERT_EQ(useWavAudioOutput(w.tw.world(), file), "");
    EventInstance plain = w.audio().createInstance("event:/Tone");
    plain.start();
    // Releasing right after the start does not cut the sound; the instance plays to its end and
    // then frees itself, which the final count of zero confirms.
    plain.release();
    w.run(1.5);
    EventInstance high = w.audio().createInstance("event:/Tone");
    // The bank gives Pitch 12 semitones per unit, so a value of 1 doubles the playing speed: 440
    // Hz becomes 880 Hz and one second becomes half a second.
    high.setParameter("Pitch", 1);  // one octave
    high.start();
    high.release();
    w.run(1.0);
    // The file must be finished before it is read back.
    ASSERT_EQ(w.audio().output().finish(), "");

    Sample s;
    ASSERT_EQ(readWav(file, s), "");
    EXPECT_EQ(s.rate, kRate);
    // The tolerance is the sound of one world step, a sixtieth of a second.
    EXPECT_NEAR(static_cast<double>(s.frames.size()), 2.5 * kRate, kRate / 60.0);
    // The file has one value per frame, but the measuring helpers expect interleaved stereo, so
    // each value is doubled.
    std::vector<float> stereo;
    for (float v : s.frames)
        stereo.insert(stereo.end(), {v, v});
    // A sine of amplitude 0.5 at full volume.
    EXPECT_NEAR(rms(stereo, at(0.1), at(0.9)), 0.5 / std::sqrt(2.0), 0.01);
    // Counting whole cycles over 0.8 s resolves 1.25 Hz, and over the 0.4 s of the second window
    // 2.5 Hz, so the tolerances leave room for a miscounted cycle.
    const double f1 = frequency(stereo, at(0.1), at(0.9), kRate);
    const double f2 = frequency(stereo, at(1.55), at(1.95), kRate);
    EXPECT_NEAR(f1, 440, 5);
    EXPECT_NEAR(f2 / f1, 2.0, 0.02);
    // Twice the speed: the one-second tone lasts half a second.
    EXPECT_LT(rms(stereo, at(1.05), at(1.45)), 1e-3);
    EXPECT_LT(rms(stereo, at(2.05), at(2.45)), 1e-3);
    EXPECT_EQ(w.audio().instanceCount(), 0u);
}

TEST(AudioEvents, EventAndBusVolumesScaleTheSound) {
    AudioWorld w(kBank);
    w.audio().bus("bus:/Master").setVolume(0.8f);
    w.audio().bus("bus:/Master/SFX").setVolume(0.5f);
    // The handle is dropped at once without a release, and the sound still plays because the audio
    // system keeps the instance.
    w.audio().createInstance("event:/Half").start();
    w.run(0.5);
    // Event, master and effects volumes multiply: 0.354 * 0.5 * 0.8 * 0.5 is about 0.071.
    EXPECT_NEAR(rms(w.capture->frames, at(0.1), at(0.4)), 0.5 / std::sqrt(2.0) * 0.5 * 0.8 * 0.5,
                0.005);
}

TEST(AudioEvents, LoopingEventPlaysOnAndStopsWithItsFade) {
    AudioWorld w(kBank);
    EventInstance e = w.audio().createInstance("event:/Loop");
    e.start();
    w.run(2.5);
    // The tone lasts one second, so this window lies in its third pass and would be silent without
    // the loop.
    const double playing = rms(w.capture->frames, at(2.0), at(2.4));
    EXPECT_NEAR(playing, 0.5 / std::sqrt(2.0), 0.01);
    const size_t stopAt = w.now();
    e.stop(StopMode::AllowFadeOut);
    EXPECT_EQ(e.state(), PlaybackState::Stopping);
    w.run(0.25);
    EXPECT_EQ(e.state(), PlaybackState::Stopping);  // still fading
    w.run(0.75);
    const auto& f = w.capture->frames;
    // Falling through the half-second fade, silent after it.
    const double early = rms(f, stopAt, stopAt + at(0.1));
    // A straight fade would be near 0.9 of full level in the early window and near 0.3 in this
    // one, so asking for a factor of two leaves room for the exact curve.
    const double late = rms(f, stopAt + at(0.3), stopAt + at(0.4));
    EXPECT_GT(early, late * 2);
    EXPECT_GT(late, 0.01);
    EXPECT_LT(rms(f, stopAt + at(0.55), stopAt + at(1.0)), 1e-6);
    EXPECT_EQ(e.state(), PlaybackState::Stopped);
    EXPECT_TRUE(e.isValid());  // stopped, not released
    e.release();
    EXPECT_FALSE(e.isValid());
}

// The event has a half-second fade in the bank, which this mode must ignore. No frame is mixed
// between noting the position and stopping, so the silence has to begin with the very next frame.
TEST(AudioEvents, ImmediateStopSilencesAtOnce) {
    AudioWorld w(kBank);
    EventInstance e = w.audio().createInstance("event:/Loop");
    e.start();
    w.run(0.5);
    const size_t stopAt = w.now();
    e.stop(StopMode::Immediate);
    EXPECT_EQ(e.state(), PlaybackState::Stopped);
    w.run(0.5);
    EXPECT_LT(rms(w.capture->frames, stopAt, w.now()), 1e-6);
}

TEST(AudioEvents, PauseSilencesEverythingAndResumeGoesOnWhereItWas) {
    AudioWorld w(kBank);
    EventInstance e = w.audio().createInstance("event:/Tone");
    e.start();
    e.release();
    w.run(0.5);
    w.audio().setPausedAll(true);
    const size_t pausedAt = w.now();
    // The pause lasts longer than the whole one-second tone, so an instance whose time ran on
    // would be finished and freed by now.
    w.run(2.0);
    EXPECT_LT(rms(w.capture->frames, pausedAt, w.now()), 1e-6);
    EXPECT_TRUE(e.isValid());  // held, not finished
    w.audio().setPausedAll(false);
    const size_t resumedAt = w.now();
    w.run(1.0);
    const auto& f = w.capture->frames;
    // The remaining half second of the tone, then silence.
    EXPECT_NEAR(rms(f, resumedAt + at(0.05), resumedAt + at(0.45)), 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_LT(rms(f, resumedAt + at(0.55), w.now()), 1e-6);
    EXPECT_FALSE(e.isValid());
}

// Both layers loop and the select parameter decides which is heard. The crossfade takes 0.2 s, so
// the new pitch is measured from 0.4 s after the change, when the 220 Hz layer is gone.
TEST(AudioEvents, SelectParameterCrossfadesLayersThatStayInStep) {
    AudioWorld w(kBank);
    EventInstance e = w.audio().createInstance("event:/Song");
    e.start();
    w.run(0.5);
    EXPECT_NEAR(frequency(w.capture->frames, at(0.1), at(0.5), kRate), 220, 4);
    e.setParameter("Layer", 1);
    const size_t from = w.now();
    w.run(1.0);
    EXPECT_NEAR(frequency(w.capture->frames, from + at(0.4), from + at(0.9), kRate), 440, 5);
    EXPECT_FLOAT_EQ(e.getParameter("Layer"), 1.0f);
}

TEST(AudioEvents, StingerPlaysOncePerChangeToANewValue) {
    AudioWorld w(kBank);
    EventInstance e = w.audio().createInstance("event:/Song");
    e.start();
    auto& m = w.mixer();
    // The count before the first pulse includes the song's own layers, so only the difference
    // matters. No time passes between the calls, so no stinger can end and lower the count.
    const size_t base = m.voiceCount();
    e.setParameter("Env", 1);
    EXPECT_EQ(m.voiceCount(), base + 1);
    e.setParameter("Env", 1);  // unchanged: nothing new
    EXPECT_EQ(m.voiceCount(), base + 1);
    e.setParameter("Env", 0);
    e.setParameter("Env", 1);  // a fresh pulse of the same value
    EXPECT_EQ(m.voiceCount(), base + 2);
}

// This ending silences the song but leaves the instance alive, unlike the end parameter in the
// next test, since the owner has not released it.
TEST(AudioEvents, EndingFadesTheLoopsAndPlaysTheEndingButKeepsTheInstance) {
    AudioWorld w(kBank);
    EventInstance e = w.audio().createInstance("event:/Song");
    e.start();
    w.run(0.5);
    e.setParameter("Ending", 1);
    const size_t from = w.now();
    w.run(1.0);
    // The window fits between the 0.1 s fade of the loops and the end of the 0.25 s ending. In
    // 0.12 s one cycle more or less shifts the result by about 8 Hz, hence the wide tolerance.
    EXPECT_NEAR(frequency(w.capture->frames, from + at(0.12), from + at(0.24), kRate), 330, 12);
    EXPECT_LT(rms(w.capture->frames, from + at(0.3), w.now()), 1e-6);
    EXPECT_TRUE(e.isValid());
    EXPECT_FLOAT_EQ(e.getParameter("Ending"), 1.0f);
}

TEST(AudioEvents, EndParameterPlaysTheEndingThenStopsAndFreesAReleasedInstance) {
    AudioWorld w(kBank);
    EventInstance e = w.audio().createInstance("event:/Motion");
    // Set before the start, so the 440 Hz layer is the one heard from the beginning and the 220 Hz
    // one is not.
    e.setParameter("Button", 1);
    e.start();
    w.run(0.5);
    EXPECT_NEAR(frequency(w.capture->frames, at(0.1), at(0.5), kRate), 440, 5);
    e.setParameter("End", 1);
    // Releasing while the ending plays must not cut it off. The instance goes once the
    // quarter-second ending is over, well within the half second run below.
    e.release();
    EXPECT_TRUE(e.isValid());  // still playing its ending
    w.run(0.5);
    EXPECT_FALSE(e.isValid());
    EXPECT_EQ(w.mixer().voiceCount(), 0u);
}

// An unknown path still gives a usable handle that keeps its parameters and reports each start, so
// the game code needs no special case. Only the log line is limited to one per path.
TEST(AudioEvents, UnknownPathIsLoggedOnceAndPlaysNothing) {
    AudioWorld w(kBank);
    std::vector<nlohmann::ordered_json> started;
    w.tw->events().addListener([&](const nlohmann::ordered_json& j) {
        if (j["kind"] == "soundStarted") started.push_back(j);
    });
    for (int i = 0; i < 3; ++i) {
        EventInstance e = w.audio().createInstance("event:/Nowhere");
        e.setParameter("Solve", 1);
        EXPECT_FLOAT_EQ(e.getParameter("Solve"), 1.0f);
        e.start();
        e.release();
    }
    w.run(0.2);
    EXPECT_EQ(w.mixer().voiceCount(), 0u);
    EXPECT_LT(rms(w.capture->frames, 0, w.now()), 1e-9);
    int lines = 0;
    for (const auto& l : w.tw->log().lines())
        lines += l == "Unknown audio event event:/Nowhere";
    EXPECT_EQ(lines, 1);
    // Three starts are reported although the fault was logged once: listeners learn of each
    // attempt, with the parameters set before it.
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[0]["path"], "event:/Nowhere");
    EXPECT_EQ(started[0]["parameters"]["Solve"], 1.0);
    EXPECT_EQ(w.audio().instanceCount(), 0u);
}

TEST(AudioEvents, PositionalSoundFadesWithDistanceFromTheListener) {
    struct Case {
        float distance;
        double expected;  // fraction of full level
    };
    // Full level up to minDistance 2, silence from maxDistance 10 and a straight line between: at
    // 6 the level is (10 - 6) / (10 - 2) = 0.5.
    for (const Case c : {Case{1, 1.0}, Case{6, 0.5}, Case{12, 0.0}}) {
        AudioWorld w(kBank);
        w.audio().setListener({0, 0, 0});
        EventInstance e = w.audio().createInstance("event:/Near");
        e.set3DPosition({0, 0, c.distance});
        e.start();
        w.run(0.5);
        EXPECT_NEAR(rms(w.capture->frames, at(0.1), at(0.4)), c.expected * 0.5 / std::sqrt(2.0),
                    0.01)
            << "at distance " << c.distance;
    }
}

TEST(AudioEvents, PositionalSoundLeansTowardsItsSideOfTheListener) {
    AudioWorld w(kBank);
    // The second vector points to the listener's right, so a source at negative x is on the left.
    w.audio().setListener({0, 0, 0}, {1, 0, 0});
    EventInstance e = w.audio().createInstance("event:/Near");
    // The distance is about 1.41, below the minDistance of 2, so any difference between the
    // channels comes from the direction alone.
    e.set3DPosition({-1, 0, 1});  // ahead and to the left, within full volume
    e.start();
    w.run(0.5);
    double left = 0, right = 0;
    const auto& f = w.capture->frames;
    for (size_t i = at(0.1); i < at(0.4); ++i) {
        left += f[2 * i] * f[2 * i];
        right += f[2 * i + 1] * f[2 * i + 1];
    }
    // These are sums of squares, so the factor compares power, not amplitude. The left channel
    // must also keep its plain level below: the lean comes from lowering the far side, not from
    // raising the near one.
    EXPECT_GT(left, right * 1.5);
    EXPECT_NEAR(rms(f, at(0.1), at(0.4)), 0.5 / std::sqrt(2.0), 0.01);  // the near side is kept
}

// A bus handle refers to the shared bus, so a volume set through one is seen through the next
// lookup. A handle for an unknown path ignores the setter and reads as 0, which lets callers skip
// the check.
TEST(AudioEvents, BusesAreFoundByPathAndUnknownOnesAreInvalid) {
    AudioWorld w(kBank);
    Bus music = w.audio().bus("bus:/Master/Music");
    ASSERT_TRUE(music.isValid());
    music.setVolume(0.25f);
    EXPECT_FLOAT_EQ(w.audio().bus("bus:/Master/Music").volume(), 0.25f);
    Bus none = w.audio().bus("bus:/Nope");
    EXPECT_FALSE(none.isValid());
    none.setVolume(1);
    EXPECT_EQ(none.volume(), 0.0f);
}

// Covers the plain setter, which holds the mode it is given; choosing a mode from the phone's
// routing is left to the audio manager.
TEST(AudioEvents, OutputModeIsChosen) {
    AudioWorld w(kBank);
    EXPECT_EQ(w.audio().outputMode(), OutputMode::Default);
    w.audio().setOutputMode(OutputMode::AudioTrack);
    EXPECT_EQ(w.audio().outputMode(), OutputMode::AudioTrack);
}

}  // namespace
}  // namespace sl
