// The one JSON reader: faults name the place and the reason, values are checked, nothing
// throws, and nesting is bounded.
#include <gtest/gtest.h>

#include "platform/JsonReader.h"

namespace sl::test {
namespace {

// A small format read the way every reader of the game reads its files:
// {"name": TEXT, "size": 0..10, "scale": NUMBER, "items": [{"id": TEXT, "on": BOOL}],
//  "tags": {NAME: TEXT}}
bool readSample(const std::string& text, ReadError& error) {
    // The reader r carries the file name, the current place and the first fault through the whole
    // read, and report copies that fault into error.
    JsonReader r("sample.json");
    Json root;
    if (!parseJson(text, root, r)) return r.report(error);
    // Building the JsonObject already checks that the value is an object and holds no key outside
    // the list. It tests false after a fault, which is why top comes first in the chain below.
    const JsonObject top(r, root, {"name", "size", "scale", "items", "tags"});
    std::string name;
    int size = 0;
    float scale = 1;
    // The && chain stops at the first fault, so later fields are not read. Optional fields that
    // are absent keep the defaults set above, 0 and 1.
    const bool ok = top && top.required("name", name) && top.optional("size", size, 0, 10) &&
                    top.optional("scale", scale) &&
                    top.each("items",
                             [&](const Json& item) {
                                 // The last argument replaces the usual reason, which would list
                                 // the accepted keys.
                                 const JsonObject o(r, item, {"id", "on"}, "unknown field");
                                 std::string id;
                                 bool on = false;
                                 return o && o.required("id", id) && o.optional("on", on);
                             }) &&
                    top.entries("tags", [&](const std::string&, const Json& v) {
                        std::string tag;
                        return r.read(v, tag);
                    });
    // On this path report yields false, so the function returns false exactly when error has been
    // filled.
    return ok || r.report(error);
}

struct Fault {
    const char* text;
    const char* place;
    const char* reason;
};

TEST(JsonReader, FaultsNameTheFileThePlaceAndTheReason) {
    const Fault cases[] = {
        {"{\"name\": \"a\",\n \"size\": }", "line 2, column 10",
         "not valid JSON (syntax error while parsing value - unexpected '}'; expected '[', '{', "
         "or a literal)"},
        {R"({"name": "a", "scale": 1e400})", "line 1, column 28",
         "not valid JSON (number overflow parsing '1e400')"},
        {R"({"name": "a", "colour": 1})", "colour",
         "unknown key (expected name, size, scale, items, tags)"},
        {R"({"size": 1})", "(top)", "missing \"name\""},
        {R"({"name": 7})", "name", "expected a text, got 7"},
        {R"({"name": "a", "size": 11})", "size", "expected a whole number from 0 to 10, got 11"},
        {R"({"name": "a", "size": 1.5})", "size", "expected a whole number from 0 to 10, got 1.5"},
        {R"({"name": "a", "scale": 1e39})", "scale",
         "expected a number from -3.40282e+38 to 3.40282e+38, got 1e+39"},
        {R"({"name": "a", "scale": "big"})", "scale", "expected a number, got \"big\""},
        {R"({"name": "a", "items": [{"id": "x"}, {"id": "y", "on": 1}]})", "items[1].on",
         "expected true or false, got 1"},
        {R"({"name": "a", "items": [{"id": "x", "of": 2}]})", "items[0].of", "unknown field"},
        {R"({"name": "a", "items": {"id": "x"}})", "items", "expected a list, got {\"id\":\"x\"}"},
        {R"({"name": "a", "tags": {"b/c": 3}})", "tags[\"b/c\"]", "expected a text, got 3"},
        {R"([1, 2])", "(top)", "expected an object, got [1,2]"},
    };
    for (const Fault& c : cases) {
        ReadError error;
        EXPECT_FALSE(readSample(c.text, error)) << c.text;
        EXPECT_EQ(error.file, "sample.json") << c.text;
        EXPECT_EQ(error.place, c.place) << c.text;
        EXPECT_EQ(error.reason, c.reason) << c.text;
    }
    ReadError none;
    // The upper bound 10 itself, a negative scale and a repeated "size" key are no faults.
    EXPECT_TRUE(readSample(R"({"name": "a", "size": 10, "scale": -2.5, "items": [{"id": "x"}],
                                "tags": {"t": "u"}, "size": 3})",
                           none))
        << none.message();
}

TEST(JsonReader, WholeNumbersOutsideTheirTypeAreRefusedNotWrapped) {
    struct Case {
        const char* value;
        bool ok;
    };
    // Both ends of the 32-bit range are accepted and the next number beyond each is refused. The
    // last value is the largest unsigned 64-bit number, which a plain narrowing would turn into
    // -1.
    const Case cases[] = {{"2147483647", true},   {"-2147483648", true},
                          {"2147483648", false},  {"99999999999", false},
                          {"-2147483649", false}, {"18446744073709551615", false}};
    for (const Case& c : cases) {
        JsonReader r;
        Json j;
        ASSERT_TRUE(parseJson(c.value, j, r)) << c.value;
        // The 5 is a marker: a refused read must leave the target as it was.
        int out = 5;
        EXPECT_EQ(r.read(j, out), c.ok) << c.value;
        if (!c.ok) {
            EXPECT_EQ(out, 5) << c.value;
            EXPECT_EQ(r.error().reason, std::string("expected a whole number from -2147483648 to "
                                                    "2147483647, got ") +
                                            c.value);
        }
    }
}

TEST(JsonReader, OnlyTheFirstFaultCounts) {
    JsonReader r("f.json");
    // The place is taken when fail is called, so popping "a" afterwards does not change it. fail
    // returns false, which lets a reader pass its result straight on.
    r.push("a");
    EXPECT_FALSE(r.fail("first"));
    r.pop();
    EXPECT_FALSE(r.fail("second"));
    EXPECT_EQ(r.error().message(), "f.json: a: first");
}

TEST(JsonReader, NestingBeyondTheLimitIsRefusedWhereItStarts) {
    // Exactly kMaxJsonDepth nested arrays are still accepted; the limit is inclusive.
    const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    JsonReader ok;
    Json j;
    EXPECT_TRUE(parseJson(deepest, j, ok)) << ok.error().message();

    // Twenty thousand levels: refused at the first bracket past the limit, brackets inside
    // texts not counted.
    const std::string text = "{\"a\": \"[[[[\", \"b\": " + std::string(20000, '[');
    JsonReader r("deep.json");
    EXPECT_FALSE(parseJson(text, j, r));
    // The text before the run of brackets is 19 characters long, so the first bracket is at column
    // 20. The enclosing object is level 1, hence the 256th bracket opens level 257, the first one
    // refused, at column 20 + 256 - 1 = 275.
    EXPECT_EQ(r.error().place, "line 1, column " + std::to_string(20 + kMaxJsonDepth - 1));
    EXPECT_EQ(r.error().reason, "not valid JSON (nested more than 256 deep)");
}

TEST(JsonReader, ExcerptsAreShortWhateverTheValue) {
    Json deep = Json::array();
    // Each round moves the value built so far into a new outer array. Copying it instead would
    // walk all the levels again every time.
    for (int i = 0; i < 100000; ++i) {
        Json outer = Json::array();
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    // The limit cuts the output after ten characters, long before the innermost level.
    EXPECT_EQ(excerpt(deep, 10), "[[[[[[[[[[...");
    // For a text the limit counts what stands between the quotes, and the closing quote is still
    // written before the dots.
    EXPECT_EQ(excerpt(Json(std::string(1000, 'x')), 4), "\"xxxx\"...");
    EXPECT_EQ(excerpt(Json::parse(R"({"a": [1, 2.5, null], "b": true})")),
              R"({"a":[1,2.5,null],"b":true})");
    // A text cut inside a character still prints.
    EXPECT_EQ(excerpt(Json("\xc3\xa9\xc3\xa9"), 3).substr(0, 4), "\"\xc3\xa9\xef");
}

}  // namespace
}  // namespace sl::test
