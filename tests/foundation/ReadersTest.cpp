/*
 * Checks two text readers, one for XML and one for key = value lines, and the settings objects
 * filled from the second. The XML tests parse a string and look at the node tree, or at the empty
 * result and log line of a refusal. The line tests load a text into a ConfigulationReader, which
 * is then asked for typed values and for the presence of keys. The server settings and the model
 * copy their values from such a reader, so it has to be loaded before it is handed to them.
 */
#include <gtest/gtest.h>

#include <string>

#include "StorageFixture.h"
#include "foundation/ConfigulationReader.h"
#include "foundation/KRVO_Model.h"
#include "foundation/RealtimeConfiguration.h"
#include "foundation/WebserviceConfiguration.h"
#include "foundation/XmlParser.h"
#include "platform/engine/Log.h"

using krvo::ConfigulationReader;
using krvo::XmlNode;
using krvo::XmlParser;

namespace {

// attrName and attrValue run in parallel: the value at index i belongs to the name at index i. The
// order z, a shows that names are not sorted, and the link shows that &amp; is decoded inside
// attribute values.
TEST(XmlParserTest, ARootWithThreeChildrenKeepsAttributesInDocumentOrder) {
    auto root = XmlParser().Parse(R"(<?xml version="1.0" encoding="UTF-8"?>)"
                                  "<games>\n"
                                  R"(  <game id="1" name="Bầu Cua" link="a?b=1&amp;c=2"/>)"
                                  "\n"
                                  R"(  <game z="last" a="first"/>)"
                                  "\n"
                                  R"(  <game><icon/></game>)"
                                  "\n</games>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "games");
    ASSERT_EQ(root->ChildNodes.size(), 3u);
    EXPECT_EQ(root->ChildNodes[0].attrName, (std::vector<std::string>{"id", "name", "link"}));
    EXPECT_EQ(root->ChildNodes[0].attrValue,
              (std::vector<std::string>{"1", "Bầu Cua", "a?b=1&c=2"}));
    EXPECT_EQ(root->ChildNodes[1].attrName, (std::vector<std::string>{"z", "a"}));
    EXPECT_EQ(root->ChildNodes[2].ChildNodes.size(), 1u);
    EXPECT_FALSE(root->content) << "white space between elements is not content";
    EXPECT_FALSE(root->ChildNodes[0].content);
}

// An absent content means that the element has no text of its own, which is different from an
// empty string.
struct ContentCase {
    const char* xml;
    std::optional<std::string> content;
};

class XmlContentTest : public ::testing::TestWithParam<ContentCase> {};

// A later run of text replaces an earlier one. In <a>first<b>inner</b>last</a> the result is
// "last"; without the tail it stays "first", because "inner" belongs to b.
TEST_P(XmlContentTest, ContentIsTheLastRunOfText) {
    auto root = XmlParser().Parse(GetParam().xml);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->content, GetParam().content);
}

// A run of nothing but white space does not count, yet the blanks around real text are kept. The
// last case turns one numeric reference into the four UTF-8 bytes of U+1F600.
INSTANTIATE_TEST_SUITE_P(
    Documents, XmlContentTest,
    ::testing::Values(ContentCase{"<a>text</a>", "text"},
                      ContentCase{"<a>first<b>inner</b>last</a>", "last"},
                      ContentCase{"<a>first<b>inner</b></a>", "first"},
                      ContentCase{"<a>fish &amp; chips &lt;3</a>", "fish & chips <3"},
                      ContentCase{"<a><![CDATA[<raw>]]></a>", "<raw>"},
                      ContentCase{"<a>  padded  </a>", "  padded  "},
                      ContentCase{"<a/>", std::nullopt}, ContentCase{"<a>  \n\t</a>", std::nullopt},
                      ContentCase{"<a>&#x1F600;</a>", "\xF0\x9F\x98\x80"}));

class XmlRefusedTest : public ::testing::TestWithParam<const char*> {};

// A refusal has to leave the parser's own root empty as well as the returned one, so that no
// partly built tree stays reachable.
TEST_P(XmlRefusedTest, IsRefusedWithALogLine) {
    engine::LogCapture log;
    XmlParser parser;
    EXPECT_FALSE(parser.Parse(GetParam()));
    EXPECT_FALSE(parser.root);
    EXPECT_TRUE(log.Contains("XmlParser: the document is refused")) << GetParam();
}

// The bare <!DOCTYPE a> is refused just like those that declare entities, so the refusal does not
// depend on what the declaration contains. The others break XML's own rules, such as a second
// root, a repeated attribute or a mismatched end tag.
INSTANTIATE_TEST_SUITE_P(
    Documents, XmlRefusedTest,
    ::testing::Values("", "not xml", "<a>", "<a></b>", "<a/><b/>", "<a x='1' x='2'/>",
                      "<a>&undefined;</a>", "<!DOCTYPE a><a/>",
                      "<!DOCTYPE a [<!ENTITY e \"expanded\">]><a>&e;</a>",
                      "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>",
                      "<!DOCTYPE a SYSTEM \"http://127.0.0.1:1/a.dtd\"><a/>",
                      "<!DOCTYPE a [<!ENTITY % p SYSTEM \"file:///etc/passwd\"> %p;]><a/>",
                      "<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;\">"
                      "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;\">]><lolz>&lol3;</lolz>"));

TEST(XmlParserTest, NestingDeeperThanTheLimitIsRefused) {
    std::string deep;
    // The <= makes one level more than the limit; the second text, built with <, has exactly
    // MAX_DEPTH levels. With a limit of 3 these would be four levels, refused, and three,
    // accepted.
    for (size_t i = 0; i <= XmlParser::MAX_DEPTH; ++i)
        deep += "<a>";
    for (size_t i = 0; i <= XmlParser::MAX_DEPTH; ++i)
        deep += "</a>";
    EXPECT_FALSE(XmlParser().Parse(deep));
    std::string fits;
    for (size_t i = 0; i < XmlParser::MAX_DEPTH; ++i)
        fits += "<a>";
    for (size_t i = 0; i < XmlParser::MAX_DEPTH; ++i)
        fits += "</a>";
    EXPECT_TRUE(XmlParser().Parse(fits));
}

// The error state of one document must not leak into the next parse by the same object.
TEST(XmlParserTest, AParserCanBeUsedAgainAfterARefusal) {
    XmlParser parser;
    EXPECT_FALSE(parser.Parse("<!DOCTYPE a><a/>"));
    auto root = parser.Parse("<b>ok</b>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "b");
}

// Key = value configuration.

struct LineCase {
    // Becomes the suffix of the googletest name, so it has to be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    const char* text;
    std::map<std::string, std::string> expected;
};

class ConfigLinesTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ConfigLinesTest, ReadsLinesWithExactlyOneEqualsSign) {
    ConfigulationReader reader;
    reader.LoadConfig(GetParam().text);
    for (const auto& [key, value] : GetParam().expected) {
        EXPECT_EQ(reader.GetValue<std::string>(key), value) << key;
    }
    // GetValue also gives "" for a missing key, so the emptyValue case would pass without being
    // read at all; asking for the keys themselves closes that gap.
    std::vector<std::string> keys;
    for (const auto& [key, value] : GetParam().expected)
        keys.push_back(key);
    EXPECT_TRUE(reader.CheckAllKeys(keys));
}

// A line counts when it has one equals sign: b=c=d and the url with its query have two and are
// passed over, while z=9 after them is still read. Trimming covers the carriage return, the
// ideographic space and the no-break space, and either side of the sign may be empty.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConfigLinesTest,
    ::testing::Values(LineCase{"spaced", "a = 1", {{"a", "1"}}},
                      LineCase{
                          "crlf", "a=1\r\nb= two words \r\n", {{"a", "1"}, {"b", "two words"}}},
                      LineCase{"emptyValue", "a=", {{"a", ""}}},
                      LineCase{"emptyKey", "=v", {{"", "v"}}},
                      LineCase{"unicodeSpace", "\u3000host\u00a0= x", {{"host", "x"}}},
                      LineCase{"skipped",
                               "a=1\n\nno equals\nb=c=d\nurl=ws://h:3000/?x=1\nz=9",
                               {{"a", "1"}, {"z", "9"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigulationReaderTest, SkippedLinesAreNotKeys) {
    ConfigulationReader reader;
    reader.LoadConfig("b=c=d\nno equals\n\n");
    EXPECT_FALSE(reader.CheckAllKeys({"b"}));
    EXPECT_FALSE(reader.CheckAllKeys({"no equals"}));
    // No keys asked for means none is missing, so the answer is true.
    EXPECT_TRUE(reader.CheckAllKeys({}));
}

// What was read before the repeated key stays. The third line stops the reading, so a keeps 1
// rather than 3, b is there and c is never reached.
TEST(ConfigulationReaderTest, ARepeatedKeyEndsTheReading) {
    ConfigulationReader reader;
    engine::LogCapture log;
    reader.LoadConfig("a=1\nb=2\na=3\nc=4");
    EXPECT_TRUE(log.Contains("Read Config Error: "));
    EXPECT_EQ(reader.GetValue<int32_t>("a"), 1);
    EXPECT_EQ(reader.GetValue<int32_t>("b"), 2);
    EXPECT_FALSE(reader.CheckAllKeys({"c"}));
}

TEST(ConfigulationReaderTest, LoadingAgainEmptiesTheMap) {
    ConfigulationReader reader;
    reader.LoadConfig("a=1");
    reader.LoadConfig("b=2");
    EXPECT_FALSE(reader.CheckAllKeys({"a"}));
    EXPECT_TRUE(reader.CheckAllKeys({"b"}));
}

TEST(ConfigulationReaderTest, TypedValues) {
    ConfigulationReader reader;
    reader.LoadConfig(
        "port=9933\nneg=-7\nplus=+5\nbig=99999999999\nf=2.5\nyes=True\nno=false\n"
        "word=abc\nmixed=12abc\nspace=1 2");
    EXPECT_EQ(reader.GetValue<int32_t>("port"), 9933);
    EXPECT_EQ(reader.GetValue<int32_t>("neg"), -7);
    EXPECT_EQ(reader.GetValue<int32_t>("plus"), 5);
    EXPECT_EQ(reader.GetValue<int64_t>("big"), 99999999999);
    EXPECT_EQ(reader.GetValue<float>("f"), 2.5f);
    // The type is chosen at the lookup and not at loading, so the same text serves as an integer
    // and as a double.
    EXPECT_EQ(reader.GetValue<double>("port"), 9933.0);
    EXPECT_TRUE(reader.GetValue<bool>("yes"));
    EXPECT_FALSE(reader.GetValue<bool>("no"));

    // Created after the successful lookups, so the count of five covers just the failed
    // conversions below.
    engine::LogCapture log;
    // 99999999999 is larger than 2147483647, the largest int32_t, so the result is 0 and not a
    // clipped or wrapped number.
    EXPECT_EQ(reader.GetValue<int32_t>("big"), 0) << "out of range";
    EXPECT_EQ(reader.GetValue<int32_t>("word"), 0);
    // The whole value has to convert: "12abc" gives 0, not 12.
    EXPECT_EQ(reader.GetValue<int32_t>("mixed"), 0);
    EXPECT_EQ(reader.GetValue<int32_t>("space"), 0);
    EXPECT_FALSE(reader.GetValue<bool>("word"));
    EXPECT_EQ(log.Count("ConfigulationReader: the value of"), 5u);
}

TEST(ConfigulationReaderTest, AMissingKeyGivesTheDefaultOfItsKind) {
    ConfigulationReader reader;
    engine::LogCapture log;
    EXPECT_EQ(reader.GetValue<int32_t>("nothing"), 0);
    EXPECT_EQ(reader.GetValue<std::string>("nothing"), "");
    // A missing key has its own log line, different from the one for a value that does not
    // convert, and each lookup writes it again.
    EXPECT_EQ(log.Count("The key is not exists"), 2u);
}

TEST(ServerSettingsTest, DefaultsBelongToTheConstructorsWithoutAReader) {
    krvo::RealtimeConfiguration defaults;
    EXPECT_EQ(defaults.Port(), 9933);
    EXPECT_EQ(defaults.Host(), "127.0.0.1");
    EXPECT_EQ(defaults.Zone(), "ZeraraziZover");
    EXPECT_EQ(krvo::WebserviceConfiguration().Url(), "http://127.0.0.1:8090/morvi-resful-service");

    ConfigulationReader reader;
    // RealtimePort is left out, so Port() shows that the defaults are not mixed in key by key once
    // a reader is passed.
    reader.LoadConfig("RealtimeHost = 10.0.0.2\nRealtimeZone = Z\nWebserviceUrl = ws://x");
    krvo::RealtimeConfiguration configured(reader);
    EXPECT_EQ(configured.Host(), "10.0.0.2");
    EXPECT_EQ(configured.Port(), 0) << "the reader's value for a missing integer, not 9933";
    EXPECT_EQ(configured.Zone(), "Z");
    EXPECT_EQ(krvo::WebserviceConfiguration(reader).Url(), "ws://x");
}

class ModelServerConfigTest : public testing_support::StorageFixture {};

TEST_F(ModelServerConfigTest, InitConfigReadsTheFourKeys) {
    ConfigulationReader reader;
    reader.LoadConfig("WebserviceUrl=ws://h\nRealtimeHost=h\nRealtimePort=9\nRealtimeZone=z");
    krvo::KRVO_Model model;
    model.InitConfig(reader);
    // Fatal because the lines below dereference the configuration, which InitConfig has to have
    // filled.
    ASSERT_TRUE(model.serverConfig);
    EXPECT_EQ(model.serverConfig->service_url, "ws://h");
    EXPECT_EQ(model.serverConfig->realtime_ip, "h");
    EXPECT_EQ(model.serverConfig->realtime_port, 9);
    EXPECT_EQ(model.serverConfig->realtime_zone, "z");
}

}  // namespace
