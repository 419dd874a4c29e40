// The console's house-ad and gift-code tools, tapped on "BO_Home" against the local web
// service: the ad list following adds, edits and deletes, and codes made as the popup's rules
// say and then claimed by a player.
#include <gtest/gtest.h>

#include "ConsoleToolsWorld.h"
#include "admin/BO_AddGiftCodePopup.h"
#include "admin/BO_AdsView.h"
#include "admin/BO_AdsViewItem.h"
#include "admin/BO_PackageBox.h"
#include "admin/BO_PackageBoxItem.h"

namespace consoletest {
namespace {

// Drives the two tools through the real widgets and then checks the result in up to four places:
// the frame the backend received, the message dialog, the widget state, and what a player client
// gets back. Each test begins with the console already logged in on "BO_Home" and runs as one long
// sequence, so later steps rely on popups, field texts and rows left by earlier ones. Every
// console message has to be taken before the next tap on the popup, because TakeMessage also
// closes it. The player client connects only near the end, once the console has made its changes.
const std::string ADS = "BO_Home/RightColumn/AdsTool/";
const std::string GIFT = "BO_Home/RightColumn/GiftCodeTool/";

class ContentToolsTest : public ConsoleToolsWorld {
protected:
    krvo::BO_AdsView& AdsView() {
        // Both path constants end in a slash so that child names can be appended; the slash is cut
        // off here because the tool object itself is looked up.
        return *krvo::UiDriver::Find(ADS.substr(0, ADS.size() - 1))
                    ->GetComponent<krvo::BO_AdsView>();
    }
    // Reads the rows as they are at the time of the call, so waiting for a change means calling it
    // again on each frame, as the RunUntil conditions do.
    std::vector<std::string> AdCodes() {
        std::vector<std::string> codes;
        for (krvo::BO_AdsViewItem* row : AdsView().Rows()) {
            codes.push_back(row->Data()->shortCode);
        }
        return codes;
    }
    // Null when no row carries the code; check it before RowText, which takes a reference.
    krvo::BO_AdsViewItem* AdRow(const std::string& shortCode) {
        for (krvo::BO_AdsViewItem* row : AdsView().Rows()) {
            if (row->Data()->shortCode == shortCode) {
                return row;
            }
        }
        return nullptr;
    }
    static std::string RowText(krvo::BO_AdsViewItem& row, const char* label) {
        return row.Object().FindChild(label)->GetComponent<engine::Text>()->GetText();
    }
    bool Listed(const std::string& shortCode) {
        const std::vector<std::string> codes = AdCodes();
        return std::find(codes.begin(), codes.end(), shortCode) != codes.end();
    }
    // EXPECT_TRUE rather than ASSERT_TRUE, since gtest's fatal assertions need a function
    // returning void. The result is null if the popup does not show or has another type, so
    // callers assert on it.
    krvo::BO_AddGiftCodePopup* OpenGiftCodes() {
        EXPECT_TRUE(Tap(GIFT + "OpenButton"));
        return ShownAs<krvo::BO_AddGiftCodePopup>("BO_AddGiftCodePopup");
    }
    static std::vector<krvo::BO_PackageBoxItem*> PackageRows(krvo::BasePopup& popup) {
        return Part<krvo::BO_PackageBox>(popup, "PackageBox")->Rows();
    }
    // A player's claim of the code: the packages paid, or the error code.
    Json Claim(const std::string& code) {
        // Needs ConnectPlayer first: until then there is no client to send with.
        return PlayerCall(wstest::Event("gift_code_claim", {{"code", code}}));
    }
};

TEST_F(ContentToolsTest, HouseAdsAreAddedEditedAndDeletedWithTheListFollowing) {
    // WaitSent gives a null Json when no frame came, so is_object() turns a timeout into a failure
    // here.
    ASSERT_TRUE(Sent("admin_ads_all").size() >= 1u || WaitSent("admin_ads_all").is_object())
        << "the list loads on its first start";
    const size_t seeded = AdCodes().size();

    ASSERT_TRUE(Tap(ADS + "AddButton"));
    krvo::BasePopup* add = Shown("BO_AddAdsPopup");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(TextOf(*add, "Title"), "ADD ADS");
    // The same popup serves adding and editing; a hidden update button marks the adding form.
    EXPECT_FALSE(Part(*add, "UpdateButton")->ActiveSelf());
    // The fields are checked in order before anything is sent.
    ASSERT_TRUE(Tap(In(*add, "AddButton")));
    EXPECT_EQ(TakeMessage(), "Please input short Code");
    ASSERT_TRUE(Type(In(*add, "ShortCodeInputField"), "promo_x"));
    ASSERT_TRUE(Tap(In(*add, "AddButton")));
    EXPECT_EQ(TakeMessage(), "Please input name");
    ASSERT_TRUE(Type(In(*add, "NameInputField"), "Promo X"));
    ASSERT_TRUE(Tap(In(*add, "AddButton")));
    EXPECT_EQ(TakeMessage(), "Please input link");
    ASSERT_TRUE(Type(In(*add, "LinkInputField"), "https://krvo.example/x"));
    ASSERT_TRUE(Tap(In(*add, "AddButton")));
    EXPECT_EQ(TakeMessage(), "Please input image link");
    EXPECT_TRUE(Sent("admin_ads_add").empty());
    ASSERT_TRUE(Type(In(*add, "ImageLinkInputField"), "https://krvo.example/x.png"));
    // Entry 1 is the small format: it shows the small preview and is sent as "SMALL".
    Part<engine::Dropdown>(*add, "TypeDropdown")->SetValue(1);
    EXPECT_TRUE(Part(*add, "SmallImage")->ActiveSelf());
    ASSERT_TRUE(Tap(In(*add, "AddButton")));
    const Json sent = WaitSent("admin_ads_add");
    EXPECT_EQ(sent.value("type", ""), "SMALL");
    EXPECT_EQ(sent.value("shortCode", ""), "promo_x");
    EXPECT_EQ(TakeMessage(), "add completed");
    // The adding form must be gone before the row is opened, because the editing form has the same
    // popup name and Shown could otherwise return the old one.
    ASSERT_TRUE(RunUntil([&] { return !Popups().IsActive("BO_AddAdsPopup"); }));
    ASSERT_TRUE(RunUntil([&] { return Listed("promo_x") && AdCodes().size() == seeded + 1; }))
        << "the add event reloads the list";

    krvo::BO_AdsViewItem* row = AdRow("promo_x");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(RowText(*row, "ClickedText"), "Clicked: 0");
    Settle(5);
    // Raises the click on the button directly, without the CanTap wait that Tap makes for a path.
    row->Object().FindChild("OpenButton")->GetComponent<engine::Button>()->OnClick.Raise();
    krvo::BasePopup* edit = Shown("BO_AddAdsPopup");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(TextOf(*edit, "Title"), "Edit ADS");
    // The short code identifies the ad in the delete request, so it cannot be changed while
    // editing.
    EXPECT_FALSE(Part<engine::InputField>(*edit, "ShortCodeInputField")->Interactable());
    EXPECT_EQ(Part<engine::Dropdown>(*edit, "TypeDropdown")->Value(), 1);
    ASSERT_TRUE(Type(In(*edit, "NameInputField"), "Promo Y"));
    ASSERT_TRUE(Tap(In(*edit, "UpdateButton")));
    EXPECT_EQ(WaitSent("admin_ads_update").value("name", ""), "Promo Y");
    EXPECT_EQ(TakeMessage(), "update completed");
    // Uses the row pointer found before the edit, which works because the update changes that row
    // in place.
    ASSERT_TRUE(RunUntil([&] { return RowText(*row, "NameText") == "Promo Y"; }));
    // Two requests are the first load and the reload after the add; a third would mean the update
    // had reloaded the list too.
    EXPECT_EQ(Sent("admin_ads_all").size(), 2u) << "an update refreshes the row alone";

    // Unlike adding, a completed update leaves the popup open, and so does a cancelled
    // confirmation, so the same form is used for both delete taps.
    ASSERT_TRUE(Tap(In(*edit, "DeleteButton")));
    Confirm(false);
    EXPECT_TRUE(Sent("admin_ads_delete").empty());
    ASSERT_TRUE(Tap(In(*edit, "DeleteButton")));
    Confirm(true);
    EXPECT_EQ(WaitSent("admin_ads_delete").value("shortCode", ""), "promo_x");
    EXPECT_EQ(TakeMessage(), "delete completed");
    ASSERT_TRUE(RunUntil([&] { return !Listed("promo_x") && AdCodes().size() == seeded; }));

    // The player's ad list holds what the console left.
    ConnectPlayer();
    const Json ads = PlayerCall(wstest::Event("ads_all"));
    EXPECT_EQ(ads.dump().find("promo_x"), std::string::npos) << ads.dump();
}

TEST_F(ContentToolsTest, AGlobalCodeIsUpperCasedNeedsSixCharactersAndIsClaimable) {
    krvo::BO_AddGiftCodePopup* popup = OpenGiftCodes();
    ASSERT_NE(popup, nullptr);
    // The default packages, in order.
    std::vector<std::pair<std::string, int64_t>> lines;
    for (krvo::BO_PackageBoxItem* row : PackageRows(*popup)) {
        lines.emplace_back(row->Data()->type, row->Data()->value);
    }
    EXPECT_EQ(lines, (std::vector<std::pair<std::string, int64_t>>{{"CHIP", 500000}, {"GEM", 10}}));
    // Entry 1 selects the global code, which fills the code field with a four-letter start.
    Part<engine::Dropdown>(*popup, "GiftCodeTypeDropdown")->SetValue(1);
    EXPECT_EQ(FieldOf(*popup, "CodeInputField"), "KRVO");
    // The days go in first, or the refusal below would be about them and not about the code.
    ASSERT_TRUE(Type(In(*popup, "ExpireDayTimeInputField"), "7"));
    ASSERT_TRUE(Type(In(*popup, "CodeInputField"), "abcde"));
    ASSERT_TRUE(Tap(In(*popup, "CreateButton")));
    EXPECT_EQ(TakeMessage(), "Please input code");
    // Five letters show that Type replaces the text: appended to "KRVO" they would make nine and
    // pass the length rule.
    EXPECT_EQ(FieldOf(*popup, "CodeInputField"), "ABCDE") << "upper-cased in the field";
    EXPECT_TRUE(Sent("admin_gift_code_global_create").empty());
    ASSERT_TRUE(Type(In(*popup, "CodeInputField"), "tetvui"));
    ASSERT_TRUE(Tap(In(*popup, "CreateButton")));
    const Json sent = WaitSent("admin_gift_code_global_create");
    EXPECT_EQ(sent.value("code", ""), "TETVUI");
    // The null default makes a missing field fail the comparison, and comparing with 7 requires a
    // number, not the text "7".
    EXPECT_EQ(sent.value("expireDayTime", Json()), 7);
    EXPECT_EQ(
        sent["jsonData"],
        Json::parse(R"({"packages":[{"type":"CHIP","value":500000},{"type":"GEM","value":10}]})"));
    EXPECT_EQ(TakeMessage(), "create gift code completed");
    EXPECT_EQ(FieldOf(*popup, "CodeShowInputField"), "TETVUI");

    const std::string playerId = ConnectPlayer();
    const Json claimed = Claim("TETVUI");
    ASSERT_FALSE(claimed.contains("error")) << claimed.dump();
    EXPECT_EQ(Chips(playerId) >= 500000, true);
    EXPECT_TRUE(Claim("TETVUI").contains("error")) << "once per player";

    // Days are checked before the code.
    ASSERT_TRUE(Type(In(*popup, "ExpireDayTimeInputField"), "0"));
    // A typed 0 gets the same refusal as a days field not yet filled in.
    ASSERT_TRUE(Tap(In(*popup, "CreateButton")));
    EXPECT_EQ(TakeMessage(), "Please input expireDayTime");
}

TEST_F(ContentToolsTest, OneOffCodesComeOnePerLineAndZeroPackagesAreLeftOut) {
    krvo::BO_AddGiftCodePopup* popup = OpenGiftCodes();
    ASSERT_NE(popup, nullptr);
    // The type dropdown is left alone here, so the popup opens on one-off codes, where the number
    // is checked before the days.
    ASSERT_TRUE(Tap(In(*popup, "CreateButton")));
    EXPECT_EQ(TakeMessage(), "Please input Number");
    ASSERT_TRUE(Type(In(*popup, "NumberInputField"), "3"));
    ASSERT_TRUE(Tap(In(*popup, "CreateButton")));
    EXPECT_EQ(TakeMessage(), "Please input expireDayTime");
    ASSERT_TRUE(Type(In(*popup, "ExpireDayTimeInputField"), "2"));
    // Both default lines typed down to 0, one with group separators first.
    std::vector<krvo::BO_PackageBoxItem*> rows = PackageRows(*popup);
    ASSERT_EQ(rows.size(), 2u);
    rows[0]
        ->Object()
        .FindChild("ValueInputField")
        ->GetComponent<engine::InputField>()
        ->SetText("1,234,567");
    // The separators are dropped for the value but kept in the field's text.
    EXPECT_EQ(rows[0]->Data()->value, 1'234'567);
    EXPECT_EQ(rows[0]
                  ->Object()
                  .FindChild("ValueInputField")
                  ->GetComponent<engine::InputField>()
                  ->GetText(),
              "1,234,567");
    for (krvo::BO_PackageBoxItem* row : rows) {
        row->Object()
            .FindChild("ValueInputField")
            ->GetComponent<engine::InputField>()
            ->SetText("0");
    }
    ASSERT_TRUE(Tap(In(*popup, "CreateButton")));
    const Json sent = WaitSent("admin_gift_code_create");
    EXPECT_EQ(sent.value("numberCode", Json()), 3);
    // With both lines at 0 the package list is empty, yet the request is still sent and the codes
    // are made.
    EXPECT_EQ(sent["jsonData"], Json::parse(R"({"packages":[]})"));
    EXPECT_EQ(TakeMessage(), "create gift code completed");
    const std::string shown = FieldOf(*popup, "CodeShowInputField");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), '\n') << "each code after a line break";
    std::vector<std::string> codes;
    // Starts at 1 to skip the leading break. For "\nAA\nBB\nCC" (size 9) the pieces start at 1, 4
    // and 7; the last search finds nothing, so end becomes 9, at becomes 10 and the loop stops. A
    // trailing break would add an empty fourth code and fail the count.
    for (size_t at = 1; at <= shown.size();) {
        const size_t end = std::min(shown.find('\n', at), shown.size());
        codes.push_back(shown.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(codes.size(), 3u) << shown;

    // A code with a gem line is claimable once, by one player.
    Part<krvo::BO_PackageBox>(*popup, "PackageBox")->AddNew();
    Settle(5);
    // Fetched again because the earlier vector holds only the two default rows. Those stay at 0,
    // so only the new line is sent.
    rows = PackageRows(*popup);
    ASSERT_EQ(rows.size(), 3u);
    rows[2]->Object().FindChild("TypeDropdown")->GetComponent<engine::Dropdown>()->SetValue(1);
    rows[2]
        ->Object()
        .FindChild("ValueInputField")
        ->GetComponent<engine::InputField>()
        ->SetText("9");
    ASSERT_TRUE(Type(In(*popup, "NumberInputField"), "1"));
    ASSERT_TRUE(Tap(In(*popup, "CreateButton")));
    // Waits for the second frame, as the first request of this key is still on record with its
    // empty package list.
    EXPECT_EQ(WaitSent("admin_gift_code_create", 2)["jsonData"],
              Json::parse(R"({"packages":[{"type":"GEM","value":9}]})"));
    EXPECT_EQ(TakeMessage(), "create gift code completed");
    // With one code the field is a line break and the code, so dropping the first character leaves
    // the code.
    const std::string code = FieldOf(*popup, "CodeShowInputField").substr(1);
    const std::string playerId = ConnectPlayer();
    // Read before the claim, so the check holds whatever balance a new player starts with.
    const int64_t before = Gems(playerId);
    ASSERT_FALSE(Claim(code).contains("error"));
    EXPECT_EQ(Gems(playerId), before + 9);
    EXPECT_TRUE(Claim(code).contains("error"));

    // Clear empties the list.
    ASSERT_TRUE(Tap(In(*popup, "PackageBox/ClearButton")));
    EXPECT_TRUE(Part<krvo::BO_PackageBox>(*popup, "PackageBox")->GetPackageData().empty());
    // The rows are checked as well as the data, since a line can be on screen and still add
    // nothing to a request.
    EXPECT_TRUE(PackageRows(*popup).empty());
}

}  // namespace
}  // namespace consoletest
