// sl-soundgen: makes the game's sounds at build time.
//   sl-soundgen RECIPES BANK OUT_DIR
// Renders every recipe of RECIPES (content/audio/recipes.json) to OUT_DIR/<name>.wav, after
// checking that the sound bank BANK is sound and names only sounds that have a recipe.
#include <atomic>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "platform/JsonReader.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/WavFile.h"
#include "soundgen/Synth.h"

namespace {

// Prints the reason for a failure itself, so main only has to turn false into an exit code.
bool readJson(const std::string& path, nlohmann::json& out) {
    std::string text;
    if (!sl::files::readFile(path, text)) {
        std::fprintf(stderr, "sl-soundgen: cannot read %s\n", path.c_str());
        return false;
    }
    sl::JsonReader r(path);
    if (!sl::parseJson(text, out, r)) {
        std::fprintf(stderr, "sl-soundgen: %s\n", r.error().message().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The program's own name counts too, so three arguments make argc 4. Wrong usage exits with 2,
    // any later failure with 1.
    if (argc != 4) {
        std::fprintf(stderr, "usage: sl-soundgen RECIPES BANK OUT_DIR\n");
        return 2;
    }
    const std::string recipesPath = argv[1], bankPath = argv[2], outDir = argv[3];
    nlohmann::json recipesJson, bankJson;
    if (!readJson(recipesPath, recipesJson) || !readJson(bankPath, bankJson)) return 1;
    sl::soundgen::Recipes recipes;
    if (const std::string e = sl::soundgen::parseRecipes(recipesJson, recipes); !e.empty()) {
        std::fprintf(stderr, "sl-soundgen: %s: %s\n", recipesPath.c_str(), e.c_str());
        return 1;
    }
    sl::SoundBank bank;
    sl::ReadError error;
    if (!sl::SoundBank::read(bankJson, bankPath, bank, error)) {
        std::fprintf(stderr, "sl-soundgen: %s\n", error.message().c_str());
        return 1;
    }
    // The loop counts misses instead of stopping at the first, so one run lists all the sounds
    // without a recipe. Nothing has been written to disk at this point.
    int faults = 0;
    for (const std::string& name : bank.soundNames())
        if (!recipes.sounds.count(name)) {
            std::fprintf(stderr, "sl-soundgen: %s names the sound %s, which has no recipe in %s\n",
                         bankPath.c_str(), name.c_str(), recipesPath.c_str());
            ++faults;
        }
    if (faults) return 1;
    if (!sl::files::makeDirectories(outDir)) {
        std::fprintf(stderr, "sl-soundgen: cannot make %s\n", outDir.c_str());
        return 1;
    }
    // Sounds render on a few threads (the web build has none and renders them in turn).
    std::vector<std::string> names;
    for (const auto& [name, recipe] : recipes.sounds)
        names.push_back(name);
    // A sound has the same index in names, frames and errors. All three have their full size
    // before a thread starts; growing one later could move elements that another thread is using.
    std::vector<std::vector<float>> frames(names.size());
    std::vector<std::string> errors(names.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic next++ hands out each index once, so no two threads write the same slot and
        // no lock is needed. With 3 sounds the indexes 0, 1 and 2 are rendered, and a thread that
        // draws 3 or more ends.
        for (size_t i = next++; i < names.size(); i = next++)
            errors[i] = sl::soundgen::render(recipes, names[i], frames[i]);
    };
#ifdef __EMSCRIPTEN__
    work();
#else
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(work);
    // The results may be read only after the joins, and a std::thread destroyed unjoined would end
    // the program.
    for (auto& t : threads)
        t.join();
#endif
    // Files are written in name order, and the first error stops the run; files written before it
    // stay in the directory.
    for (size_t i = 0; i < names.size(); ++i) {
        if (!errors[i].empty()) {
            std::fprintf(stderr, "sl-soundgen: %s: %s\n", recipesPath.c_str(), errors[i].c_str());
            return 1;
        }
        const std::string file = sl::files::join(outDir, names[i] + ".wav");
        std::string error;
        if (!sl::files::writeAtomically(file, sl::encodeWav(frames[i], 1, recipes.sampleRate),
                                        &error)) {
            std::fprintf(stderr, "sl-soundgen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
