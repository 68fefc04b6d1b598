// Script parsing.
#include "app/Script.h"

#include <sstream>

namespace sl {

std::vector<ScriptLine> parseScript(const std::string& text) {
    std::vector<ScriptLine> out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Cuts at the first #, wherever it stands, so "wait 2 # rest" gives wait with one
        // argument.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        ScriptLine s;
        s.number = number;
        // Blank and comment-only lines give no entry, yet they were counted, so later numbers
        // still match the file.
        if (!(words >> s.command)) continue;
        std::string w;
        while (words >> w)
            s.args.push_back(w);
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace sl
