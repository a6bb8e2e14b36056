// The JSON reader under the content loader: syntax errors point at their line and
// column, and repeated keys are refused rather than one of them dropped.
#include <gtest/gtest.h>

#include "engine/content/json_reader.hpp"

namespace {

using crumb::ContentError;
using crumb::content::Document;

std::string refusal(const std::string& text) {
    try {
        Document doc(text, "content/scenes/S.json");
        return "(accepted)";
    } catch (const ContentError& e) {
        return e.what();
    }
}

TEST(ContentReader, RefusesMalformedTextAtItsLineAndColumn) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "line 1, column 1: the file is empty"},
        {"  // only a note\n", "line 2, column 1: the file is empty"},
        {"{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}",
         "line 3, column 18: expected a field name in double quotes, found '}'"},
        {"{\"a\": [1, 2,]}", "line 1, column 13: expected a value, found ']'"},
        {"{\"a\": 1 \"b\": 2}", "line 1, column 9: expected ',' or '}' after a field, found '\"'"},
        {"{\"a\" 1}", "line 1, column 6: expected ':' after \"a\", found '1'"},
        {"[1 2]", "line 1, column 4: expected ',' or ']' after a list item, found '2'"},
        {"{\"ok\": True}", "line 1, column 8: expected a value, found 'True'"},
        {"{'a': 1}", "line 1, column 2: expected a field name in double quotes, found '''"},
        {"{\"a\": \"caf\xc3\xa9\", \"b\": nul}",
         "line 1, column 20: expected a value, found 'nul'"},
        {"{\"a\": 01}",
         "line 1, column 7: this number is not written as JSON numbers are (like "
         "12, -0.5 or 1e3)"},
        {"{\"a\": .5}", "line 1, column 7: expected a value, found '.'"},
        {"{\"a\": 1.}", "line 1, column 7: a number needs digits after its '.'"},
        {"{\"a\": 1e999}", "line 1, column 7: this number is too large"},
        {"{\"a\": \"two\nlines\"}", "line 1, column 11: this string is not closed on its line"},
        {"{\"a\": \"\\q\"}", "line 1, column 8: unknown escape '\\q' in a string"},
        {"{\"a\": \"\\u12\"}", "line 1, column 8: a \\u escape needs four hex digits"},
        {"{\"a\": \"open", "line 1, column 7: this string is never closed"},
        {"{\"a\": 1} {",
         "line 1, column 10: expected the end of the file after the last value, "
         "found '{'"},
        {"{\"a\": 1 /* note", "line 1, column 9: a /* comment is never closed"},
        {"{\"a\": [", "line 1, column 8: expected a value, found the end of the file"},
    };
    for (auto& [text, message] : cases)
        EXPECT_EQ(refusal(text), std::string("content/scenes/S.json: ") + message) << text;
}

TEST(ContentReader, RefusesAKeyGivenTwiceNamingTheObject) {
    EXPECT_EQ(refusal(R"({"objects": [{"name": "A"}, {"name": "Milk1", "tag": "x", "tag": "y"}]})"),
              R"(content/scenes/S.json: objects[1] "Milk1": field "tag" is given twice)");
    EXPECT_EQ(refusal(R"({"a": 1, "a": 1})"),
              R"(content/scenes/S.json: top level: field "a" is given twice)");
    // The same key in two objects is fine.
    EXPECT_EQ(refusal(R"([{"a": 1}, {"a": 2}])"), "(accepted)");
}

TEST(ContentReader, ReadsValuesEscapesAndCommentsAndFindsPlacesAgain) {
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
    EXPECT_EQ(root.find("none"), nullptr);
    const auto& lid = (*root.find("objects"))[0].find("children")->items()[0];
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

}  // namespace
