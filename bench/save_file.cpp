// The save file of a full game: 5 worlds of 40 levels, each level with 0 to 3 collectable
// flags. Encoding and decoding in memory, and the whole trip through the data folder
// (atomic replace with its flush, then reading the file back).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <string>

#include "platform/Files.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"

namespace {

// Four benchmarks share one fixture, which fullGame() builds before their timed loops. The first
// pair times writeSaveFile and readSaveFile on bytes held in memory; the second adds a file in a
// temporary folder, made before the loop and removed after it. Results go through DoNotOptimize,
// so the compiler cannot drop the calls being timed.
sl::SavedData fullGame() {
    sl::SavedData d;
    d.LastWorldOpened = 5;
    d.LastLevelOpened = 40;
    for (int w = 0; w < 5; ++w) {
        // emplace_back() adds an empty entry and emplace() fills it. The reference holds because
        // the list does not grow again until this world is done.
        sl::SavedWorldData& world = d.WorldList.emplace_back().emplace();
        // Level l carries l % 4 flags, all set: level 6 has 2, level 7 has 3. Ten rounds of 0 to 3
        // make 60 per world, 300 in all.
        for (int l = 0; l < 40; ++l)
            world.LevelList.push_back(sl::SavedLevelData{
                l % 2 == 0, l % 4, std::vector<bool>(static_cast<size_t>(l % 4), true)});
    }
    return d;
}

void WriteSave(benchmark::State& state) {
    const sl::SavedData d = fullGame();
    for (auto _ : state)
        benchmark::DoNotOptimize(sl::writeSaveFile(d));
    state.counters["bytes"] = static_cast<double>(sl::writeSaveFile(d).size());
}
BENCHMARK(WriteSave);

void ReadSave(benchmark::State& state) {
    const std::string bytes = sl::writeSaveFile(fullGame());
    for (auto _ : state) {
        sl::SavedData d;
        std::string error;
        benchmark::DoNotOptimize(sl::readSaveFile(bytes, d, error));
    }
}
BENCHMARK(ReadSave);

std::string tempFolder() {
    char name[] = "/tmp/sl-bench-save-XXXXXX";
    const char* made = ::mkdtemp(name);
    return made ? made : "/tmp";
}

void SaveToDisk(benchmark::State& state) {
    const sl::SavedData d = fullGame();
    const std::string folder = tempFolder();
    const std::string path = sl::files::join(folder, "SavedProgress.dat");
    // Encoding sits inside the loop, so the time covers it as well as the write.
    for (auto _ : state)
        benchmark::DoNotOptimize(sl::files::writeAtomically(path, sl::writeSaveFile(d)));
    sl::files::removeFile(path);
    ::rmdir(folder.c_str());
}
BENCHMARK(SaveToDisk)->Unit(benchmark::kMicrosecond);

void LoadFromDisk(benchmark::State& state) {
    const std::string folder = tempFolder();
    const std::string path = sl::files::join(folder, "SavedProgress.dat");
    sl::files::writeAtomically(path, sl::writeSaveFile(fullGame()));
    for (auto _ : state) {
        // Fresh objects on each pass, so no pass reuses storage the last one grew.
        std::string bytes, error;
        sl::SavedData d;
        sl::files::readFile(path, bytes);
        benchmark::DoNotOptimize(sl::readSaveFile(bytes, d, error));
    }
    sl::files::removeFile(path);
    ::rmdir(folder.c_str());
}
BENCHMARK(LoadFromDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
