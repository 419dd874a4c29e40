// The whole app at home as a guest, with the popups' helpers of the screen tests: waiting for a
// popup to be shown, tapping and typing into its widgets by path through the UI driver, and
// reading and closing the message it answers with.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "backend/AccountManager.h"
#include "backend/AuthenticationManager.h"
#include "backend/BonusManager.h"
#include "devserver/webservice/Database.h"
#include "devserver/webservice/ServiceBooks.h"
#include "foundation/KRVO_Model.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Args.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/AccountPopupSupport.h"
#include "screens/ChangePasswordPopup.h"
#include "screens/DailyBonusMessageBox.h"
#include "screens/DeleteAccoutPopup.h"
#include "screens/GiftCodePopup.h"
#include "screens/GiftItemBox.h"
#include "screens/LinkAccountPopup.h"
#include "screens/LoginUserPopup.h"
#include "screens/NewDailyBonusPopup.h"
#include "screens/OptionPopup.h"
#include "screens/RegisterPopup.h"
#include "screens/RememberAccountService.h"
#include "screens/RememberPopup.h"
#include "screens/ReportPopup.h"
#include "shell/AppWorld.h"
#include "shell/UiDriver.h"

namespace screentest {

using krvo::BasePopup;
using krvo::PopupController;

class ScreenWorld : public apptest::AppWorld {
protected:
    void SetUp() override {
        AppWorld::SetUp();
        ASSERT_TRUE(RunUntil(HomeAndConnected)) << "stuck on " << Scene();
        ASSERT_TRUE(CloseDailyBonus());
        // The bonus popup covers the screen until its hide has ended.
        Settle();
    }

    static PopupController& Popups() { return *PopupController::Instance(); }
    static std::string T(std::string_view key) { return krvo::LanguageManager::Get(key); }

    // Runs frames of game time: long enough for a show or hide to end.
    void Settle(int count = 40) {
        int n = 0;
        ASSERT_TRUE(RunUntil([&] { return ++n >= count; }));
    }
    // The newest open popup of that name, once it is shown and listens.
    BasePopup* Shown(std::string_view name) {
        BasePopup* found = nullptr;
        const bool open = RunUntil([&] {
            for (BasePopup* p : Popups().ActivePopups()) {
                if (p->PopupName == name) {
                    found = p;
                }
            }
            return found != nullptr;
        });
        EXPECT_TRUE(open) << name << " did not open";
        if (open) {
            Settle();
        }
        return found;
    }
    std::string PathIn(BasePopup& popup, std::string_view path) {
        return krvo::UiDriver::PathOf(popup.Object()) + "/PopupView/" + std::string(path);
    }
    ::testing::AssertionResult Tap(BasePopup& popup, std::string_view path) {
        krvo::UiTap tap = driver.Tap(PathIn(popup, path));
        if (!tap) {
            return ::testing::AssertionFailure() << tap.failure;
        }
        // One frame: the tap is dispatched in it, and no reply can be handled before it.
        Settle(1);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult Type(BasePopup& popup, std::string_view path,
                                    const std::string& text) {
        krvo::UiTap tap = driver.Type(PathIn(popup, path), text);
        if (!tap) {
            return ::testing::AssertionFailure() << tap.failure;
        }
        // One frame: the tap is dispatched in it, and no reply can be handled before it.
        Settle(1);
        return ::testing::AssertionSuccess();
    }
    engine::SceneObject* Widget(BasePopup& popup, std::string_view path) {
        return popup.Object().FindChild("PopupView/" + std::string(path));
    }
    // The text of the newest message popup, closed by its button afterwards.
    std::string TakeMessage() {
        BasePopup* message = Shown("MessagePopup");
        if (message == nullptr) {
            return "(no message)";
        }
        const std::string text =
            Widget(*message, "Content")->GetComponent<engine::Text>()->GetText();
        EXPECT_TRUE(Tap(*message, "OkeButton"));
        Settle();
        return text;
    }
    void Confirm(bool yes) {
        BasePopup* confirm = Shown("ConfirmPopup");
        ASSERT_NE(confirm, nullptr);
        ASSERT_TRUE(Tap(*confirm, yes ? "OkeButton" : "CancelButton"));
    }
    void CloseAll() {
        Popups().HideAnyPopup();
        Settle();
    }
    // Fills the three fields of a credentials popup and taps its button.
    void SendCredentials(BasePopup& popup, const std::string& user, const std::string& pass,
                         const std::string& confirm, const char* button = "RegisterButton") {
        ASSERT_TRUE(Type(popup, "UserNameInput", user));
        ASSERT_TRUE(Type(popup, "PassInput", pass));
        ASSERT_TRUE(Type(popup, "ConfimPassInput", confirm));
        ASSERT_TRUE(Tap(popup, button));
    }
    std::string PreferenceBytes() {
        std::string all;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            if (entry.path().filename().string().starts_with("prefs")) {
                std::ifstream in(entry.path(), std::ios::binary);
                all.append(std::istreambuf_iterator<char>(in), {});
            }
        }
        return all;
    }
    static int32_t LoginType() { return krvo::KRVO_Model::Instance().LoginType(); }
    static const std::string& MyId() { return krvo::AccountManager::Instance().MyAccount.Id(); }
    // Registers a fresh user-name account and waits until it is logged in and home again.
    void RegisterThroughTaps(const std::string& user, const std::string& pass) {
        krvo::RememberPopup::ShowPopup();
        BasePopup* remember = Shown(krvo::RememberPopup::NAME_POPUP);
        ASSERT_NE(remember, nullptr);
        ASSERT_TRUE(Tap(*remember, "RegisterButton"));
        BasePopup* reg = Shown(krvo::RegisterPopup::NAME_POPUP);
        ASSERT_NE(reg, nullptr);
        SendCredentials(*reg, user, pass, pass);
        ASSERT_TRUE(RunUntil([] { return LoginType() == 6; }));
        ASSERT_TRUE(RunUntil(HomeAndConnected)) << "stuck on " << Scene();
        Settle();
        CloseAll();
    }

    // A code of the backend paying chips, for any number of players.
    void AddGiftCode(const std::string& code, int64_t chips) {
        devserver::Database& db = web->Store().Db();
        auto lock = db.Lock();
        db.Exec(R"(CREATE TABLE IF NOT EXISTS gift_codes (
            code TEXT PRIMARY KEY, packages TEXT NOT NULL, expire_at INTEGER NOT NULL,
            uses_left INTEGER NOT NULL))");
        devserver::Statement add(db, "INSERT INTO gift_codes VALUES (?1, ?2, ?3, -1)");
        add.Bind(1, code)
            .Bind(2, R"([{"value":)" + std::to_string(chips) + R"(,"type":"CHIP","id":""}])")
            .Bind(3, engine::Clock::NowUtcMs() + 86'400'000LL)
            .Run();
    }

    krvo::UiDriver driver;
};

}  // namespace screentest
