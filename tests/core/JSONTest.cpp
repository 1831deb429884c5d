/*
 * Holds the JSON reader to the strict grammar and to limits of depth and size, and the writer to
 * giving back exactly what was read. Values and objects are then compared by canonical text, so an
 * é in one character and an e with a combining accent count as the same string or key.
 */
#include "support/Testing.h"

#include <cmath>

TEST(JSON, RefusesAnythingButStandardJSON)
{
    // The last text needs its explicit length of 5: without it the array would end at the zero
    // byte and leave a valid [1].
    const QByteArray texts[] = {
        "",    R"("\sqrt")", R"("\ud800")", "\"a\tb\"", "\"\xC3\"", "[1,]",     "{a:1}",
        "'a'", "01",         "NaN",         "1e999",    "[1] x",    "[1] // c", QByteArray("[1]\0x", 5),
    };
    for (const QByteArray &text : texts)
        EXPECT_EQ(errorOf([&] { return JSON::parse(text); }), "Le texte n’est pas du JSON valide (ligne 1).")
            << text.constData();
    EXPECT_EQ(errorOf([] { return json("[\n1,\n\"ouvert\n]"); }), "Le texte n’est pas du JSON valide (ligne 3).");
}

TEST(JSON, RefusesDeepNestingInsteadOfOverflowingTheStack)
{
    const auto nested = [](int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); };
    EXPECT_EQ(JSON::compact(JSON::parse(nested(JSON::maximumDepth))), nested(JSON::maximumDepth));
    // The repeated objects never close, so the depth must be refused on the way down, before the
    // syntax error at the end is reached.
    for (const QByteArray &text :
         {nested(JSON::maximumDepth + 1), nested(1'000'000), QByteArray(R"({"a":)").repeated(1'000'000)})
        EXPECT_EQ(errorOf([&] { return JSON::parse(text); }), "Le texte JSON contient trop de niveaux imbriqués.");
}

TEST(JSON, RefusesMillionsOfValuesInsteadOfFillingTheMemory)
{
    // Holds one value more than the limit: with a limit of 3 it would be [0,0,0,0].
    const QByteArray text = '[' + QByteArray("0,").repeated(JSON::maximumValues) + "0]";
    EXPECT_EQ(errorOf([&] { return JSON::parse(text); }), "Le texte JSON contient trop d’éléments.");
}

TEST(JSON, WritesBackWhatItRead)
{
    // Each text is already in the form that the writer gives. The last one fixes the order of keys
    // by code point: U+FFFD comes before the emoji, although the emoji's first UTF-16 unit is the
    // smaller.
    for (const QByteArray text : {
             "null",
             R"({"":[],"a":{},"b":[true,false,null,[{"c":"d"}]]})",
             "[0,-1,100000,0.1,0.30000000000000004,1e+300,5e-324]",
             R"("\\sqrt \"a\" / \n\r\t\u0000\u001f")",
             "[\"é\",\"e\u0301\",\"😀\",\"\uFEFF\uFEFFa\"]",
             "{\"\uFFFD\":1,\"😀\":2}",
         })
        EXPECT_EQ(JSON::compact(JSON::parse(text)), text);
}

TEST(JSON, IndentsAndSortsKeysOfWhichTheLastRepeatWins)
{
    EXPECT_EQ(JSON::pretty(json(R"({"b":0,"a":[1,{}],"b":[]})")),
              "{\n  \"a\": [\n    1,\n    {}\n  ],\n  \"b\": []\n}");
}

TEST(JSON, RefusesToWriteANumberThatItCouldNotReadBack)
{
    for (const double number : {NAN, INFINITY})
        EXPECT_NE(errorOf([&] { return JSON::compact(JSONArray{number}); }), "");
}

TEST(JSONValue, ComparesByKindAndCanonicalText)
{
    EXPECT_EQ(json(R"({"é":["é",1],"f":2})"), json(R"({"f":2,"e\u0301":["e\u0301",1.0]})"));
    const JSONArray distinct = json(R"([1,true,"1",0,false,"",null,[],{},{"a":null},[1,2],[2,1],"e","é"])").toArray();
    // The count includes the value itself, so 1 means that no other element equals it.
    for (const JSONValue &value : distinct)
        EXPECT_EQ(distinct.count(value), 1) << JSON::compact(value).constData();
}

TEST(JSONObject, FindsAKeyHoweverItIsSpelledAndLeavesItsCopiesAlone)
{
    for (const int size : {3, 100}) {
        JSONObject object{{"é", nullptr}};
        for (int index = size; index > 0; --index)
            object.set(QString("k%1").arg(index), index);
        const JSONObject copy = object;

        object.set("e\u0301", "changé");
        EXPECT_EQ(object.remove("k2"), JSONValue(2));

        EXPECT_EQ(object["é"], "changé");
        // Setting the other spelling of é adds no entry and the removal takes one away: for 3,
        // that is 1 + 3 - 1.
        EXPECT_EQ(object.size(), size);
        EXPECT_FALSE(object.contains("k2"));
        EXPECT_TRUE(copy.contains("é") && copy["é"].isNull());
        EXPECT_EQ(copy["k2"], 2);
    }
}
