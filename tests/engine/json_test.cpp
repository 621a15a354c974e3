/*
 * Checks the JSON values the engine's answers are built from, by comparing their printed text byte
 * for byte. Values are put together with Set and Push, which can be chained, and then printed with
 * Dump. The cases cover the kinds of value, the escaping and conversion of texts, the replacing of
 * keys and the adding of a value to itself.
 */
#include "engine/json.h"

#include <gtest/gtest.h>

#include <string>

namespace dm {
namespace {

TEST(EngineJson, ValuesPrintAsTheAnswersShowThem) {
    Json inner = Json::Object();
    // 4294967295 does not fit a signed 32-bit number, so it shows that large values are not cut
    // off.
    inner.Set("n", -12).Set("big", 4294967295LL).Set("yes", true).Set("no", false).Set("none", Json());
    Json list = Json::Array();
    list.Push(1).Push("two").Push(Json::Array()).Push(Json::Object()).Push(std::move(inner));
    Json top = Json::Object();
    top.Set("list", list).Set("empty", "");
    EXPECT_EQ(
        top.Dump(),
        R"({"list":[1,"two",[],{},{"n":-12,"big":4294967295,"yes":true,"no":false,"none":null}],"empty":""})");
    // Setting list into top copied it, so it still has its five entries. Size counts direct
    // members only, not what they contain.
    EXPECT_EQ(list.Size(), 5u);
    EXPECT_EQ(top.Size(), 2u);
    EXPECT_TRUE(Json().IsNull());
    EXPECT_EQ(Json().Dump(), "null");
}

TEST(EngineJson, TextIsEscapedAndWrittenAsUtf8) {
    struct Case {
        Json value;
        const char* printed;
    };
    // Plain texts are read in the game's code page, where E7 becomes the two bytes C3 A7, while
    // Utf8 keeps valid bytes and replaces a bad one with EF BF BD. Two literals are split after a
    // hex escape because the letters that follow are hex digits too and would be taken into it.
    const Case cases[] = {
        {Json("plain text"), R"("plain text")"},
        {Json("say \"hi\"\\ now"), R"("say \"hi\"\\ now")"},
        {Json("a\tb\nc\rd\x01"), R"("a\tb\nc\rd\u0001")"},
        {Json("Fran\xE7ois \x80"), "\"Fran\xC3\xA7ois \xE2\x82\xAC\""},  // the game's code page
        {Json::Utf8("/home/j\xC3\xBCrgen"), "\"/home/j\xC3\xBCrgen\""},  // kept as it is
        {Json::Utf8("bad \xFF byte"), "\"bad \xEF\xBF\xBD byte\""},
        // Long texts, whose bytes are looked at eight at a time, with the odd one anywhere.
        {Json("a plain text of some length, 0-9 ~ and {braces}"),
         R"("a plain text of some length, 0-9 ~ and {braces}")"},
        {Json("twelve chars\tthen a tab"), R"("twelve chars\tthen a tab")"},
        {Json("fifteen chars!!\""), R"("fifteen chars!!\"")"},
        {Json("sixteen chars!!!\\x"), R"("sixteen chars!!!\\x")"},
        {Json("seventeen chars!!\x7F"), R"("seventeen chars!!\u007f")"},
        {Json("eighteen chars!!!!\x1F"), R"("eighteen chars!!!!\u001f")"},
        {Json("nineteen chars!!!!!\xE9"), "\"nineteen chars!!!!!\xC3\xA9\""},
        {Json("abcdefgh\x7F"
              "bcdefghij"),
         R"("abcdefgh\u007fbcdefghij")"},
        {Json("abcdefghabc\x02"
              "efghij"),
         R"("abcdefghabc\u0002efghij")"},
        {Json("abcdefghabcde\xE9ghij"), "\"abcdefghabcde\xC3\xA9ghij\""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.Dump(), c.printed);
    // Keys go through the same escaping as values.
    Json o = Json::Object();
    o.Set("k\"ey", 1);
    EXPECT_EQ(o.Dump(), R"({"k\"ey":1})");
}

TEST(EngineJson, SettingAKeyAgainReplacesItsValueWhereItStands) {
    Json nested = Json::Object();
    nested.Set("k", 1);
    Json o = Json::Object();
    // The key also appears inside a member and inside a text: only the object's own one counts.
    o.Set("a", nested).Set("s", "x\"k\":y").Set("k", Json::Array().Push(2).Push(3)).Set("z", 0);
    // Replaces a first, a middle and a last member with values of another kind and length; the
    // order a, s, k, z must stay and the size remain 4.
    o.Set("k", "new").Set("a", 5).Set("z", Json::Object().Set("k", 9));
    EXPECT_EQ(o.Dump(), R"({"a":5,"s":"x\"k\":y","k":"new","z":{"k":9}})");
    EXPECT_EQ(o.Size(), 4u);
    // Many keys, so that new ones share a bit with old ones and are still added, not replaced.
    Json many = Json::Object();
    std::string expected = "{";
    for (int i = 0; i < 200; ++i) {
        many.Set("key" + std::to_string(i), i);
        expected += (i ? ",\"key" : "\"key") + std::to_string(i) + "\":" + std::to_string(i);
    }
    many.Set("key150", -1);
    // The 12 characters are the whole member: eight for the quoted key, one for the colon and
    // three for 150.
    expected.replace(expected.find("\"key150\":150"), 12, "\"key150\":-1");
    EXPECT_EQ(many.Dump(), expected + "}");
    EXPECT_EQ(many.Size(), 200u);
}

TEST(EngineJson, AValueCanBeAddedToItself) {
    Json a = Json::Array();
    a.Push(1);
    // The argument is the very array being changed, so what is added must be its content from
    // before the call: [1] becomes [1,[1]] and does not contain itself any deeper.
    a.Push(a);
    EXPECT_EQ(a.Dump(), "[1,[1]]");
    Json o = Json::Object();
    o.Set("x", 1);
    o.Set("self", o);
    EXPECT_EQ(o.Dump(), R"({"x":1,"self":{"x":1}})");
}

}  // namespace
}  // namespace dm
