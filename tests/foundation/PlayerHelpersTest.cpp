/*
 * Checks small helpers that do not depend on one another: chat masking, name cutting, JSON arrays,
 * border objects and web pages. The text and JSON helpers are called directly with sample input.
 * Borders and web pages need scene objects, so their tests run on FrameFixture. The border tests
 * also share the bundle slot of the one KRVO_AssetBundlesManager, which decides where a border is
 * taken from and therefore has to be emptied between tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "backend/BorderHelper.h"
#include "backend/KRVO_AssetBundlesManager.h"
#include "foundation/ChatHelper.h"
#include "foundation/Error.h"
#include "foundation/JSONHelper.h"
#include "foundation/WebHelper.h"
#include "platform/TestPictures.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/services/WebView.h"
#include "ui/state/ProfileHelper.h"

namespace {

using krvo::ChatHelper;

struct FilterCase {
    const char* input;
    std::vector<std::string> badWords;
    const char* expected;
};

// The mask has one asterisk per character covered, the spacing included: "a  b\tc" is six
// characters long and gives six. A match needs word edges on both sides, so "abcd" and "xabc"
// stay.
TEST(ChatHelperTest, ListedWordsAreMaskedAsWholeWordsInAnyCaseAndSpacing) {
    const std::vector<std::string> abc{"abc"};
    // With "a.c" listed, "abc" stays since the dot stands for itself; likewise "a\d" does not
    // catch "a1". Lengths count characters and not UTF-8 bytes, so "ĐỒ NGỐC" gives seven
    // asterisks.
    const FilterCase cases[] = {
        {"ABC", abc, "***"},
        {"a b c", abc, "*****"},
        {"a  b\tc", abc, "******"},
        {"abcd", abc, "abcd"},
        {"xabc", abc, "xabc"},
        {"x abc.", abc, "x ***."},
        {"abc abc", abc, "*** ***"},
        {"nothing here", abc, "nothing here"},
        {"anything", {}, "anything"},
        {"anything", {""}, "anything"},
        // A character with a meaning in patterns masks only itself.
        {"a.c abc", {"a.c"}, "*** abc"},
        {"ab[c] abc", {"[c]"}, "ab[c] abc"},
        {"x (y) z", {"(y)"}, "x (y) z"},
        {"a\\d1 a1", {"a\\d"}, "a\\d1 a1"},
        {"one ngu two", {"ngu", "two"}, "one *** ***"},
        // Vietnamese: diacritics are letters, case follows Unicode.
        {"Đồ ngốc quá", {"đồ ngốc"}, "******* quá"},
        {"ĐỒ NGỐC", {"đồ ngốc"}, "*******"},
        {"đồngốc", {"ngốc"}, "đồngốc"},
        {"ngốcđồ ngốc", {"ngốc"}, "ngốcđồ ****"},
        {"đ ồ", {"đồ"}, "***"},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(ChatHelper::Filter(c.input, c.badWords), c.expected);
    }
}

// The byte 0xFF cannot occur in UTF-8. It becomes U+FFFD, written here as its three bytes, and the
// words around it are still masked.
TEST(ChatHelperTest, BytesThatAreNoUtf8AreReplacedNotPassedThrough) {
    EXPECT_EQ(ChatHelper::Filter("abc \xff abc", {"abc"}), "*** \xEF\xBF\xBD ***");
}

TEST(ProfileHelperTest, NamesLongerThanEightCharactersAreCut) {
    EXPECT_EQ(krvo::ProfileHelper::CutName("Short"), "Short");
    EXPECT_EQ(krvo::ProfileHelper::CutName("EightChr"), "EightChr");
    // The cut counts characters, not bytes: the first eight are "Nguyễn V", and the three dots
    // come on top, making 11.
    EXPECT_EQ(krvo::ProfileHelper::CutName("Nguyễn Văn An"), "Nguyễn V...");
}

TEST(JSONHelperTest, ValuesConvertToTheWantedKindInOrder) {
    const auto data = nlohmann::json::parse(R"([1, "2", 3])");
    EXPECT_EQ(krvo::JSONHelper::GetArray<int32_t>(data), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(krvo::JSONHelper::GetArray<std::string>(data),
              (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(krvo::JSONHelper::GetArray<double>(nlohmann::json::parse("[0.5, \"1.5\"]")),
              (std::vector<double>{0.5, 1.5}));
    EXPECT_TRUE(krvo::JSONHelper::GetArray<int64_t>(nlohmann::json::array()).empty());
}

TEST(JSONHelperTest, AValueThatDoesNotConvertIsAClearError) {
    // 3000000000 is above the int32_t maximum of 2147483647, "12abc" is a number just at its
    // start, and {"items":[1]} is an object instead of an array. One bad element fails the whole
    // call, even after a good one as in [1, "x"].
    const char* cases[] = {R"([1, "x"])", R"([{"a":1}])",     "[1.5]",       "[3000000000]",
                           "[null]",      R"({"items":[1]})", R"(["12abc"])"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)krvo::JSONHelper::GetArray<int32_t>(nlohmann::json::parse(text)),
                     krvo::Error);
    }
}

class BorderHelperTest : public foundationtest::FrameFixture {
protected:
    BorderHelperTest() {
        krvo::KRVO_AssetBundlesManager::Instance().borderAssetBundle.reset();
        for (const char* name : {"Borders/border_default", "Borders/border_7"}) {
            engine::Resources::Register(name, [](engine::SceneObject&) {});
        }
    }
    // The manager outlives the test, so a bundle left in it would change the source of borders in
    // later tests.
    ~BorderHelperTest() override {
        krvo::KRVO_AssetBundlesManager::Instance().borderAssetBundle.reset();
    }
};

struct BorderCase {
    const char* id;
    const char* made;
    const char* logged;
};

// An id with a path in it is not reduced to its last part: "../border_7" gives the default
// although border_7 exists. An empty id takes the default without a message.
TEST_F(BorderHelperTest, WithoutABundleBordersComeFromTheResources) {
    const BorderCase cases[] = {
        {"", "border_default", nullptr},
        {"border_7", "border_7", nullptr},
        {"border_8", "border_default", "not_found_border: border_8"},
        {"../border_7", "border_default", "not_found_border: ../border_7"},
        {"x/border_7", "border_default", "not_found_border: x/border_7"},
    };
    for (const BorderCase& c : cases) {
        SCOPED_TRACE(c.id);
        engine::LogCapture log;
        engine::SceneObject* border = krvo::BorderHelper::SpawnBorder(c.id);
        ASSERT_NE(border, nullptr);
        EXPECT_EQ(border->SourceTemplate()->Path(), std::string("Borders/") + c.made);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        } else {
            EXPECT_FALSE(log.Contains("not_found"));
        }
    }
}

TEST_F(BorderHelperTest, WithABundleBordersComeFromIt) {
    std::string error;
    krvo::KRVO_AssetBundlesManager::Instance().borderAssetBundle = platform::AssetBundle::Parse(
        platform::AssetBundle::Encode(
            {{"manifest.json", R"({"templates":{"border_9":{"image":"p.png"}}})"},
             {"p.png", testing_support::TinyPng()}}),
        "krvo_borders", error);
    ASSERT_TRUE(krvo::KRVO_AssetBundlesManager::Instance().borderAssetBundle) << error;
    engine::SceneObject* fromBundle = krvo::BorderHelper::SpawnBorder("border_9");
    ASSERT_NE(fromBundle, nullptr);
    EXPECT_EQ(fromBundle->Name(), "border_9");
    // A border from the bundle has no source template, which tells it from one made out of the
    // resources.
    EXPECT_FALSE(fromBundle->SourceTemplate());

    engine::LogCapture log;
    // border_7 is registered as a resource, yet once a bundle is set an id missing from it goes
    // straight to the default.
    engine::SceneObject* fallback = krvo::BorderHelper::SpawnBorder("border_7");
    ASSERT_NE(fallback, nullptr);
    EXPECT_TRUE(log.Contains("not_found_border_assetbundle: border_7"));
    EXPECT_EQ(fallback->SourceTemplate()->Path(), "Borders/border_default");
}

}  // namespace

namespace {

class HostComponent : public engine::Component {};
class WebHelperTest : public foundationtest::FrameFixture {};

TEST_F(WebHelperTest, ThePageFillsTheScreenWithAToolbarAndShowsWithoutTransition) {
    // The size must be set before the page opens, since the frame is taken from it. Screen keeps
    // it beyond the test, hence the Reset() at the end.
    engine::Screen::SetResolution(1280, 720);
    engine::SceneObject& options = engine::CreateObject("options");
    auto& host = options.AddComponent<HostComponent>();
    platform::WebView& view = krvo::WebHelper::OpenWebView(host, "https://example.com/policy");
    EXPECT_EQ(view.Frame(), (platform::WebViewFrame{0, 0, 1280, 720}));
    EXPECT_EQ(view.Url(), "https://example.com/policy");
    EXPECT_TRUE(view.ToolbarShown() && view.ToolbarAnimated() && view.InsetAdjusted());
    EXPECT_TRUE(view.WideViewPort());
    EXPECT_TRUE(view.Visible());
    EXPECT_EQ(view.ShowTransition(), platform::WebViewTransition::None);
    EXPECT_FLOAT_EQ(view.ShowDuration(), 0.4f);
    EXPECT_EQ(options.GetComponent<platform::WebView>(), &view);
    engine::Screen::Reset();
}

TEST_F(WebHelperTest, AnAddressThatIsNotAWebPageIsNotLoaded) {
    engine::SceneObject& options = engine::CreateObject("options");
    auto& host = options.AddComponent<HostComponent>();
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "", "ftp://x"}) {
        SCOPED_TRACE(url);
        engine::LogCapture log;
        // A refusal still returns a view: it has no address loaded, and the log tells of it.
        platform::WebView& view = krvo::WebHelper::OpenWebView(host, url);
        EXPECT_EQ(view.Url(), "");
        EXPECT_TRUE(log.Contains("WebView: refused"));
    }
}

}  // namespace
