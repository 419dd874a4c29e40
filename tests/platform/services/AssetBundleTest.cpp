/*
 * Builds asset bundles in memory with AssetBundle::Encode and checks what AssetBundle::Parse
 * accepts, and which message it gives when it refuses. Manifest wraps template members in JSON;
 * GoodBundle, WithSizeField and WithPictures turn such text, or a damaged variant, into bundle
 * bytes. The refusal tests walk tables of BadCase rows and look for a fragment of the expected
 * message in the error string that Parse fills.
 */
#include "platform/services/AssetBundle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TestPictures.h"

namespace {

using platform::AssetBundle;

// The argument is the inside of the templates object, already written as JSON members. It is
// pasted in unescaped, so the caller supplies the quotes and commas.
std::string Manifest(const std::string& templates) {
    return R"({"templates":{)" + templates + "}}";
}

// Both templates name the same picture entry, so this also covers an image referenced more than
// once. The manifest stands first because Parse refuses a bundle that opens with another entry.
std::string GoodBundle() {
    return AssetBundle::Encode(
        {{"manifest.json",
          Manifest(R"("border_1":{"image":"pics/b1.png"},"border_2":{"image":"pics/b1.png"})")},
         {"pics/b1.png", testing_support::TinyPng()}});
}

TEST(AssetBundleTest, AWellFormedBundleHoldsItsTemplatesAndDecodedPictures) {
    std::string error;
    const auto bundle = AssetBundle::Parse(GoodBundle(), "borders", error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->TemplateNames(), (std::vector<std::string>{"border_1", "border_2"}));
    ASSERT_NE(bundle->Picture("pics/b1.png"), nullptr);
    EXPECT_EQ(bundle->Picture("pics/b1.png")->width, 2);
    EXPECT_EQ(bundle->Picture("pics/b1.png")->wrapMode, platform::TextureWrapMode::Clamp);
    // The bundle object stays usable after Unload, but its lookups answer as if nothing had been
    // loaded: false for a template, null for a picture.
    bundle->Unload();
    EXPECT_FALSE(bundle->HasTemplate("border_1"));
    EXPECT_EQ(bundle->Picture("pics/b1.png"), nullptr);
}

struct BadCase {
    const char* what;
    std::string bytes;
    // A fragment of the message: the loops search for it with find, so the words around it may
    // change.
    const char* reason;
};

// Encode writes the true length, so a false one is patched in afterwards while the entry still
// holds two bytes. The field starts at 4 + 4 + 4 + 2 + 13 = 27, where 13 is the length of
// "manifest.json"; another entry name would move it.
std::string WithSizeField(uint32_t size) {
    std::string bytes = AssetBundle::Encode({{"manifest.json", "{}"}});
    const size_t field = 4 + 4 + 4 + 2 + 13;
    // Lowest byte first: 0x01020304 would be stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) {
        bytes[field + i] = static_cast<char>(size >> (8 * i) & 0xff);
    }
    return bytes;
}

TEST(AssetBundleTest, MalformedOrUnsafeBundlesAreRefusedWithTheReason) {
    const std::string png = testing_support::TinyPng();
    const std::string good = GoodBundle();
    std::string badVersion = good;
    // The version follows the four magic bytes, lowest byte first, so changing this byte alone
    // makes it read as 2.
    badVersion[4] = 2;
    const std::string oneImage = Manifest(R"("b":{"image":"b.png"})");
    const BadCase cases[] = {
        {"empty", "", "not an asset bundle"},
        {"other magic", "PK\x03\x04 and more", "not an asset bundle"},
        {"header cut", good.substr(0, 9), "truncated header"},
        {"format version", badVersion, "format version 2"},
        {"no entries", AssetBundle::Encode({}), "0 entries"},
        {"cut in an entry", good.substr(0, good.size() - 10), "truncated"},
        {"trailing bytes", good + "x", "bytes after the last entry"},
        {"oversized entry", WithSizeField(AssetBundle::MAX_ENTRY_BYTES + 1), "larger than"},
        {"parent segment", AssetBundle::Encode({{"manifest.json", "{}"}, {"../evil.png", png}}),
         "unsafe entry name '../evil.png'"},
        {"absolute name", AssetBundle::Encode({{"manifest.json", "{}"}, {"/etc/x", png}}),
         "unsafe entry name"},
        {"backslash", AssetBundle::Encode({{"manifest.json", "{}"}, {"a\\..\\b", png}}),
         "unsafe entry name"},
        {"twice",
         AssetBundle::Encode({{"manifest.json", oneImage}, {"b.png", png}, {"b.png", png}}),
         "given twice"},
        {"manifest not first", AssetBundle::Encode({{"b.png", png}, {"manifest.json", oneImage}}),
         "not the manifest"},
        {"manifest not JSON", AssetBundle::Encode({{"manifest.json", "{oops"}}),
         "no template table"},
        {"missing picture", AssetBundle::Encode({{"manifest.json", oneImage}}),
         "missing entry 'b.png'"},
        {"broken picture",
         AssetBundle::Encode({{"manifest.json", oneImage}, {"b.png", png.substr(0, 40)}}),
         "entry 'b.png'"},
        {"template with a path",
         AssetBundle::Encode(
             {{"manifest.json", Manifest(R"("../b":{"image":"b.png"})")}, {"b.png", png}}),
         "unsafe template name"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(AssetBundle::Parse(c.bytes, "borders", error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find("borders"), std::string::npos) << error;
    }
}

std::string WithPictures(const std::vector<std::string>& pictures) {
    std::string templates;
    // The manifest must be the first entry, but its text is known only after the loop, so it holds
    // the slot with empty bytes until then.
    std::vector<AssetBundle::Entry> entries{{"manifest.json", ""}};
    for (size_t i = 0; i < pictures.size(); ++i) {
        const std::string name = "p" + std::to_string(i) + ".png";
        templates +=
            (i ? "," : "") + ("\"b" + std::to_string(i) + "\":{\"image\":\"" + name + "\"}");
        entries.push_back({name, pictures[i]});
    }
    entries[0].bytes = Manifest(templates);
    return AssetBundle::Encode(entries);
}

TEST(AssetBundleTest, PicturesTogetherStayWithinTheBundlesPixelBudget) {
    // One picture as large as the whole budget loads; one pixel more is refused from the
    // headers, before anything is decoded.
    const std::string big = testing_support::FlatPng(4096, 4096);
    // Ties the picture to the budget of 16,777,216 pixels. If the constant changes, the test stops
    // here rather than judging the rows below by a wrong size.
    ASSERT_EQ(4096u * 4096u, AssetBundle::MAX_TOTAL_PIXELS);
    std::string error;
    const auto full = AssetBundle::Parse(WithPictures({big}), "borders", error);
    ASSERT_TRUE(full) << error;
    EXPECT_EQ(full->Picture("p0.png")->rgba.size(), 4096u * 4096u * 4u);
    const BadCase cases[] = {
        {"one pixel over", WithPictures({big, testing_support::FlatPng(1, 1)}), "pixels"},
        {"sixteen large pictures", WithPictures(std::vector<std::string>(16, big)), "pixels"},
        {"a picture that is no PNG or JPEG",
         WithPictures({testing_support::FromHex("50363831313131313131313145")}),
         "not a PNG or JPEG"},
        {"a manifest nested too deep",
         AssetBundle::Encode({{"manifest.json", std::string(100000, '[')}}), "nested deeper"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(AssetBundle::Parse(c.bytes, "borders", error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
