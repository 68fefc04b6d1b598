// The sound synthesiser of the build-time sound generator: renders the recipes of
// content/audio/recipes.json (tuned-bar and bell tones from decaying partials, pads, filtered
// noise bursts, looping songs) into mono samples. Plain C++; no library, no samples.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sl::soundgen {

struct Instrument {
    struct Partial {
        float ratio = 1;  // of the note's frequency
        float amp = 1;
        float decay = 1;  // decay speed relative to the instrument's
    };
    std::vector<Partial> partials;
    float attack = 0.004f;  // seconds
    float decay = 0.5f;     // seconds for the level to fall to 1/e (percussive)
    bool sustain = false;   // holds for the note's length, then releases
    float release = 0.3f;
    float click = 0;   // mallet noise at the start
    float detune = 0;  // cents of a second, detuned copy (0: none)
};

struct Recipes {
    int sampleRate = 22050;
    std::map<std::string, Instrument> instruments;
    std::map<std::string, nlohmann::json> sounds;
};

// Reads recipes; returns "" or "place: reason".
std::string parseRecipes(const nlohmann::json& j, Recipes& out);
// Renders one sound; returns "" or what is wrong with its recipe.
std::string render(const Recipes& r, const std::string& name, std::vector<float>& out);
// Frequency of a note name such as "A4", "C#5" or "Bb3"; 0 when it is not one.
double noteFrequency(const std::string& name);

}  // namespace sl::soundgen
