// The format's page is held to the tables the reader reads by: every kind of line, every tile
// kind and every field any of them takes is written up in docs/level-format.md, so a kind added
// to a table without its documentation fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "level/LineKinds.h"
#include "level/TileKinds.h"

namespace sl::test {

namespace {

std::string page() {
    std::ifstream in("docs/level-format.md");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string code(const std::string& word) {
    return "`" + word + "`";
}

// The section under the "### " heading that names `key`, up to the next heading.
std::string section(const std::string& text, const std::string& key) {
    size_t at = 0;
    while ((at = text.find("\n### ", at)) != std::string::npos) {
        const size_t eol = text.find('\n', at + 1);
        if (text.substr(at, eol - at).find(code(key)) != std::string::npos) {
            const size_t next = text.find("\n#", eol);
            return text.substr(eol, next == std::string::npos ? std::string::npos : next - eol);
        }
        at = eol;
    }
    return "";
}

// The row of a table that starts with `key`.
std::string row(const std::string& text, const std::string& key) {
    const size_t at = text.find("\n| " + code(key) + " |");
    if (at == std::string::npos) return "";
    return text.substr(at, text.find('\n', at + 1) - at);
}

}  // namespace

TEST(LevelFormatPage, WritesUpEveryKindOfLineAndItsFields) {
    const std::string text = page();
    ASSERT_FALSE(text.empty()) << "docs/level-format.md not found";
    for (const LineKind& kind : lineKinds()) {
        EXPECT_FALSE(row(text, kind.key).empty()) << kind.key << ": no row in the table of lines";
        const std::string about = section(text, kind.key);
        EXPECT_FALSE(about.empty()) << kind.key << ": no section";
        for (const FieldSpec& f : kind.fields)
            EXPECT_NE(about.find(code(f.name)), std::string::npos)
                << kind.key << "." << f.name << " is not written up in its section";
    }
}

TEST(LevelFormatPage, WritesUpEveryTileKindAndItsFields) {
    const std::string text = page();
    for (const TileKind& kind : tileKinds()) {
        const std::string about = row(text, kind.name);
        EXPECT_FALSE(about.empty()) << kind.name << ": no row in the table of tile kinds";
        for (const FieldSpec& f : kind.fields)
            EXPECT_NE(about.find(code(f.name)), std::string::npos)
                << kind.name << "." << f.name << " is not written up in its row";
    }
}

}  // namespace sl::test
