// Headless scripts: plain text, one command a line, "#" starts a comment.
#pragma once

#include <string>
#include <vector>

namespace sl {

struct ScriptLine {
    int number = 0;  // 1-based line in the file
    std::string command;
    std::vector<std::string> args;
};

// Splits the text into commands; never fails (commands are checked when they run).
std::vector<ScriptLine> parseScript(const std::string& text);

}  // namespace sl
