// The console's two dialogs as the tools use them: the message dialog's OK calls its handler
// once (or only closes without one), the question dialog answers true or false once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConsoleWorld.h"
#include "admin/BO_ConfirmPopup.h"
#include "admin/BO_MessagePopup.h"

namespace consoletest {
namespace {

class ConsoleDialogsTest : public ConsoleWorld {
protected:
    // The path of the newest open dialog of that name, once it listens.
    std::string Open(std::string_view name) {
        krvo::PopupController* popups = krvo::PopupController::Instance();
        EXPECT_TRUE(RunUntil([&] { return popups->IsActive(name); }));
        Settle();
        return krvo::UiDriver::PathOf(popups->GetLastPopup()->Object()) + "/PopupView/";
    }
    bool Closed(std::string_view name) {
        return RunUntil([&] { return !krvo::PopupController::Instance()->IsActive(name); });
    }
};

TEST_F(ConsoleDialogsTest, TheMessageOkCallsItsHandlerOnceThenCloses) {
    int calls = 0;
    krvo::BO_MessagePopup* shown =
        krvo::BO_MessagePopup::ShowPopup("message", "Ban completed", [&] { ++calls; });
    EXPECT_NE(shown, nullptr);
    const std::string path = Open(krvo::BO_MessagePopup::NAME_POPUP);
    EXPECT_EQ(krvo::UiDriver::Find(path + "Title")->GetComponent<engine::Text>()->GetText(),
              "message");
    ASSERT_TRUE(Tap(path + "OkeButton"));
    EXPECT_TRUE(Closed(krvo::BO_MessagePopup::NAME_POPUP));
    EXPECT_EQ(calls, 1);

    krvo::BO_MessagePopup::ShowPopup("Error", "Please input id");
    ASSERT_TRUE(Tap(Open(krvo::BO_MessagePopup::NAME_POPUP) + "OkeButton"));
    EXPECT_TRUE(Closed(krvo::BO_MessagePopup::NAME_POPUP));
}

TEST_F(ConsoleDialogsTest, TheQuestionAnswersOnceWithTheButtonPressed) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        std::vector<bool> answers;
        krvo::BO_ConfirmPopup::ShowPopup("warning!", "Do you want to reset password of this user?",
                                         [&](bool answer) { answers.push_back(answer); });
        const std::string path = Open(krvo::BO_ConfirmPopup::CONFIRM_POPUP);
        ASSERT_TRUE(Tap(path + (ok ? "OkeButton" : "CancelButton")));
        EXPECT_TRUE(Closed(krvo::BO_ConfirmPopup::CONFIRM_POPUP));
        EXPECT_EQ(answers, std::vector<bool>{ok});
    }
    // Several dialogs stack, the newest on top; hiding by name closes the newest.
    krvo::BO_ConfirmPopup::ShowPopup("one", "first");
    krvo::BO_MessagePopup::ShowPopup("two", "second");
    Open(krvo::BO_MessagePopup::NAME_POPUP);
    EXPECT_EQ(krvo::PopupController::Instance()->GetLastPopup()->PopupName,
              krvo::BO_MessagePopup::NAME_POPUP);
    krvo::BO_MessagePopup::HidePopup();
    krvo::BO_ConfirmPopup::HidePopup();
    EXPECT_TRUE(Closed(krvo::BO_ConfirmPopup::CONFIRM_POPUP));
    EXPECT_FALSE(krvo::PopupController::Instance()->HasActivePopup());
}

}  // namespace
}  // namespace consoletest
