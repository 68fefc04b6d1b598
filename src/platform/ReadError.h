// The one error type of every file reader: which file, where in it (a JSON path such as
// "tiles[3].options[1].link", or "line 3, column 1") and what is wrong. Readers fill it and
// return false; nothing throws, since the web build cannot catch exceptions.
#pragma once

#include <string>

namespace sl {

struct ReadError {
    std::string file;    // as the reader was given it; may be empty for text read from memory
    std::string place;   // JSON path or line; empty when the fault is the whole file
    std::string reason;  // what is wrong, in a designer's words

    bool empty() const { return reason.empty(); }
    // "file: place: reason", leaving out the parts that are empty.
    std::string message() const {
        std::string out = file;
        for (const std::string* part : {&place, &reason}) {
            if (part->empty()) continue;
            if (!out.empty()) out += ": ";
            out += *part;
        }
        return out;
    }
};

}  // namespace sl
