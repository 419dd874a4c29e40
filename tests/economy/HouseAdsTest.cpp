// The house-ad view against the real local backend: the default ad when the list is empty, a
// random pick of the list replaced every 600 s of game time, the click sent before the question
// and counted by the backend, pictures fetched from the backend's own files and freed when
// replaced, and only http(s) pages opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/DataServiceTestSupport.h"
#include "devserver/webservice/AssetBundleHandlers.h"
#include "devserver/webservice/HouseAdBook.h"
#include "economy/AdsCenterView.h"
#include "economy/AdsService.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/services/PngEncoder.h"
#include "platform/services/Services.h"
#include "support/RecordingUrlOpener.h"
#include "ui/popups/CommonPopupTemplates.h"
#include "ui/popups/ConfirmPopup.h"

namespace {

using devserver::Json;
using krvo::AdsCenterView;
using krvo::AdsService;

using testsupport::RecordingUrlOpener;

// Fixture for a signed-in player with a running backend. Ads are written straight into the
// backend's store, the view reads them over the service, and addresses it opens end up in
// `opened`.
class HouseAds : public backendtest::SignedInTest {
protected:
    // The base goes first because Book() needs the server it starts. The ads already stored are
    // deleted, so a test begins with an empty list and holds only what it adds.
    void SetUp() override {
        SignedInTest::SetUp();
        krvo::RegisterCommonPopupTemplates();
        platform::Services::SetUrlOpener(std::make_unique<RecordingUrlOpener>(opened));
        for (const Json& ad : Book().List())
            Book().Delete(ad["shortCode"].get<std::string>());
    }
    // The recorder writes into this fixture's `opened`, so it is taken out of the services before
    // the fixture goes away.
    void TearDown() override {
        platform::Services::SetUrlOpener(nullptr);
        SignedInTest::TearDown();
    }

    // Built anew on each call; the ads live in the server's store, so separate calls see the same
    // list.
    devserver::HouseAdBook Book() { return devserver::HouseAdBook(server->Store()); }

    // A one-colour picture served by the backend from its own files.
    std::string Picture(const std::string& name, uint8_t red) {
        platform::Texture texture;
        texture.width = 4;
        texture.height = 2;
        // Eight turns for 4 x 2 pixels, four bytes each. Only red varies between pictures, which
        // lets a test tell from one pixel which picture it got.
        for (int i = 0; i < 8; ++i)
            texture.rgba.insert(texture.rgba.end(), {red, 10, 20, 255});
        const std::filesystem::path files =
            devserver::AssetBundleHandlers::Folder(folder.Path() / "data");
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before its address is handed out.
        std::ofstream(files / name, std::ios::binary) << *platform::PngEncoder::Encode(texture);
        return "http://127.0.0.1:" + std::to_string(*server->HttpPort()) +
               devserver::AssetBundleHandlers::PREFIX + name;
    }
    void AddAd(const std::string& code, const std::string& imageLink, const char* type = "BIG") {
        Book().Add(Json{{"shortCode", code},
                        {"name", code},
                        {"link", "https://krvo.example/" + code},
                        {"imageLink", imageLink},
                        {"type", type}});
    }
    // Reads the count the backend stored, not the client's copy. An unknown code gives -1, which
    // cannot be mistaken for an ad with 0 clicks.
    int64_t Clicks(const std::string& code) {
        for (const Json& ad : Book().List())
            if (ad["shortCode"] == code)
                return ad["clicked"];
        return -1;
    }

    AdsCenterView& Place(AdsService::AdsType type = AdsService::AdsType::BIG) {
        engine::RectTransform& screen = engine::CreateUiObject("Screen");
        return AdsCenterView::Build(screen.Object(), type, {0, 0}, {400, 200});
    }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i)
            engineLoop->Step(dt);
    }
    // Game time passes in whole frames; the backend answers between them.
    void Seconds(double seconds) {
        // Four frames a second, with any rest cut off: 599 s make 2396 frames and 600.5 s make
        // 2402.
        const int frames = static_cast<int>(seconds * 4);
        for (int i = 0; i < frames; ++i)
            engineLoop->Step(0.25);
        Settle();
    }
    // Waits, with no game time passing, for that ad to be shown.
    void Shown(AdsCenterView& view, const std::string& code) {
        // The code alone is not enough, as the image is hidden until there is something to show.
        // An empty code stands for the default ad. A failure here ends only this helper, not the
        // calling test.
        ASSERT_TRUE(Pump([&] {
            return view.CurrentAds() && view.CurrentAds()->shortCode == code &&
                   view.GetImage()->Object().ActiveSelf();
        })) << code;
    }
    krvo::ConfirmPopup& Confirm() {
        krvo::ConfirmPopup* confirm = nullptr;
        // Frames are stepped inside the condition because the popup needs them to start. Hidden
        // popups are passed over, so a question still closing from an earlier press is not taken
        // for the new one.
        EXPECT_TRUE(Pump([&] {
            engineLoop->Step(1.0 / 60);
            confirm = engine::FindObjectOfType<krvo::ConfirmPopup>();
            return confirm != nullptr && confirm->IsStart() && !confirm->IsHidden();
        }));
        // Another half second of frames (30 at 1/60 s) before the caller presses a button.
        Frames(30);
        return *confirm;
    }
    // Raises the button's event directly, without going through pointer input.
    static void Press(krvo::ConfirmPopup& confirm, const char* button) {
        confirm.Object()
            .FindChild(std::string("PopupView/") + button)
            ->GetComponent<engine::Button>()
            ->OnClick.Raise();
    }

    // The addresses handed to the opener, in order. A test with several rounds clears it between
    // them.
    std::vector<std::string> opened;
};

TEST_F(HouseAds, AnEmptyListShowsTheDefaultWhoseLinkOpensAfterTheQuestionWithNoClick) {
    AdsCenterView& view = Place();
    EXPECT_FALSE(view.GetImage()->Object().ActiveSelf()) << "hidden until the list comes";
    // The default ad is known by its empty short code.
    Shown(view, "");
    Settle();
    EXPECT_EQ(view.GetImage()->Texture(), AdsCenterView::DEFAULT_PICTURE);
    EXPECT_EQ(view.CurrentAds()->link, AdsService::DEFAULT_LINK);
    EXPECT_EQ(ReceivedEvents("ads_all"), 1u);

    view.open->OnClick.Raise();
    krvo::ConfirmPopup& confirm = Confirm();
    EXPECT_TRUE(opened.empty()) << "nothing opens before the answer";
    Press(confirm, "OkeButton");
    Settle();
    EXPECT_EQ(opened, std::vector<std::string>{AdsService::DEFAULT_LINK});
    // Settle() ran before this, so a click report still on its way would have been counted.
    EXPECT_EQ(ReceivedEvents("ads_open"), 0u) << "the default ad reports no click";
}

TEST_F(HouseAds, OneOfThreeIsPickedAtRandomAndAnotherPickComesEvery600Seconds) {
    AddAd("a", Picture("a.png", 200));
    AddAd("b", Picture("b.png", 100));
    AddAd("c", Picture("c.png", 50));
    // This one is of another type than the view asks for; if it were ever picked, the check on the
    // code in the loop would fail.
    AddAd("small", Picture("s.png", 10), "SMALL");
    AdsCenterView& view = Place();
    // Waits for an ad with a code, so the default ad does not count as a first pick.
    ASSERT_TRUE(Pump([&] { return view.CurrentAds() && !view.CurrentAds()->shortCode.empty(); }));
    std::set<std::string> seen;
    std::vector<std::string> picks;
    for (int round = 0; round < 12; ++round) {
        Settle();
        const std::string code = view.CurrentAds()->shortCode;
        EXPECT_TRUE(code == "a" || code == "b" || code == "c") << code;
        seen.insert(code);
        picks.push_back(code);
        // The number of list requests so far is the base for this round: it must stay the same for
        // 599 s and then grow by one.
        const size_t lists = ReceivedEvents("ads_all");
        Seconds(599);
        EXPECT_EQ(ReceivedEvents("ads_all"), lists) << "no new pick before 600 s";
        // On to the frame that asks again, so that the next round counts from there.
        int quarters = 0;
        // Steps in quarters to find the exact frame of the next request: 599 s + 4 x 0.25 s = 600
        // s. The limit of 8 ends the loop when no request comes, and the checks below then fail.
        while (ReceivedEvents("ads_all") == lists && quarters < 8) {
            engineLoop->Step(0.25);
            Settle();
            ++quarters;
        }
        EXPECT_EQ(ReceivedEvents("ads_all"), lists + 1);
        EXPECT_EQ(quarters, 4) << "asked again at 600 s";
    }
    EXPECT_EQ(seen.size(), 3u) << "every ad of the list comes up over twelve picks";
}

TEST_F(HouseAds, APictureIsFetchedForItsAdAndFreedWhenReplaced) {
    AddAd("a", Picture("a.png", 200));
    AdsCenterView& view = Place();
    Shown(view, "a");
    // Shown() waits for the ad, while its picture arrives by a fetch of its own, hence a second
    // wait.
    ASSERT_TRUE(Pump([&] { return !view.Picture().expired(); }));
    // Held weakly so that the test does not keep the picture alive itself; otherwise the check
    // that it was freed could not succeed.
    std::weak_ptr<const platform::Texture> first = view.Picture();
    EXPECT_EQ(first.lock()->PixelAt(0, 0).r, 200);
    // A search from position 0 that returns 0 means the texture name starts with the prefix, so
    // the image shows a fetched picture and not the default one.
    EXPECT_EQ(view.GetImage()->Texture().rfind(AdsCenterView::PICTURE_PREFIX, 0), 0u);

    Book().Delete("a");
    AddAd("b", Picture("b.png", 100));
    // Half a second past the 600 s mark, so the view has asked again and finds only "b".
    Seconds(600.5);
    Shown(view, "b");
    EXPECT_TRUE(first.expired()) << "the replaced picture is freed at once";
    ASSERT_TRUE(Pump([&] { return !view.Picture().expired(); }));
    EXPECT_EQ(view.Picture().lock()->PixelAt(0, 0).r, 100);

    // With the list empty again the view must go back to the default ad and let go of the fetched
    // picture too.
    Book().Delete("b");
    Seconds(600.5);
    Shown(view, "");
    EXPECT_TRUE(view.Picture().expired());
    EXPECT_EQ(view.GetImage()->Texture(), AdsCenterView::DEFAULT_PICTURE);
}

TEST_F(HouseAds, APressCountsTheClickBeforeTheQuestionAlsoWhenThePlayerDeclines) {
    AddAd("promo", Picture("p.png", 90));
    AdsCenterView& view = Place();
    Shown(view, "promo");
    // Declining comes first: it opens nothing yet counts, so the expected clicks are 1 after
    // "CancelButton" and 2 after "OkeButton".
    const struct {
        const char* button;
        std::vector<std::string> opened;
    } answers[] = {{"CancelButton", {}}, {"OkeButton", {"https://krvo.example/promo"}}};
    int64_t clicks = 0;
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.button);
        opened.clear();
        view.open->OnClick.Raise();
        Settle();
        // Raised before comparing: the press has already been counted while the question is still
        // open.
        EXPECT_EQ(Clicks("promo"), ++clicks) << "counted before the answer";
        Press(Confirm(), answer.button);
        Settle();
        EXPECT_EQ(opened, answer.opened);
        // The answer itself adds nothing to the count, whichever button it was.
        EXPECT_EQ(Clicks("promo"), clicks);
    }
}

TEST_F(HouseAds, OnlyWebAddressesAreFetchedOrOpened) {
    // Stored past the backend's checks, as a database changed by hand would hold them.
    {
        // The inner braces release the database lock before the view sends its request to the same
        // server.
        auto lock = server->Store().Db().Lock();
        // Written with a plain statement instead of Book().Add(), with file addresses for both the
        // page and the picture.
        devserver::Statement(server->Store().Db(),
                             "INSERT INTO house_ads (short_code, name, link, image_link, type) "
                             "VALUES ('odd', 'odd', 'file:///etc/passwd', 'file:///etc/hosts', "
                             "'BIG')")
            .Run();
    }
    AdsCenterView& view = Place();
    // The ad is still shown; only its two addresses are refused, on the client's side.
    Shown(view, "odd");
    Settle();
    EXPECT_TRUE(view.Picture().expired()) << "no picture from outside the web";
    view.open->OnClick.Raise();
    Press(Confirm(), "OkeButton");
    Settle();
    EXPECT_TRUE(opened.empty());
    // The click counts although no page opened, because it is sent before the question.
    EXPECT_EQ(Clicks("odd"), 1);
}

TEST_F(HouseAds, TheServiceReadsTheListAndHandsRefusalsToTheErrorCallback) {
    AddAd("x", Picture("x.png", 1), "SMALL");
    // Optional, so that an answer with an empty list differs from no answer yet.
    std::optional<std::vector<AdsService::Ads>> list;
    AdsService::Instance().GetALl("SMALL", [&](const auto& ads) { list = ads; }, {});
    ASSERT_TRUE(Pump([&] { return list.has_value(); }));
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].shortCode, "x");
    EXPECT_EQ((*list)[0].type, "SMALL");
    EXPECT_EQ((*list)[0].clicked, 0);

    std::optional<std::string> error;
    // The underscore keeps this flag apart from the fixture's `opened`.
    bool opened_ = false;
    // A code the backend does not know must reach the error callback with the backend's code, and
    // leave the success callback alone.
    AdsService::Instance().Open(
        "nobody", [&] { opened_ = true; }, [&](const std::string& code) { error = code; });
    ASSERT_TRUE(Pump([&] { return error.has_value(); }));
    EXPECT_EQ(*error, "ads_not_found");
    EXPECT_FALSE(opened_);
    // The success callback comes once the backend has answered, so the stored count can be read
    // right after it.
    bool counted = false;
    AdsService::Instance().Open("x", [&] { counted = true; }, {});
    ASSERT_TRUE(Pump([&] { return counted; }));
    EXPECT_EQ(Clicks("x"), 1);
}

}  // namespace
