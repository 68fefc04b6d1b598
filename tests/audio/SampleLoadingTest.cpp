// Sounds that arrive after they were started, as when the browser decodes them off the frame:
// their voices keep time in silence and are heard from where they would be; one that never
// comes ends them; a scene asks for the events its file names and lets go of songs it does not.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio/AudioTestKit.h"
#include "platform/Content.h"
#include "platform/SceneManager.h"
#include "platform/audio/SampleSource.h"
#include "platform/audio/ThreadSampleSource.h"

namespace sl {
namespace {

using test::AudioWorld;
using test::rms;

// Hands sounds over only when the test says so.
class LateSource : public SampleSource {
public:
    void request(const std::string& name) override { asked.push_back(name); }
    std::vector<Loaded> collect() override {
        std::vector<Loaded> out;
        out.swap(due);
        return out;
    }
    void deliver(const std::string& name, std::vector<float> frames, int rate = 22050) {
        Loaded l;
        l.name = name;
        l.sample.rate = rate;
        l.sample.frames = std::move(frames);
        due.push_back(std::move(l));
    }
    std::vector<std::string> asked;
    std::vector<Loaded> due;
};

const char* kBank = R"({
  "buses": {"bus:/Master": {}, "bus:/Master/SFX": {}, "bus:/Master/Music": {}},
  "events": {
    "event:/Tone": {"bus": "bus:/Master/SFX", "layers": [{"sound": "a440"}]},
    "event:/Song": {"bus": "bus:/Master/Music", "layers": [{"sound": "a220loop", "loop": true}]},
    "event:/Other": {"bus": "bus:/Master/Music", "layers": [{"sound": "b880", "loop": true}]}
  }})";

constexpr int kRate = AudioSystem::kSampleRate;
size_t at(double seconds) {
    return static_cast<size_t>(seconds * kRate);
}

TEST(SampleLoading, AVoiceOnAPendingSoundIsHeardFromWhereItWouldBeOnceItArrives) {
    Mixer m(100);
    auto s = std::make_shared<Sample>();
    s->pending = true;
    const VoiceId v = m.play(s, {});
    ASSERT_NE(v, 0u);
    std::vector<float> out(2 * 30, 0.0f);
    m.render(out.data(), 30);
    for (float x : out)
        EXPECT_EQ(x, 0.0f);
    EXPECT_TRUE(m.playing(v));
    // 30 frames at 100 a second are 0.3 s: frame 15 of a sound at 50 a second.
    s->rate = 50;
    for (int i = 0; i < 100; ++i)
        s->frames.push_back(static_cast<float>(i) / 100.0f);
    s->pending = false;
    std::vector<float> next(2, 0.0f);
    m.render(next.data(), 1);
    EXPECT_NEAR(next[0], 0.15f, 1e-4f);
}

TEST(SampleLoading, AVoiceOnASoundThatNeverCameEnds) {
    Mixer m(100);
    auto s = std::make_shared<Sample>();
    s->pending = true;
    const VoiceId v = m.play(s, {});
    s->pending = false;  // the source gave up: no frames
    m.render(nullptr, 1);
    EXPECT_FALSE(m.playing(v));
}

TEST(SampleLoading, AnEffectDecodedLateSoundsOnlyForWhatIsLeftOfIt) {
    AudioWorld w(kBank);
    auto source = std::make_unique<LateSource>();
    LateSource& late = *source;
    w.audio().setSampleSource(std::move(source));
    EventInstance e = w.audio().createInstance("event:/Tone");
    e.start();
    ASSERT_EQ(late.asked, std::vector<std::string>{"a440"});
    w.run(0.25);
    EXPECT_EQ(rms(w.capture->frames, 0, w.now()), 0.0);
    late.deliver("a440", test::sine(440, 1.0));
    w.run(1.0);
    EXPECT_GT(rms(w.capture->frames, at(0.3), at(0.7)), 0.1);
    // A one-second sound started at 0 ends at 1 s, however late it arrived.
    const size_t end = test::soundingFrames(w.capture->frames);
    EXPECT_NEAR(static_cast<double>(end), static_cast<double>(at(1.0)), kRate / 60.0 + 2);
}

TEST(SampleLoading, AMissingSoundIsLoggedAndItsEventEnds) {
    AudioWorld w(kBank);
    auto source = std::make_unique<LateSource>();
    LateSource& late = *source;
    w.audio().setSampleSource(std::move(source));
    EventInstance e = w.audio().createInstance("event:/Song");
    e.start();
    SampleSource::Loaded failed;
    failed.name = "a220loop";
    failed.error = "HTTP 404";
    late.due.push_back(failed);
    w.run(0.1);
    EXPECT_EQ(e.state(), PlaybackState::Stopped);
    EXPECT_NE(w.tw.logText().find("Missing sound a220loop: HTTP 404"), std::string::npos);
}

TEST(SampleLoading, OneShotsAreAskedForAheadAndASceneAsksForTheSongsItNames) {
    AudioWorld w(kBank);
    auto source = std::make_unique<LateSource>();
    LateSource& late = *source;
    w.audio().setSampleSource(std::move(source));
    w.audio().preloadOneShots();
    EXPECT_EQ(late.asked, std::vector<std::string>{"a440"});

    const std::string content = w.tw.tempDir() + "/content";
    files::makeDirectories(content + "/scenes");
    files::writeAtomically(content + "/project.json", R"({"scenes": ["First", "Second"]})");
    // Any field of the scene may name an event; footsteps are the plainest that do.
    auto scene = [](const std::string& event) {
        return R"({"objects": [{"name": "a", "components": [{"type": "Footsteps", "m_EventPath": ")" +
               event + R"("}]}]})";
    };
    files::writeAtomically(content + "/scenes/First.json", scene("event:/Song"));
    files::writeAtomically(content + "/scenes/Second.json", scene("event:/Other"));
    w.tw->content().setRoot(content);
    ASSERT_EQ(w.tw->scenes().loadNow("First"), "");
    EXPECT_EQ(late.asked, (std::vector<std::string>{"a440", "a220loop"}));
    late.deliver("a220loop", test::sine(220, 1.0));
    late.deliver("a440", test::sine(440, 1.0));
    w.run(0.1);

    // The second scene names another song: the first one's sound, unused, is let go and asked
    // for anew when a scene names it again; the effect stays.
    ASSERT_EQ(w.tw->scenes().loadNow("Second"), "");
    ASSERT_EQ(w.tw->scenes().loadNow("First"), "");
    EXPECT_EQ(late.asked, (std::vector<std::string>{"a440", "a220loop", "b880", "a220loop"}));
}

TEST(SampleLoading, TheReadingThreadHandsOverEachSoundInTheOrderAsked) {
    const std::string folder = test::makeTempDir("sl-sounds");
    test::writeTone(folder, "a440", 440, 0.5);
    ThreadSampleSource source(folder);
    source.request("a440");
    source.request("missing");
    std::vector<SampleSource::Loaded> got;
    for (int i = 0; i < 1000 && got.size() < 2; ++i) {
        for (auto& l : source.collect())
            got.push_back(std::move(l));
        if (got.size() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].name, "a440");
    EXPECT_EQ(got[0].error, "");
    EXPECT_EQ(got[0].sample.frames.size(), 11025u);
    EXPECT_EQ(got[1].name, "missing");
    EXPECT_NE(got[1].error, "");
}

}  // namespace
}  // namespace sl
