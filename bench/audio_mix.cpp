// Mixing cost: one second of audio with 32 voices (looping tones at assorted pitches, fading,
// on two buses), mixed in device-sized blocks. The time per iteration is the share of one core
// the mix takes (goal: under 10 ms, 1 %).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/Mixer.h"

namespace {

std::shared_ptr<const sl::Sample> tone(double hz, int rate) {
    auto s = std::make_shared<sl::Sample>();
    s->rate = rate;
    s->frames.resize(static_cast<size_t>(rate));
    for (size_t i = 0; i < s->frames.size(); ++i)
        s->frames[i] = 0.2f * static_cast<float>(std::sin(6.283185307179586 * hz * i / rate));
    return s;
}

void mixVoices(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    sl::Mixer mixer(44100);
    const int sfx = mixer.addBus(0, 0.8f);
    const int music = mixer.addBus(0, 0.35f);
    std::vector<std::shared_ptr<const sl::Sample>> samples;
    for (int i = 0; i < 8; ++i)
        samples.push_back(tone(220.0 * (1 + i * 0.25), 22050));
    for (int i = 0; i < voices; ++i) {
        sl::Mixer::VoiceStart s;
        s.bus = i % 2 ? sfx : music;
        s.pitch = 0.75f + 0.05f * static_cast<float>(i % 10);
        s.loop = true;
        s.fadeIn = 0.5f;
        mixer.play(samples[static_cast<size_t>(i) % samples.size()], s);
    }
    constexpr size_t kBlock = 1024;
    std::vector<float> out(kBlock * sl::Mixer::kChannels);
    for (auto _ : state) {
        for (size_t done = 0; done < 44100; done += kBlock) {
            std::fill(out.begin(), out.end(), 0.0f);
            mixer.render(out.data(), kBlock);
        }
        benchmark::DoNotOptimize(out.data());
        mixer.setBusVolume(music, mixer.busVolume(music) == 0.35f ? 0.3f : 0.35f);
    }
    state.counters["voices"] = voices;
    state.SetLabel("one second of audio per iteration");
}
BENCHMARK(mixVoices)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
