// The single-bonus notices, frame by frame on the manual clock without a backend: the text of
// the bonus kind, the stamp hidden at start, the accept that closes 2 s later, and the video
// button that closes the notice only after a video that was not completed.
#include <gtest/gtest.h>

#include <string>

#include "backend/BonusManager.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/ScreenPopupTemplates.h"
#include "ui/popups/CommonPopupTemplates.h"
#include "ui/popups/PopupTestSupport.h"

namespace {

class BonusPopups : public uitest::PopupTest {
protected:
    void SetUp() override {
        krvo::RegisterCommonPopupTemplates();
        krvo::RegisterScreenPopupTemplates();
        Controller();
        Frame();
    }
    krvo::BasePopup& Open(const std::string& name, krvo::PopupData data) {
        krvo::BasePopup* popup = Controller().ShowPopup(name, std::move(data));
        Frames(3);
        return *popup;
    }
    static std::string Content(krvo::BasePopup& popup) {
        return popup.Object()
            .FindChild("PopupView/Content")
            ->GetComponent<engine::Text>()
            ->GetText();
    }
};

TEST_F(BonusPopups, EachKindShowsItsTextAndAnotherKindKeepsTheTemplates) {
    const struct {
        const char* type;
        const char* key;
    } cases[] = {
        {krvo::BonusType::FACEBOOK_LOGIN_BONUS_TYPE, "GET_BONUS_POPUP_CONTENT_FACEBOOK"},
        {krvo::BonusType::DAILY_LOGIN_BONUS_TYPE, "GET_BONUS_POPUP_CONTENT_DAILY"},
        {krvo::BonusType::FIRST_TIME_BONUS_TYPE, "GET_BONUS_POPUP_CONTENT_FIRST"},
        {krvo::BonusType::LEVEL_UP_BONUS_TYPE, ""},
    };
    for (const auto& c : cases) {
        krvo::BasePopup& popup =
            Open("GetBonusPopup", krvo::PopupData(krvo::Bonus{"b1", c.type, 1'500'000}));
        EXPECT_EQ(Content(popup), c.key[0] ? krvo::LanguageManager::Get(c.key) : "") << c.type;
        EXPECT_FALSE(popup.Object().FindChild("PopupView/Stamp")->ActiveSelf());
        Controller().HideAnyPopup();
        Frames(30);
    }
}

TEST_F(BonusPopups, AcceptLocksAndClosesTwoSecondsLater) {
    krvo::BasePopup& popup =
        Open("FirstBonusPopup", krvo::PopupData(krvo::Bonus{"b", "first_time", 5}));
    uitest::Click(popup.Object(), "PopupView/AcceptButton");
    EXPECT_FALSE(popup.Object()
                     .FindChild("PopupView/AcceptButton")
                     ->GetComponent<engine::Button>()
                     ->Interactable());
    core.Advance(1.9);
    EXPECT_TRUE(Controller().IsActive("FirstBonusPopup"));
    core.Advance(0.2);
    EXPECT_FALSE(Controller().IsActive("FirstBonusPopup"));
}

TEST_F(BonusPopups, WithoutDataNothingIsFilled) {
    krvo::BasePopup& popup = Open("DailyBonusPopup", {});
    EXPECT_EQ(Content(popup), "");
    // No controller to show a video: the button does nothing.
    uitest::Click(popup.Object(), "PopupView/AdsAcceptButton");
    core.Advance(3.0);
    EXPECT_TRUE(Controller().IsActive("DailyBonusPopup"));
}

}  // namespace
