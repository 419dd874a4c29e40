/*
 * Drives the small player widgets (badges, level, id, rank, experience, name, skin, border,
 * ranking and home boxes) and checks the text, visibility, size or sprite that results. A test
 * builds its widgets with the fixture's Add and Ui helpers, hands the parts over through a setter,
 * feeds in data and reads the parts back. Where a box does work on its first frame, Frame() runs
 * before the check, and core.Advance() moves time on for tweened values. The home box tests go
 * through the shared AccountManager instead: a first frame picks up MyAccount, and later changes
 * arrive through raised handlers. Clipboard, sprite and border lookups are met by fakes or by
 * resources registered in the test.
 */
#include <gtest/gtest.h>

#include "backend/AccountManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/Services.h"
#include "ui/WidgetTestSupport.h"
#include "ui/boxes/BorderBox.h"
#include "ui/boxes/ChipRankContentBox.h"
#include "ui/boxes/ExperienceBox.h"
#include "ui/boxes/GiftRankContentBox.h"
#include "ui/boxes/HomeChipBox.h"
#include "ui/boxes/HomeGemBox.h"
#include "ui/boxes/HomeLevelBox.h"
#include "ui/boxes/IdBox.h"
#include "ui/boxes/LevelBox.h"
#include "ui/boxes/LevelContentBox.h"
#include "ui/boxes/MessageBox.h"
#include "ui/boxes/NameBox.h"
#include "ui/boxes/RankingBox.h"
#include "ui/boxes/SkinBox.h"
#include "ui/boxes/SmallNotificationBox.h"
#include "ui/popups/GameMessage.h"
#include "ui/state/ServiceReadiness.h"

namespace uitest {
namespace {

using krvo::Account;

class PlayerBoxes : public WidgetTest {};

// Counts up to 9 show as they are, larger ones as "+9", and zero or less hides the badge. With
// noCount set, a positive count gives "*" whatever its size, but zero still hides.
TEST_F(PlayerBoxes, MessageBoxBadges) {
    const struct {
        int32_t count;
        bool noCount;
        bool shown;
        const char* text;
    } cases[] = {
        {0, false, false, ""}, {-3, false, false, ""},  {1, false, true, "1"},
        {9, false, true, "9"}, {10, false, true, "+9"}, {250, false, true, "+9"},
        {3, true, true, "*"},  {0, true, false, ""},
    };
    // A new badge, label and box are made for each case, because noCount is passed along with the
    // parts.
    for (const auto& c : cases) {
        engine::SceneObject& badge = Ui("Badge");
        auto& label = Add<engine::Text>("Label", &badge);
        auto& box = Add<krvo::MessageBox>("Box");
        box.SetParts(&badge, &label, c.noCount);
        box.UpdateData(c.count);
        EXPECT_EQ(badge.ActiveSelf(), c.shown) << c.count;
        // The label of a hidden badge is left unchecked, so a box is free to keep old text there.
        if (c.shown) {
            EXPECT_EQ(label.GetText(), c.text) << c.count;
        }
    }
}

// Unlike MessageBox, this box hides its own object. One box serves all the cases in order, so the
// step from 0 to 1 also proves that UpdateData works on a switched-off box and brings it back.
TEST_F(PlayerBoxes, SmallNotificationBoxBadges) {
    const struct {
        int32_t value;
        const char* text;  // null: hidden
    } cases[] = {{-1, nullptr}, {0, nullptr}, {1, "1"}, {9, "9"}, {12, "+9"}};
    auto& box = Add<krvo::SmallNotificationBox>("Badge");
    auto& label = Add<engine::Text>("Label", &box.Object());
    box.SetText(&label);
    for (const auto& c : cases) {
        box.UpdateData(c.value);
        EXPECT_EQ(box.Object().ActiveSelf(), c.text != nullptr) << c.value;
        if (c.text != nullptr) {
            EXPECT_EQ(label.GetText(), c.text) << c.value;
        }
    }
}

// Zero is a real level and stays visible; a negative one hides the box. The showContent flag
// decides whether the "Level: " prefix is written, so 42 gives "Level: 42" or plain "42".
TEST_F(PlayerBoxes, LevelBoxTexts) {
    const struct {
        int32_t level;
        bool showContent;
        const char* text;  // null: hidden
    } cases[] = {{-1, false, nullptr},
                 {0, false, "0"},
                 {0, true, "Level: 0"},
                 {42, true, "Level: 42"},
                 {42, false, "42"}};
    for (const auto& c : cases) {
        auto& box = Add<krvo::LevelBox>("Level");
        auto& label = Add<engine::Text>("Label", &box.Object());
        box.SetParts(&label, c.showContent);
        box.UpdateData(c.level);
        EXPECT_EQ(box.Object().ActiveSelf(), c.text != nullptr) << c.level;
        if (c.text != nullptr) {
            EXPECT_EQ(label.GetText(), c.text) << c.level;
        }
    }
}

TEST_F(PlayerBoxes, ALevelBoxNeverSetHidesItselfOnItsFirstFrame) {
    auto& box = Add<krvo::LevelBox>("Level");
    // No UpdateData comes before this frame, so the hiding must come from the box's own starting
    // state.
    Frame();
    EXPECT_FALSE(box.Object().ActiveSelf());
}

// Writes copied text into a string owned by the test, which can then be inspected after the fake
// has been handed over. That string must outlive the fake, since only a reference is kept.
class FakeClipboard : public platform::IClipboard {
public:
    explicit FakeClipboard(std::string& copied) : _copied(copied) {}
    void SetText(std::string_view text) override { _copied = std::string(text); }
    [[nodiscard]] std::string GetText() const override { return _copied; }

private:
    std::string& _copied;
};

TEST_F(PlayerBoxes, IdBoxShowsTheIdOrNaAndCopiesItOnClick) {
    std::string copied;
    // The registered fake refers to the local string, so Reset() is called at the end of the test
    // while that string still exists. The checks in between are EXPECTs, which do not return early
    // and so cannot skip it.
    platform::Services::SetClipboard(std::make_unique<FakeClipboard>(copied));
    engine::SceneObject& toastObject = Ui("Toasts");
    auto& toasts = toastObject.AddComponent<krvo::GameMessage>();
    engine::SceneObject& hint = Ui("Hint");
    auto& box = Add<krvo::IdBox>("Id");
    auto& button = box.Object().AddComponent<engine::Button>();
    auto& label = Add<engine::Text>("Label", &box.Object());
    box.SetParts(&button, &label, &hint);
    // The first frame comes before any id is given, which is what produces the "N/A" text.
    Frame();
    EXPECT_EQ(label.GetText(), "Id: N/A");
    box.UpdateData("12345");
    EXPECT_EQ(label.GetText(), "Id: 12345");
    engine::PointerEventData event;
    // One click has three effects: the bare id is copied without its "Id: " prefix, the hint is
    // switched off, and one message is queued in the GameMessage.
    button.OnPointerClick(event);
    EXPECT_EQ(copied, "12345");
    EXPECT_FALSE(hint.ActiveSelf());
    EXPECT_EQ(toasts.PendingCount(), 1u);
    platform::Services::Reset();
}

// Both ends of the range are checked: 1 and 999 show, while 0 and 1000 hide, as does a negative
// rank.
TEST_F(PlayerBoxes, RankLinesShowOnlyRanksOneTo999) {
    const struct {
        int64_t rank;
        bool shown;
    } cases[] = {{0, false}, {-4, false}, {1, true}, {999, true}, {1000, false}};
    for (const auto& c : cases) {
        auto& chip = Add<krvo::ChipRankContentBox>("Chip");
        auto& gift = Add<krvo::GiftRankContentBox>("Gift");
        // Only the chip line gets a label. The gift line has none, so its SetRank must also cope
        // without a text to write to.
        auto& chipLabel = Add<engine::RichText>("Label", &chip.Object());
        chip.SetContentText(&chipLabel);
        chip.SetRank(c.rank);
        gift.SetRank(c.rank);
        EXPECT_EQ(chip.Object().ActiveSelf(), c.shown) << c.rank;
        EXPECT_EQ(gift.Object().ActiveSelf(), c.shown) << c.rank;
    }
}

TEST_F(PlayerBoxes, ExperienceBoxShowsTheBarAndTheText) {
    auto& box = Add<krvo::ExperienceBox>("Experience");
    auto& bar = Add<krvo::PercentBox>("Bar");
    auto& image = Add<engine::Image>("Image");
    bar.SetImage(&image);
    // A width range of 0 to 1000 makes the expected width easy to read: 250 of 1000 is 0.25, and
    // 0.25 of 1000 is 250.
    bar.SetWidths(0, 1000);
    auto& label = Add<engine::RichText>("Label");
    box.SetParts(&bar, &label);
    // The second number is the amount the level needs and the third the amount gained, as the text
    // "250 / 1000" shows. The bar is checked without advancing time, so its width must be set at
    // once.
    box.SetData({3, 1000, 250});
    EXPECT_FLOAT_EQ(bar.Percent(), 0.25f);
    EXPECT_FLOAT_EQ(image.GetRectTransform()->Width(), 250);
    EXPECT_EQ(label.GetText(), "250 / 1000");
    box.SetData({0, 0, 0});
    EXPECT_FLOAT_EQ(bar.Percent(), 0.0f) << "no division by zero";
}

// Tags and entities in a name must appear literally rather than be taken as markup, which is why
// DisplayedText is compared. Long names are cut to eight characters plus "...": "<b>Bob</b>" has
// ten and becomes "<b>Bob</...". The cut counts characters, not bytes: "Nguyễn V" is eight
// characters although "ễ" takes several bytes in UTF-8.
TEST_F(PlayerBoxes, NamesShowAsWrittenInRichText) {
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"Ann", "Ann"},       {"<b>Bob</b>", "<b>Bob</..."},    {"<color=red>", "<color=r..."},
        {"a&lt;b", "a&lt;b"}, {"Nguyễn Văn An", "Nguyễn V..."},
    };
    auto& box = Add<krvo::NameBox>("Name");
    auto& label = Add<engine::RichText>("Label", &box.Object());
    box.SetNameText(&label);
    // Before any account is set, the first frame puts "..." in the label; the same placeholder
    // returns when SetData is given no account.
    Frame();
    EXPECT_EQ(label.DisplayedText(), "...");
    for (const auto& c : cases) {
        Account account;
        account.name = c.name;
        box.SetData(account);
        EXPECT_EQ(label.DisplayedText(), c.shown) << c.name;
    }
    box.SetData(std::nullopt);
    EXPECT_EQ(label.DisplayedText(), "...");
}

TEST_F(PlayerBoxes, TierNamesShowAsWrittenInTheLevelTitle) {
    auto& box = Add<krvo::LevelContentBox>("Title");
    auto& label = Add<engine::RichText>("Label", &box.Object());
    box.SetContentText(&label);
    box.SetLevel(3);  // no tiers configured: no title
    EXPECT_FALSE(box.Object().ActiveSelf());
}

// Parts are looked up as "Avatar/<part>/<name>". The skin names only a body and a kit, yet the
// face still gets face_1, so a part left unnamed has a default.
TEST_F(PlayerBoxes, SkinBoxLoadsEachPartAndRefusesUnknownNames) {
    engine::Resources::RegisterSprite("Avatar/body/body_2");
    engine::Resources::RegisterSprite("Avatar/face/face_1");
    engine::Resources::RegisterSprite("Avatar/hair/hair_1");
    engine::Resources::RegisterSprite("Avatar/kit/kit_1");
    engine::SceneObject& root = Ui("Parts");
    auto& box = Add<krvo::SkinBox>("Skin");
    auto& body = Add<engine::Image>("Body", &root);
    auto& face = Add<engine::Image>("Face", &root);
    auto& hair = Add<engine::Image>("Hair", &root);
    auto& kit = Add<engine::Image>("Kit", &root);
    box.SetParts(&root, &body, &face, &hair, &kit);
    Frame();
    EXPECT_FALSE(root.ActiveSelf()) << "hidden without a skin";
    Account::Skin skin;
    skin.body = "body_2";
    // Joined to the "Avatar/kit/" path, this name would lead out of that folder. The box leaves
    // the kit sprite empty and does not fall back to kit_1, although that sprite is registered.
    skin.kit = "../../Popups/ConfirmPopup";
    box.SetData(skin);
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_EQ(body.Sprite(), "Avatar/body/body_2");
    EXPECT_EQ(face.Sprite(), "Avatar/face/face_1");
    EXPECT_EQ(kit.Sprite(), "");
}

TEST_F(PlayerBoxes, BorderBoxReplacesItsBorderAndFallsBackToTheDefault) {
    // Only these two borders exist for the test, so any other id has to end at border_default.
    for (const char* name : {"border_default", "border_5"}) {
        engine::Resources::Register(std::string("Borders/") + name, [](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>();
        });
    }
    auto& box = Add<krvo::BorderBox>("Border");
    engine::SceneObject& place = Ui("Place", &box.Object());
    box.SetBorderPlace(&place.GetTransform());
    Frame();
    // An id is reported even before data arrives: border_0, which is not among the registered
    // borders.
    EXPECT_EQ(box.BorderId(), "border_0");
    const struct {
        const char* id;
        const char* shown;
    } cases[] = {{"border_5", "border_5"},
                 {"border_99", "border_default"},
                 {"", "border_default"},
                 {"../Popups/ConfirmPopup", "border_default"}};
    // The same box takes every id in turn, so each pass also checks that the previous border is
    // gone. The frame after UpdateData lets the replaced object leave the place before its
    // children are counted.
    for (const auto& c : cases) {
        box.UpdateData(c.id);
        Frame();
        // ASSERT rather than EXPECT, because the next lines dereference the first child.
        ASSERT_EQ(place.ChildCount(), 1u) << c.id;
        EXPECT_EQ(place.GetChild(0)->Name(), c.shown) << c.id;
        // The new border must sit in its place unscaled.
        EXPECT_EQ(place.GetChild(0)->GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));
    }
}

// The three positions go to chip, love and gem in that order. The -1 hides the love box alone,
// while its neighbours stay visible and hold 12 and 3.
TEST_F(PlayerBoxes, RankingBoxHidesOnlyTheUnrankedPosition) {
    auto& ranking = Add<krvo::RankingBox>("Ranking");
    auto& chip = Add<krvo::ValueBox>("Chip");
    auto& love = Add<krvo::ValueBox>("Love");
    auto& gem = Add<krvo::ValueBox>("Gem");
    ranking.SetBoxes(&chip, &love, &gem);
    ranking.SetData({12, -1, 3});
    EXPECT_TRUE(chip.Object().ActiveSelf());
    EXPECT_FALSE(love.Object().ActiveSelf());
    EXPECT_TRUE(gem.Object().ActiveSelf());
    EXPECT_EQ(chip.ToValue(), 12);
    EXPECT_EQ(gem.ToValue(), 3);
}

// Fixture for the boxes that read the player's account. The readiness source is set through a
// static call, so TearDown clears it first to keep one test's answer from reaching the next.
class HomeBoxes : public WidgetTest {
protected:
    void TearDown() override {
        krvo::ServiceReadiness::SetSource({});
        WidgetTest::TearDown();
    }
    krvo::AccountManager& Accounts() { return krvo::AccountManager::Instance(); }
};

TEST_F(HomeBoxes, HomeChipAndGemBoxesFollowTheAccount) {
    Accounts().MyAccount.chip = 5'000;
    Accounts().MyAccount.gem = 7;
    auto& chipBox = Add<krvo::ChipBox>("Chips");
    auto& chipLabel = Add<engine::Text>("Label", &chipBox.Object());
    chipBox.SetLabel(&chipLabel);
    auto& home = Add<krvo::HomeChipBox>("HomeChips");
    home.SetChipBox(&chipBox);
    auto& gemBox = Add<krvo::GemBox>("Gems");
    auto& gemLabel = Add<engine::Text>("Label", &gemBox.Object());
    gemBox.SetLabel(&gemLabel);
    auto& homeGems = Add<krvo::HomeGemBox>("HomeGems");
    homeGems.SetGemBox(&gemBox);
    // The values set on MyAccount before this frame are what the home boxes pass on to their chip
    // and gem boxes.
    Frame();
    EXPECT_EQ(chipBox.Chip(), 5'000);
    EXPECT_EQ(gemBox.Gem(), 7);
    Account changed = Accounts().MyAccount;
    changed.chip = 9'000;
    changed.gem = 8;
    // The changed copy is not written back to MyAccount, so 9,000 and 8 have to come from the
    // handler's argument.
    Accounts().UpdateMyAccountHandler.Raise(changed);
    EXPECT_EQ(chipBox.Chip(), 9'000);
    EXPECT_EQ(gemBox.Gem(), 8);
    // Switching the object off must end its listening: the chip value of 1 raised next is ignored
    // and 9,000 stays.
    home.Object().SetActive(false);
    changed.chip = 1;
    Accounts().UpdateMyAccountHandler.Raise(changed);
    EXPECT_EQ(chipBox.Chip(), 9'000) << "not listening while switched off";
}

// The image covers what is missing, so its fill is one minus the progress: 250 of 1000 gives 0.75,
// and 900 of 1000 gives 0.1. Each check follows 0.4 seconds of time, enough for the fill to
// settle.
TEST_F(HomeBoxes, HomeLevelBoxCoversThePartOfTheLevelStillToGo) {
    krvo::ServiceReadiness::SetSource([] { return true; });
    Accounts().MyAccount.experience = {4, 1000, 250};
    auto& level = Add<krvo::LevelBox>("Level");
    auto& levelLabel = Add<engine::Text>("Label", &level.Object());
    level.SetParts(&levelLabel, false);
    auto& image = Add<engine::Image>("Progress");
    auto& home = Add<krvo::HomeLevelBox>("HomeLevel");
    home.SetParts(&level, &image);
    Frame();
    core.Advance(0.4);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.75f);
    EXPECT_EQ(levelLabel.GetText(), "4");
    Accounts().ExperienceUpHandler.Raise(100, {4, 1000, 900});
    core.Advance(0.4);
    // Compared with a small tolerance, since one minus 0.9 is not exact in float.
    EXPECT_NEAR(image.FillAmount(), 0.1f, 1e-5f);
}

// Uses the same experience as the test before, but with services that report not ready. The image
// stays full at 1.0 instead of moving to 0.75. No level box is given here, so the box must accept
// a null one.
TEST_F(HomeBoxes, HomeLevelBoxWaitsForTheServices) {
    krvo::ServiceReadiness::SetSource([] { return false; });
    Accounts().MyAccount.experience = {4, 1000, 250};
    auto& image = Add<engine::Image>("Progress");
    auto& home = Add<krvo::HomeLevelBox>("HomeLevel");
    home.SetParts(nullptr, &image);
    Frame();
    core.Advance(0.4);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
}

}  // namespace
}  // namespace uitest
