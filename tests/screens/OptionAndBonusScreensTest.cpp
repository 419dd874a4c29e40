// The options hub, the gift code, the rating prompt and the check-in calendar in the whole app
// against both local backends, tapped through the UI driver.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/BonusManager.h"
#include "backend/ConfigManager.h"
#include "devserver/webservice/Database.h"
#include "devserver/webservice/ServiceBooks.h"
#include "economy/AppRate.h"
#include "foundation/StorageConfig.h"
#include "foundation/StorageManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/services/Ads.h"
#include "platform/services/FacebookLogin.h"
#include "platform/services/Services.h"
#include "platform/services/UrlOpener.h"
#include "screens/DailyBonusMessageBox.h"
#include "screens/GiftItemBox.h"
#include "screens/KRVO_RatingPopup.h"
#include "screens/NewDailyBonusPopup.h"
#include "screens/NewDailyBonusPopupItem.h"
#include "screens/ScreenWorld.h"
#include "table/TableManager.h"

namespace {

using screentest::BasePopup;

// Keeps each address in a vector owned by the fixture instead of opening it, and reports success,
// so a test can compare what would have been opened. It holds only a reference, so the vector must
// outlive it.
class OpenedUrls final : public platform::IUrlOpener {
public:
    explicit OpenedUrls(std::vector<std::string>& urls) : _urls(urls) {}
    bool Open(const std::string& url) override {
        _urls.push_back(url);
        return true;
    }

private:
    std::vector<std::string>& _urls;
};

// Runs the whole app with a recording URL opener in place. A test opens the options with
// Options(), taps buttons in its scroll list and reads the outcome from the popups, the stored
// values or urls.
class OptionScreens : public screentest::ScreenWorld {
protected:
    void SetUp() override {
        // Registered before the base fixture starts, so nothing run by that set-up can reach a
        // different opener.
        platform::Services::SetUrlOpener(std::make_unique<OpenedUrls>(urls));
        ScreenWorld::SetUp();
    }
    void TearDown() override {
        ScreenWorld::TearDown();
        // The stage lives in a shared instance and some tests set it to InTable. It is put back
        // here because TearDown also runs when an ASSERT ends a test early, and the next test must
        // not start at a table.
        krvo::TableManager::Instance().Stage = krvo::TableStage::OutTable;
        platform::Services::Reset();
    }
    // The result can be null when the popup does not appear, so a caller asserts on it before
    // tapping. After CloseAll the options are fetched again instead of reusing the old pointer.
    BasePopup* Options() {
        krvo::OptionPopup::ShowPopup();
        return Shown(krvo::OptionPopup::OPTION_POPUP);
    }
    // Reads the button's own active flag, which says nothing about whether its parents are shown.
    // The button must exist in the list, since the lookup is not checked for null.
    bool Visible(BasePopup& popup, const std::string& button) {
        return Widget(popup, "Scroll/List/" + button)->ActiveSelf();
    }
    ::testing::AssertionResult TapOption(BasePopup& popup, const std::string& button) {
        return Tap(popup, "Scroll/List/" + button);
    }
    // The balance as the client holds it. A payment made by the server shows here only after its
    // update has arrived, so tests wait with RunUntil before comparing.
    int64_t Chips() { return krvo::AccountManager::Instance().MyAccount.chip; }

    std::vector<std::string> urls;
};

// The same hub is read for two logins. A guest gets the link-account button and no password
// button; a user-name login gets the reverse. The Facebook link stays for both, as neither is
// linked yet.
TEST_F(OptionScreens, TheAccountActionsShowByLoginType) {
    BasePopup* options = Options();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(LoginType(), 7);
    EXPECT_TRUE(Visible(*options, "LogoutButton"));
    EXPECT_TRUE(Visible(*options, "LinkAccountButton")) << "a guest without Facebook";
    EXPECT_TRUE(Visible(*options, "LinkFacebookButton"));
    EXPECT_FALSE(Visible(*options, "ChangePassButton"));
    EXPECT_EQ(Widget(*options, "VersionNumber")->GetComponent<engine::Text>()->GetText(),
              krvo::KRVO_Model::Instance().Version());
    // The hub is closed before the login changes and opened anew afterwards, so the second set of
    // checks reads buttons laid out for the registered account.
    CloseAll();

    RegisterThroughTaps("optioner", "secret1");
    options = Options();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(Visible(*options, "ChangePassButton")) << "a user-name login";
    EXPECT_FALSE(Visible(*options, "LinkAccountButton"));
    EXPECT_TRUE(Visible(*options, "LinkFacebookButton"));
    ASSERT_TRUE(TapOption(*options, "ChangePassButton"));
    EXPECT_NE(Shown("ChangePasswordPopup"), nullptr);
}

// Follows the switch through on, reopen and off: 60 frames, then 30, still 30 with the On mark
// after reopening, then 60 again. The stored flag is checked after both taps.
TEST_F(OptionScreens, SaveEnergyRunsAt30FramesAndIsStored) {
    BasePopup* options = Options();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60) << "opening applies nothing";
    ASSERT_TRUE(TapOption(*options, "SaveEnergyButton"));
    EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
    EXPECT_TRUE(krvo::StorageManager::LoadBool(krvo::StorageConfig::SAVE_ENERGY_MODE));
    CloseAll();
    options = Options();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(Widget(*options, "Scroll/List/SaveEnergyButton/On")->ActiveSelf());
    EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
    ASSERT_TRUE(TapOption(*options, "SaveEnergyButton"));
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    // The true passed here is the fallback for a missing key, so a false result proves that
    // switching off wrote a value and did not merely leave the key absent.
    EXPECT_FALSE(krvo::StorageManager::LoadBool(krvo::StorageConfig::SAVE_ENERGY_MODE, true));
}

// The two halves need each other: the first alone would also pass if the back key did nothing at
// all, and the second shows that the same key press does open the options once no popup is left.
TEST_F(OptionScreens, TheBackKeyOpensTheOptionsOnlyWithoutAPopup) {
    auto pressBack = [&] {
        // The event is only posted here; the app acts on it while Settle runs, so checking
        // straight after Post would be too early.
        engine::Input::Post(
            engine::InputEvent::OfKey(engine::InputKind::KeyDown, engine::Key::Back));
        Settle(3);
    };
    krvo::RegisterPopup::ShowPopup();
    ASSERT_NE(Shown("RegisterPopup"), nullptr);
    pressBack();
    EXPECT_FALSE(Popups().IsActive(krvo::OptionPopup::OPTION_POPUP));
    CloseAll();
    pressBack();
    EXPECT_TRUE(Popups().IsActive(krvo::OptionPopup::OPTION_POPUP));
}

TEST_F(OptionScreens, TheLanguageCannotChangeAtATable) {
    // Set before the options open, so the hub sees the table stage both when it is laid out and
    // when the language button is tapped.
    krvo::TableManager::Instance().Stage = krvo::TableStage::InTable;
    BasePopup* options = Options();
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(TapOption(*options, "ChangeLanguageButton"));
    EXPECT_EQ(TakeMessage(), T("MESSAGE_POPUP_CONTENT_NOT_USE_INGAME"));
    // The refusal leaves the hub open, whereas an allowed language change closes it.
    EXPECT_TRUE(Popups().IsActive(krvo::OptionPopup::OPTION_POPUP));
}

// Takes one code through each answer in turn: empty, unknown, paid and already claimed. The
// balance is compared with its value before the first attempt, so a payment at any wrong step
// would show up in the sums.
TEST_F(OptionScreens, AGiftCodeGoesUpperCasedWithItsBlanksAndPaysOnce) {
    // Stored in upper case with its accents. The lower-case entry typed later matches only if
    // upper-casing also covers letters outside ASCII, such as "ậ" to "Ậ" and "à" to "À".
    AddGiftCode("NHẬNQUÀ", 777);
    const int64_t before = Chips();
    BasePopup* options = Options();
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(TapOption(*options, "GiftCodeButton"));
    BasePopup* gift = Shown("GiftCodePopup");
    ASSERT_NE(gift, nullptr);
    // Nothing has been typed yet, so this tap gets the message for an empty code, which differs
    // from the one for an unknown code.
    ASSERT_TRUE(Tap(*gift, "ClaimButton"));
    EXPECT_EQ(TakeMessage(), T("gift_code_popup_error_empty_code"));

    // The leading blank is the point of this step: were it trimmed, the code would match and pay
    // 777 here instead of being reported as unknown.
    ASSERT_TRUE(Type(*gift, "GiftCodeInputField", " nhậnquà"));
    ASSERT_TRUE(Tap(*gift, "ClaimButton"));
    EXPECT_EQ(TakeMessage(), T("gift_code_not_exists")) << "the blank was sent";
    EXPECT_EQ(Widget(*gift, "GiftCodeInputField")->GetComponent<engine::InputField>()->GetText(),
              " nhậnquà")
        << "kept for a correction";

    ASSERT_TRUE(Type(*gift, "GiftCodeInputField", "nhậnquà"));
    ASSERT_TRUE(Tap(*gift, "ClaimButton"));
    BasePopup* claim = Shown("GiftClaimPopup");
    ASSERT_NE(claim, nullptr);
    EXPECT_TRUE(Popups().IsActive("GiftCodePopup")) << "stays beneath";
    // An accepted code clears the field, while the rejected one above was left in place.
    EXPECT_EQ(Widget(*gift, "GiftCodeInputField")->GetComponent<engine::InputField>()->GetText(),
              "");
    auto* box = Widget(*claim, "GiftItemBox")->GetComponent<krvo::GiftItemBox>();
    ASSERT_EQ(box->Items().size(), 1u);
    EXPECT_EQ(box->Items()[0]->Value(), 777);
    // The claim popup shows the reward on its own; the balance changes separately, so it has to be
    // waited for.
    ASSERT_TRUE(RunUntil([&] { return Chips() == before + 777; })) << "by the server's update";
    // Gives a second payment time to arrive. If both the claim reply and the server's update added
    // the reward, the balance would end at before + 1554.
    Settle(120);
    EXPECT_EQ(Chips(), before + 777) << "once";
    ASSERT_TRUE(Tap(*claim, "ClaimButton"));
    Settle();

    // Typed in upper case this time, yet it counts as the code already claimed in lower case,
    // because both forms reach the server alike.
    ASSERT_TRUE(Type(*gift, "GiftCodeInputField", "NHẬNQUÀ"));
    ASSERT_TRUE(Tap(*gift, "ClaimButton"));
    EXPECT_EQ(TakeMessage(), T("gift_code_already_claimed"));
    EXPECT_EQ(Chips(), before + 777);
}

// Covers both sides of the limit: two stars lead to the feedback form and open no address, three
// open the store page and no form.
TEST_F(OptionScreens, TwoStarsAskForAReviewAndThreeOpenTheStore) {
    krvo::KRVO_RatingPopup::ShowPopup();
    BasePopup* rating = Shown("KRVO_RatingPopup");
    ASSERT_NE(rating, nullptr);
    ASSERT_TRUE(Tap(*rating, "StarButton2"));
    ASSERT_TRUE(Tap(*rating, "RatingButton"));
    BasePopup* review = Shown("KRVO_ReviewPopup");
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(urls.empty());
    // The rating counts as given as soon as the stars are submitted, before any feedback has been
    // typed or sent.
    EXPECT_TRUE(krvo::KRVO_Model::Instance().Rating());
    ASSERT_TRUE(Type(*review, "FeedbackInput", "Hay lắm"));
    ASSERT_TRUE(Tap(*review, "SendFeedbackButton"));
    EXPECT_EQ(TakeMessage(), T("MESSAGE_POPUP_CONTENT_RECEIVE_REVIEW"));
    EXPECT_FALSE(Popups().HasActivePopup());

    // Showing the prompt directly works again although a rating is already recorded, so both
    // branches can run in one test.
    krvo::KRVO_RatingPopup::ShowPopup();
    rating = Shown("KRVO_RatingPopup");
    ASSERT_NE(rating, nullptr);
    ASSERT_TRUE(Tap(*rating, "StarButton3"));
    ASSERT_TRUE(Tap(*rating, "RatingButton"));
    // Comparing the whole list proves that exactly one address was opened during the test,
    // including the two-star half.
    EXPECT_EQ(urls, (std::vector<std::string>{krvo::AppRate::LinkApp()}));
    EXPECT_EQ(krvo::AppRate::LinkApp(),
              std::string(krvo::AppRate::STORE_PAGE) + krvo::AppRate::BundleIndentifier());
    Settle();
    EXPECT_FALSE(Popups().HasActivePopup());
}

// Adds the check-in calendar. A test writes the player's progress straight into the local server's
// store and then opens the calendar, so the writing must come first for the popup to show it.
class DailyBonusScreens : public OptionScreens {
protected:
    // The player is on day 3 of the cycle: day 1 fully taken, day 2 only its plain reward.
    void StartOnDayThree() {
        const int64_t today = devserver::ServiceBooks::DayNumber(engine::Clock::NowUtcMs());
        // Today's index is today minus start. With today at 100 the start is 98 and the index is
        // 2, the third entry of both arrays. Indexes count from 0 while the titles count from 1.
        devserver::Json state{{"start", today - 2},
                              {"normal", {true, true, false, false, false, false, false}},
                              {"ads", {true, false, false, false, false, false, false}}};
        devserver::ServiceBooks::SetPlayerValue(web->Store(), "bonus.daily", MyId(), state);
    }
    // Opens the calendar and waits until its data part is active, because the popup appears before
    // its days are filled in. Returns null if it never showed. The wait uses EXPECT since a gtest
    // ASSERT cannot be used in a function that returns a value.
    krvo::NewDailyBonusPopup* Calendar() {
        krvo::NewDailyBonusPopup::ShowPopup();
        auto* popup = dynamic_cast<krvo::NewDailyBonusPopup*>(Shown("NewDailyBonusPopup"));
        if (popup != nullptr) {
            EXPECT_TRUE(RunUntil([&] { return popup->hasDataObject->ActiveSelf(); }));
            Settle(5);
        }
        return popup;
    }
    engine::Button* Button(BasePopup& popup, const char* name) {
        return Widget(popup, std::string("Content/") + name)->GetComponent<engine::Button>();
    }
    static bool Mark(krvo::NewDailyBonusPopupItem& item, const char* name) {
        return item.Object().FindChild(name)->ActiveSelf();
    }
    // Tests compare these colours only with each other, so the palette can change as long as past,
    // present and later days stay distinct.
    static engine::Color Colour(krvo::NewDailyBonusPopupItem& item) {
        return item.backgroundImage->GetColor();
    }
};

// Puts the player on index 7 of eight configured days while the calendar has items for 0 to 6
// only. The missing item must not stop the other days from being laid out or today's reward from
// being claimed.
TEST_F(DailyBonusScreens, ADayWithoutItsItemIsSkippedAndLoggedAndTodayStillClaims) {
    // An eighth configured day, one more than the calendar holds, and the player on it.
    devserver::Json bonus = devserver::ServiceBooks::Config(web->Store(), "bonusConfig");
    // A copy of the last day, so the added one has a valid reward and changing its id leaves the
    // original entry as it was.
    devserver::Json extra = bonus["dailies"].back();
    extra["id"] = "day_8";
    bonus["dailies"].push_back(extra);
    web->Store().SetConfig("bonusConfig", bonus.dump());
    bool loaded = false;
    // The store was changed after the app had started, so the client has to fetch the
    // configuration again. Only the first callback sets loaded; if it never runs, the wait below
    // fails.
    krvo::ConfigManager::Instance().GetConfigs([&] { loaded = true; }, {});
    ASSERT_TRUE(RunUntil([&] { return loaded; }));
    const int64_t today = devserver::ServiceBooks::DayNumber(engine::Clock::NowUtcMs());
    // Both arrays get eight flags, one for each configured day, so that index 7 has an entry. All
    // are false, which leaves today's reward open.
    devserver::ServiceBooks::SetPlayerValue(web->Store(), "bonus.daily", MyId(),
                                            devserver::Json{{"start", today - 7},
                                                            {"normal", std::vector<bool>(8, false)},
                                                            {"ads", std::vector<bool>(8, false)}});

    // Capturing starts before the calendar opens, because the messages are logged while it lays
    // out its days.
    engine::LogCapture log;
    krvo::NewDailyBonusPopup* popup = Calendar();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(log.Contains("the configured day 8 has no item in the calendar"));
    EXPECT_TRUE(log.Contains("today (day index 7) has no item in the calendar"));
    // Day() counts from 0, so the seventh and last item holds 6. The first log text above counts
    // from 1 and the second from 0.
    EXPECT_EQ(popup->DailyItems()[6]->Day(), 6) << "the days it holds are laid out";
    const int64_t before = Chips();
    ASSERT_TRUE(Tap(*popup, "Content/ClaimButton"));
    // The balance's push comes before the claim's reply: wait for both.
    ASSERT_TRUE(RunUntil([&] {
        return Chips() > before && krvo::BonusManager::Instance().ReceivedNormal(7);
    })) << "today is claimed all the same";
}

// With today at index 2, items 0 and 1 must share the past colour and items 3 to 6 the later one.
// The marks follow the stored flags, not the colour: day 2 is past but its ads reward stays
// unmarked.
TEST_F(DailyBonusScreens, DayThreeColoursTheDaysAndMarksWhatWasTaken) {
    StartOnDayThree();
    krvo::NewDailyBonusPopup* popup = Calendar();
    ASSERT_NE(popup, nullptr);
    const auto items = popup->DailyItems();
    ASSERT_EQ(items.size(), 7u);
    const engine::Color prev = Colour(*items[0]);
    const engine::Color today = Colour(*items[2]);
    const engine::Color later = Colour(*items[3]);
    EXPECT_NE(prev, today);
    EXPECT_NE(today, later);
    EXPECT_NE(prev, later);
    EXPECT_EQ(Colour(*items[1]), prev);
    // Starts at 4 because item 3 supplied the colour that the rest are compared with.
    for (size_t i = 4; i < items.size(); ++i) {
        EXPECT_EQ(Colour(*items[i]), later) << i;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(Mark(*items[i], "Today"), i == 2) << i;
    }
    EXPECT_TRUE(Mark(*items[0], "NormalReceived"));
    EXPECT_TRUE(Mark(*items[0], "AdsReceived"));
    EXPECT_TRUE(Mark(*items[1], "NormalReceived"));
    EXPECT_FALSE(Mark(*items[1], "AdsReceived"));
    EXPECT_FALSE(Mark(*items[2], "NormalReceived"));
    EXPECT_EQ(items[2]->Object().FindChild("Title")->GetComponent<engine::Text>()->GetText(),
              "Day 3");
    auto* rows = items[6]->Object().FindChild("NormalBox")->GetComponent<krvo::GiftItemBox>();
    ASSERT_FALSE(rows->Items().empty());
    // Both of today's flags are false, so both buttons are open.
    EXPECT_TRUE(Button(*popup, "ClaimButton")->IsInteractable());
    EXPECT_TRUE(Button(*popup, "AdsButton")->IsInteractable());
}

// Follows the badge from 2 to 1 to hidden as today's plain and ads rewards are taken. The ads
// reward missed on day 2 is not counted, or the badge would start at 3.
TEST_F(DailyBonusScreens, TheBadgeCountsTodaysOpenRewardsAndTheServerRefusesASecondClaim) {
    StartOnDayThree();
    // The badge as the home screen's check-in button carries it.
    engine::SceneObject& holder = engine::CreateObject("CheckInBadge");
    engine::SceneObject& badge = engine::CreateObject("Badge", &holder);
    engine::SceneObject& label = engine::CreateObject("Count", &badge);
    auto& text = label.AddComponent<engine::Text>();
    // The component sits on the holder and not on the badge, which is the object it shows and
    // hides.
    holder.AddComponent<krvo::DailyBonusMessageBox>().SetParts(&badge, &text);
    Settle(3);

    krvo::NewDailyBonusPopup* popup = Calendar();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(badge.ActiveSelf());
    EXPECT_EQ(text.GetText(), "2");
    const int64_t before = Chips();
    ASSERT_TRUE(Tap(*popup, "Content/ClaimButton"));
    // Checked before waiting for the reply: the tap itself disables the button, so the same claim
    // cannot be tapped twice while the first is under way.
    EXPECT_FALSE(Button(*popup, "ClaimButton")->IsInteractable());
    krvo::NewDailyBonusPopupItem& today = *popup->DailyItems()[2];
    ASSERT_TRUE(RunUntil([&] { return Mark(today, "NormalReceived"); }));
    EXPECT_EQ(text.GetText(), "1");
    EXPECT_TRUE(Button(*popup, "AdsButton")->IsInteractable());
    ASSERT_TRUE(RunUntil([&] { return Chips() > before; }));

    // An optional tells "no answer yet" apart from an answer with an empty code.
    std::optional<std::string> refused;
    // Calls the manager directly because the disabled button can no longer be tapped, which lets
    // the request reach the server's own check. The false asks for the plain reward, the one just
    // taken.
    krvo::BonusManager::Instance().ClaimDaily(
        false, [] {}, [&](const std::string& code) { refused = code; });
    ASSERT_TRUE(RunUntil([&] { return refused.has_value(); }));
    EXPECT_EQ(*refused, "bonus_already_claimed");

    // A video not watched to the end claims nothing and leaves the button disabled.
    auto& ads = dynamic_cast<platform::LocalAds&>(platform::Services::Ads());
    // Applies to the next video only, so the one started after reopening the calendar plays to its
    // end and claims.
    ads.ScriptNextRewarded(false);
    ASSERT_TRUE(Tap(*popup, "Content/AdsButton"));
    Confirm(true);
    // Leaves time for a wrongly sent claim to take effect before the flag and the count are
    // checked.
    Settle(60);
    EXPECT_FALSE(Button(*popup, "AdsButton")->IsInteractable());
    EXPECT_FALSE(krvo::BonusManager::Instance().ReceivedAds(2));
    EXPECT_EQ(text.GetText(), "1");
    CloseAll();

    popup = Calendar();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Button(*popup, "AdsButton")->IsInteractable()) << "open again at the next showing";
    ASSERT_TRUE(Tap(*popup, "Content/AdsButton"));
    Confirm(true);
    // Fetched again from the newly opened calendar, since the item held earlier belongs to the
    // showing that was closed.
    krvo::NewDailyBonusPopupItem& again = *popup->DailyItems()[2];
    ASSERT_TRUE(RunUntil([&] { return Mark(again, "AdsReceived"); }));
    EXPECT_FALSE(badge.ActiveSelf()) << "nothing open today";
}

}  // namespace

namespace {

using OptionLinks = OptionScreens;

// Follows a choice from the tap to the stored data. At a table the style is still accepted, unlike
// a language change, but it comes with a notice.
TEST_F(OptionLinks, ACardStyleChosenAtATableIsStoredWithItsNotice) {
    krvo::TableManager::Instance().Stage = krvo::TableStage::InTable;
    BasePopup* options = Options();
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(TapOption(*options, "CardStyleButton"));
    BasePopup* styles = Shown("CardStylePopup");
    ASSERT_NE(styles, nullptr);
    // Lets the options finish closing after the style popup has appeared, before checking that
    // they are gone.
    Settle();
    EXPECT_FALSE(Popups().IsActive(krvo::OptionPopup::OPTION_POPUP)) << "the options closed";
    ASSERT_TRUE(Tap(*styles, "CardStyleItem2"));
    EXPECT_TRUE(Widget(*styles, "CardStyleItem2/Selection")->ActiveSelf());
    EXPECT_FALSE(Widget(*styles, "CardStyleItem0/Selection")->ActiveSelf());
    ASSERT_TRUE(Tap(*styles, "UpdateButton"));
    EXPECT_EQ(TakeMessage(), T("STYLE_CARD_INGAME_MESSAGE"));
    EXPECT_EQ(Controller().AppData().cardContent, 2);
    // Reads the saved text itself, not just the value in memory. The search relies on the JSON
    // being written without a blank after the colon.
    const std::string stored = krvo::StorageManager::LoadString("Controller.AppData");
    EXPECT_NE(stored.find("\"cardContent\":2"), std::string::npos) << stored;
    EXPECT_FALSE(Popups().IsActive("CardStylePopup"));
}

// Runs the link twice, first cancelled and then accepted, so the flag is seen to stay false after
// a failure and to turn true only after a success.
TEST_F(OptionLinks, LinkingFacebookAllowsItsLoginOnlyOnceTheBackendAccepted) {
    // A cast to a reference throws if another Facebook implementation is installed, so the test
    // cannot go on against the wrong one.
    auto& facebook =
        dynamic_cast<platform::LocalFacebookLogin&>(platform::Services::FacebookLogin());
    facebook.ScriptNextLogin(platform::FacebookLoginOutcome::Cancelled);
    BasePopup* options = Options();
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(TapOption(*options, "LinkFacebookButton"));
    Confirm(true);
    EXPECT_EQ(TakeMessage(), T("MESSAGE_POPUP_CONTENT_LOGIN_FACEBOOK_FAIL"));
    EXPECT_FALSE(Controller().AppData().allowLoginFacebook) << "a cancelled sign-in links nothing";

    // Kept to show that linking adds Facebook to the current account and does not switch the
    // player to another one.
    const std::string guest = MyId();
    options = Options();
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(TapOption(*options, "LinkFacebookButton"));
    Confirm(true);
    ASSERT_TRUE(RunUntil([] { return Controller().AppData().allowLoginFacebook; }));
    // The flag alone is not enough: the app must be back on the home screen and connected before
    // the player id is compared.
    ASSERT_TRUE(RunUntil(HomeAndConnected));
    EXPECT_EQ(MyId(), guest);
}

// The two buttons treat the hub differently: the terms leave it open beneath them, while the
// language popup replaces it.
TEST_F(OptionLinks, TermsAndLanguageOpenTheirPopupsAwayFromATable) {
    BasePopup* options = Options();
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(TapOption(*options, "TermsButton"));
    ASSERT_NE(Shown("FAQSPopup"), nullptr);
    EXPECT_TRUE(Popups().IsActive(krvo::OptionPopup::OPTION_POPUP)) << "the terms open above";
    CloseAll();
    options = Options();
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(TapOption(*options, "ChangeLanguageButton"));
    ASSERT_NE(Shown("LanguagePopup"), nullptr);
    EXPECT_FALSE(Popups().IsActive(krvo::OptionPopup::OPTION_POPUP)) << "the options closed";
}

}  // namespace
