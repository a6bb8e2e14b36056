// The JSON reader under the content loader: syntax errors point at their line and
// column, repeated keys are refused rather than one of them dropped, and the tree
// built holds what the text says.
#include <gtest/gtest.h>

#include "engine/content/json_reader.hpp"

namespace {

using crumb::ContentError;
using crumb::content::Document;

// Feeds JSON text straight to `Document` and compares either the exact message it throws or the
// tree it builds. This helper turns the outcome into a string: `what()` of a `ContentError`, or
// "(accepted)" when the constructor returns. It asks nothing of the finished `Document`, so a
// refusal has to come from the constructor itself. Another exception type is not caught here and
// fails the test that called it. Tests of accepted text build their own `Document` and walk it
// from `root()`.
std::string refusal(const std::string& text) {
    try {
        Document doc(text, "content/scenes/S.json");
        return "(accepted)";
    } catch (const ContentError& e) {
        return e.what();
    }
}

TEST(ContentReader, RefusesMalformedTextAtItsLineAndColumn) {
    const std::string no_value =
        "syntax error while parsing value - unexpected end of input; expected '[', '{', or a "
        "literal";
    // Columns count from 1 and point at the offending character: in `{"a": [1, 2,]}` the `]` is
    // the 13th. Text that just stops is reported one past its end, so the 7 characters of `{"a":
    // [` give column 8. Bad numbers, unclosed strings and open comments are reported where they
    // begin, while a raw line break or a wrong escape letter is reported at that character. `01`
    // reads as a complete 0 followed by a second number, hence the complaint about the object and
    // not about the number.
    const std::pair<const char*, std::string> cases[] = {
        {"", "line 1, column 1: " + no_value},
        {"  // only a note\n", "line 2, column 1: " + no_value},
        {"{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}",
         "line 3, column 18: syntax error while parsing object key - unexpected '}'; expected "
         "string literal"},
        {"{\"a\": [1, 2,]}",
         "line 1, column 13: syntax error while parsing value - unexpected ']'; expected '[', "
         "'{', or a literal"},
        {"{\"a\": 1 \"b\": 2}",
         "line 1, column 9: syntax error while parsing object - unexpected string literal; "
         "expected '}'"},
        {"{\"a\" 1}",
         "line 1, column 6: syntax error while parsing object separator - unexpected number "
         "literal; expected ':'"},
        {"[1 2]",
         "line 1, column 4: syntax error while parsing array - unexpected number literal; "
         "expected ']'"},
        {"[1 true]",
         "line 1, column 4: syntax error while parsing array - unexpected true literal; "
         "expected ']'"},
        {"{\"ok\": True}",
         "line 1, column 8: syntax error while parsing value - invalid literal 'True'"},
        {"{'a': 1}",
         "line 1, column 2: syntax error while parsing object key - invalid literal \"'\"; "
         "expected string literal"},
        // The column counts characters: the é before is two bytes.
        {"{\"a\": \"caf\xc3\xa9\", \"b\": nul}",
         "line 1, column 20: syntax error while parsing value - invalid literal 'nul'"},
        {"{\"a\": 01}",
         "line 1, column 8: syntax error while parsing object - unexpected number literal; "
         "expected '}'"},
        {"{\"a\": .5}", "line 1, column 7: syntax error while parsing value - invalid literal '.'"},
        {"{\"a\": \xc3\xa9}",
         "line 1, column 7: syntax error while parsing value - invalid literal '\xc3\xa9'"},
        {"{\"a\": 1.}",
         "line 1, column 7: syntax error while parsing value - invalid number; expected digit "
         "after '.'"},
        {"[1, -]",
         "line 1, column 5: syntax error while parsing value - invalid number; expected digit "
         "after '-'"},
        {"{\"a\": 1e999}", "line 1, column 7: number overflow parsing '1e999'"},
        {"{\"a\": \"two\nlines\"}",
         "line 1, column 11: syntax error while parsing value - invalid string: control "
         "character U+000A (LF) must be escaped to \\u000A or \\n"},
        {"{\"a\": \"\\q\"}",
         "line 1, column 9: syntax error while parsing value - invalid string: forbidden "
         "character after backslash"},
        {"{\"a\": \"\\u12\"}",
         "line 1, column 8: syntax error while parsing value - invalid string: '\\u' must be "
         "followed by 4 hex digits"},
        {"[\"x\\ud800\"]",
         "line 1, column 4: syntax error while parsing value - invalid string: surrogate "
         "U+D800..U+DBFF must be followed by U+DC00..U+DFFF"},
        {"[\"ab\xff\"]",
         "line 1, column 5: syntax error while parsing value - invalid string: ill-formed "
         "UTF-8 byte"},
        {"{\"a\": \"open",
         "line 1, column 7: syntax error while parsing value - invalid string: missing closing "
         "quote"},
        {"{\"a\": 1} {",
         "line 1, column 10: syntax error while parsing value - unexpected '{'; expected end of "
         "input"},
        {"{\"a\": 1 /* note",
         "line 1, column 9: syntax error while parsing object - invalid comment; missing "
         "closing '*/'; expected '}'"},
        // The comment left open, not a /* in a string or a closed comment before it.
        {"{\"a\": \"/*\" /* done */ /* note",
         "line 1, column 23: syntax error while parsing object - invalid comment; missing "
         "closing '*/'; expected '}'"},
        {"{\"a\": 1 / 2}",
         "line 1, column 9: syntax error while parsing object - invalid comment; expecting '/' "
         "or '*' after '/'; expected '}'"},
        {"{\"a\": [", "line 1, column 8: " + no_value},
    };
    // The path is added here because the table holds just the part after it. `EXPECT_EQ` lets the
    // loop go on after a mismatch, and the text is printed to tell which case failed.
    for (auto& [text, message] : cases)
        EXPECT_EQ(refusal(text), "content/scenes/S.json: " + message) << text;
}

TEST(ContentReader, RefusesAKeyGivenTwiceNamingTheObject) {
    // The place combines the index in the array with the object's own name, here read before the
    // repeated key is met.
    EXPECT_EQ(refusal(R"({"objects": [{"name": "A"}, {"name": "Milk1", "tag": "x", "tag": "y"}]})"),
              R"(content/scenes/S.json: objects[1] "Milk1": field "tag" is given twice)");
    // Equal values do not excuse the repeat, and the outermost object, having no path, is called
    // "top level".
    EXPECT_EQ(refusal(R"({"a": 1, "a": 1})"),
              R"(content/scenes/S.json: top level: field "a" is given twice)");
    // The same key in two objects is fine.
    EXPECT_EQ(refusal(R"([{"a": 1}, {"a": 2}])"), "(accepted)");
}

// 200,000 keys took 18 s when each key was compared with every earlier one; in
// linear time the whole test takes a fraction of a second (bench/ measures it).
TEST(ContentReader, ObjectOfManyKeysIsCheckedForRepeatsInOnePass) {
    // Builds keys k0 to k(keys-1), each with its own number as value, then `last` with value 0.
    // Since the loop leaves a trailing comma, that final member is also what makes the text valid
    // JSON.
    auto object_of = [](int keys, const std::string& last) {
        std::string text = "{";
        for (int i = 0; i < keys; ++i)
            text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
        return text + "\"" + last + "\": 0}";
    };
    // One repeat is of a key near the start and the next is of the key directly before it, so a
    // check that looks at just one end of the object fails.
    EXPECT_EQ(refusal(object_of(200000, "k7")),
              R"(content/scenes/S.json: top level: field "k7" is given twice)");
    EXPECT_EQ(refusal(object_of(200000, "k199999")),
              R"(content/scenes/S.json: top level: field "k199999" is given twice)");
    Document doc(object_of(200000, "last"), "content/scenes/S.json");
    // 200,000 numbered keys plus "last".
    ASSERT_EQ(doc.root().size(), 200001u);
    EXPECT_EQ(doc.root().find("k123456")->number(), 123456);
    // Objects past the first few keys still see a repeat of any earlier key.
    for (int keys : {15, 16, 17, 40})
        EXPECT_NE(refusal(object_of(keys, "k0")).find("field \"k0\" is given twice"),
                  std::string::npos)
            << keys;
}

TEST(ContentReader, NamesInRefusalsAreEscapedAndCut) {
    // The JSON escapes decode to a real line feed and a real escape character; the message must
    // show them as the visible text `\n` and `\x1b`, which the raw string spells out literally.
    EXPECT_EQ(
        refusal("{\"objects\": [{\"name\": \"Milk\\n1\", \"a\\u001b\": 1, \"a\\u001b\": 2}]}"),
        R"(content/scenes/S.json: objects[0] "Milk\n1": field "a\x1b" is given twice)");
    // 1 << 20 is 1,048,576, so the key alone is a megabyte; the message must stay under 300 bytes
    // yet still give the full length.
    const std::string refused = refusal("{\"" + std::string(1 << 20, 'k') + "\": 1, \"" +
                                        std::string(1 << 20, 'k') + "\": 2}");
    EXPECT_LT(refused.size(), 300u);
    EXPECT_NE(refused.find("... (1048576 bytes)\" is given twice"), std::string::npos) << refused;
}

TEST(ContentReader, ReadsValuesEscapesAndCommentsAndFindsPlacesAgain) {
    // The text opens with a UTF-8 byte order mark. The first literal is not raw, so its `\n` is a
    // real line break that ends the `//` comment; without it the whole object would belong to the
    // comment.
    Document doc(
        "\xEF\xBB\xBF// a note\n"
        R"({"objects": [{"name": "Jar", "children": [{"name": "Lid", "k": [true, null, -2.5e1]}]}],)"
        R"( /* more */ "text": "a\"b\\c\/\n\u00e9\ud83c\udf70", "keep": "plain"})",
        "content/scenes/S.json");
    const auto& root = doc.root();
    ASSERT_TRUE(root.is_object());
    ASSERT_EQ(root.size(), 3u);
    EXPECT_EQ(root.members()[1].key, "text");  // written order
    EXPECT_EQ(root.find("text")->str(), "a\"b\\c/\n\xc3\xa9\xf0\x9f\x8d\xb0");
    EXPECT_EQ(root.find("keep")->str(), "plain");
    // An absent key gives a null pointer, so the chained lookups below rely on their keys being
    // present.
    EXPECT_EQ(root.find("none"), nullptr);
    const auto& lid = (*root.find("objects"))[0].find("children")->items()[0];
    // Bound by reference because `place_of` is given the address of a value; a copy would have an
    // address outside the document's tree.
    const auto& k = *lid.find("k");
    ASSERT_EQ(k.size(), 3u);
    EXPECT_TRUE(k[0].is_bool() && k[0].boolean());
    EXPECT_TRUE(k[1].is_null());
    EXPECT_DOUBLE_EQ(k[2].number(), -25);
    // Places of values, for messages made after the whole file is read.
    EXPECT_EQ(doc.place_of(&k[2]),
              R"(content/scenes/S.json: objects[0] "Jar" > children[0] "Lid" > k[2])");
    EXPECT_EQ(doc.place_of(&root), "content/scenes/S.json: top level");
}

TEST(ContentReader, ReadsEveryKindOfNumberAsADouble) {
    // The largest unsigned value, 2^64 - 1, has no exact double and rounds to 2^64, as does the
    // literal beside it. `EXPECT_DOUBLE_EQ` also allows a difference of 4 units in the last place.
    const std::pair<const char*, double> cases[] = {
        {"0", 0},
        {"-3", -3},
        {"2.5e-3", 0.0025},
        {"18446744073709551615", 18446744073709551615.0},  // the largest unsigned
        {"-9223372036854775808", -9223372036854775808.0},  // the smallest signed
        {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (auto& [text, number] : cases) {
        Document doc(std::string("[") + text + "]", "content/scenes/S.json");
        ASSERT_TRUE(doc.root()[0].is_number()) << text;
        EXPECT_DOUBLE_EQ(doc.root()[0].number(), number) << text;
    }
}

TEST(ContentReader, RefusesValuesNestedTooDeeply) {
    // `nested(2)` gives `[[]]`, so the argument is the number of arrays open at the deepest point.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_EQ(refusal(nested(200)), "(accepted)");
    // The first depth past the limit; the place stops at `[0]` instead of repeating an index for
    // all the levels.
    EXPECT_EQ(refusal(nested(201)),
              "content/scenes/S.json: [0]: values are nested more than 200 deep");
}

}  // namespace
