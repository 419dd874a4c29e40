// The first start of the app on a fresh device, tapped by the test as a player would: the
// language question, the visit to "Language", the terms, the guest login, both set-up steps,
// then a second start that logs in by itself.
#include <gtest/gtest.h>

#include "RoadInWorld.h"
#include "foundation/KRVO_Model.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/FAQSPopup.h"
#include "screens/LanguagePopup.h"

namespace {

class RoadIn : public apptest::RoadInWorld {
protected:
    // The guest login and both set-up steps, up to "Home".
    void TapGuestAndSetUp(const std::string& name) {
        TapGuestToSetup();
        ASSERT_TRUE(ui.Type(NAME_STEP + "InputName", name).Ok());
        ASSERT_TRUE(TapWhenFree(NAME_STEP + "UpdateButton"));
        // The card-style step lies beneath the name step until that one is switched off.
        ASSERT_TRUE(TapWhenFree(STYLE_STEP + "CardStyleItem2"));
        ASSERT_TRUE(TapWhenFree(STYLE_STEP + "UpdateButton"));
        ASSERT_TRUE(RunUntil(HomeAndConnected)) << Scene();
    }
};

TEST_F(RoadIn, AFirstStartAsksTheLanguageThenTheTermsAndLogsInOnlyOnTheGuestTap) {
    engine::LogCapture log;
    ASSERT_TRUE(RunUntil([] { return Open(krvo::LanguagePopup::LANGUAGE_POPUP) != nullptr; }));
    EXPECT_EQ(Scene(), "Login");
    // It must be answered: no close; the language in use (English) is highlighted.
    EXPECT_TRUE(Frames(30));
    EXPECT_FALSE(Shown(PathIn("LanguagePopup", "CloseButton")));
    EXPECT_TRUE(Shown(PathIn("LanguagePopup", "EnglishItem/Select")));
    EXPECT_FALSE(Shown(PathIn("LanguagePopup", "VietnameseItem/Select")));

    ASSERT_TRUE(TapInPopup("LanguagePopup", "VietnameseItem"));
    ASSERT_TRUE(RunUntil([] { return Shown(PathIn("LanguagePopup", "VietnameseItem/Select")); }));
    EXPECT_FALSE(Shown(PathIn("LanguagePopup", "EnglishItem/Select")));
    ASSERT_TRUE(TapInPopup("LanguagePopup", "SelectButton"));
    ASSERT_TRUE(RunUntil([] { return Scene() == "Language"; }));
    EXPECT_EQ(Controller().AppData().language, krvo::LanguageManager::VIETNAMESE);
    EXPECT_EQ(krvo::LanguageManager::Instance().Language(), krvo::LanguageManager::VIETNAMESE);
    const double since = engine::Time::GameTime();
    ASSERT_TRUE(RunUntil([] { return Scene() == "Login"; }));
    EXPECT_NEAR(engine::Time::GameTime() - since, 3.0, 0.1);

    // Back in Vietnamese, with the terms, stored as shown at once.
    ASSERT_TRUE(RunUntil([] { return Open(krvo::FAQSPopup::FAQS_POPUP) != nullptr; }));
    EXPECT_TRUE(krvo::KRVO_Model::Instance().HasPolicy());
    engine::SceneObject* title = krvo::UiDriver::Find(PathIn("FAQSPopup", "Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::Text>()->GetText(), "Điều khoản Dravelin");
    auto* terms = dynamic_cast<krvo::FAQSPopup*>(Open("FAQSPopup"));
    auto* scroll =
        krvo::UiDriver::Find(PathIn("FAQSPopup", "Scroll"))->GetComponent<engine::ScrollView>();
    EXPECT_GT(scroll->VerticalNormalizedPosition(), 0.9f);

    // A first accept on unscrolled terms scrolls them to their end and keeps them open.
    ASSERT_TRUE(TapInPopup("FAQSPopup", "AcceptButton"));
    ASSERT_TRUE(RunUntil([&] { return terms->AceptTime() == 1; }));
    EXPECT_TRUE(Frames(40));
    EXPECT_NE(Open("FAQSPopup"), nullptr);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
    ASSERT_TRUE(TapInPopup("FAQSPopup", "AcceptButton"));
    ASSERT_TRUE(RunUntil([] { return Open("FAQSPopup") == nullptr; }));

    // Nothing has logged in: no login type is stored, the guest login waits for its tap.
    EXPECT_TRUE(Frames(60));
    EXPECT_EQ(Scene(), "Login");
    EXPECT_FALSE(log.Contains("Popup: LoadingPopup"));
    EXPECT_TRUE(krvo::AccountManager::Instance().MyAccount.Id().empty());

    TapGuestAndSetUp("Bảo Ngọc");
    EXPECT_EQ(scenes, (std::vector<std::string>{"Config", "Login", "Language", "Login",
                                                "SetupNewPlayer", "Home"}));
    const std::string id = krvo::AccountManager::Instance().MyAccount.Id();
    EXPECT_EQ(web->Store().AccountById(id)->name, "Bảo Ngọc");
    EXPECT_EQ(Controller().AppData().cardContent, 2);
    EXPECT_TRUE(Controller().AppData().setNewCard);
    for (const std::string& tap : ui.Taps()) {
        EXPECT_TRUE(log.Contains("[UI] " + tap)) << tap;
    }
}

TEST_F(RoadIn, TheNextStartLogsInByItselfWithoutAQuestionOrTheSetUp) {
    playRoadIn = true;
    RestartApp();
    ASSERT_TRUE(RunUntil(HomeAndConnected)) << Scene();
    const std::string id = krvo::AccountManager::Instance().MyAccount.Id();

    playRoadIn = false;
    RestartApp();
    engine::LogCapture log;
    ASSERT_TRUE(RunUntil(HomeAndConnected)) << Scene();
    EXPECT_EQ(scenes, (std::vector<std::string>{"Config", "Login", "Home"}));
    EXPECT_EQ(krvo::AccountManager::Instance().MyAccount.Id(), id);
    EXPECT_FALSE(log.Contains("Popup: LanguagePopup"));
    EXPECT_FALSE(log.Contains("Popup: FAQSPopup"));
    EXPECT_TRUE(ui.Taps().empty());
}

}  // namespace
