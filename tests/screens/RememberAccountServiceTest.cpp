// The three remembered logins over the real preference and credential stores in a temporary
// folder: where a login goes, what the first start after the update moves in, and that no
// password reaches the preference file in clear.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "foundation/StorageManager.h"
#include "platform/TempFolder.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/CredentialStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "screens/RememberAccountService.h"

namespace {

using krvo::RememberAccountService;
using Id = RememberAccountService::RememberId;

class RememberAccountServiceTest : public ::testing::Test {
protected:
    RememberAccountServiceTest() {
        platform::PreferenceStore::UseFile(folder.Path() / "prefs.sqlite");
        platform::CredentialStore::UseKeyFile(folder.Path() / "credentials.key");
        Restart();
    }

    // A new engine run: the service is made again from what is stored, as at the next start.
    void Restart() {
        engineLoop.reset();
        engineLoop = std::make_unique<engine::Engine>(engine::ClockKind::Manual);
    }
    RememberAccountService& Service() { return RememberAccountService::Instance(); }
    void Fill(Id id, const std::string& user, const std::string& password) {
        RememberAccountService::RememberUserData slot = Service().GetRememberAccount(id);
        slot.username = user;
        slot.password = password;
        Service().SaveRememberAccount(slot);
    }
    std::string User(Id id) { return Service().GetRememberAccount(id).username; }
    std::string Password(Id id) { return Service().GetRememberAccount(id).password; }
    // Every byte the preference store keeps on disk, its journal files included.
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

    testing_support::TempFolder folder;
    std::unique_ptr<engine::Engine> engineLoop;
};

TEST_F(RememberAccountServiceTest, SaveAutoTakesTheSlotOfTheUserNameElseTheFirstEmptyOne) {
    Fill(Id::remember_1, "anna", "pass-a");
    Fill(Id::remember_2, "binh", "pass-b");
    Service().SaveAuto("binh", "pass-b2");
    EXPECT_EQ(Password(Id::remember_2), "pass-b2") << "slot 2 overwritten";
    EXPECT_EQ(Password(Id::remember_1), "pass-a");
    EXPECT_EQ(User(Id::remember_3), "") << "slot 3 left alone";

    Service().SaveAuto("Binh", "other");  // letter case counts: a new login
    EXPECT_EQ(User(Id::remember_3), "Binh");
    Service().SaveAuto("chau", "pass-c");  // all three hold other user names
    for (Id id : RememberAccountService::ALL_IDS) {
        EXPECT_NE(User(id), "chau");
    }
    // A slot with a user name but no password counts as empty and is taken.
    Fill(Id::remember_1, "anna", "");
    Service().SaveAuto("chau", "pass-c");
    EXPECT_EQ(User(Id::remember_1), "chau");
    EXPECT_EQ(Password(Id::remember_1), "pass-c");
}

TEST_F(RememberAccountServiceTest, SlotsAndTheLastTypedLoginSurviveARestartWithNoPasswordInClear) {
    Fill(Id::remember_1, "anna", "secret-one-1");
    Service().SaveAuto("binh", "secret-two-2");
    RememberAccountService::SaveLoginUser("binh", "secret-two-2");
    Restart();
    EXPECT_EQ(User(Id::remember_1), "anna");
    EXPECT_EQ(Password(Id::remember_1), "secret-one-1");
    EXPECT_EQ(Password(Id::remember_2), "secret-two-2");
    EXPECT_EQ(RememberAccountService::LoadLoginPassword(), "secret-two-2");
    const std::string bytes = PreferenceBytes();
    ASSERT_FALSE(bytes.empty());
    EXPECT_NE(bytes.find("anna"), std::string::npos) << "user names are kept plainly";
    EXPECT_EQ(bytes.find("secret-one-1"), std::string::npos);
    EXPECT_EQ(bytes.find("secret-two-2"), std::string::npos);
}

TEST_F(RememberAccountServiceTest, TheFirstStartFillsSlotOneFromTheLastTypedLoginEvenWhenEmpty) {
    // Older data: the last typed login only, its password in clear.
    Restart();
    krvo::StorageManager::Save(RememberAccountService::LOGIN_USERNAME, "anna");
    krvo::StorageManager::Save(RememberAccountService::LOGIN_PASSWORD, "clear-pass-9");
    EXPECT_EQ(User(Id::remember_1), "anna");
    EXPECT_EQ(Password(Id::remember_1), "clear-pass-9");
    EXPECT_EQ(PreferenceBytes().find("clear-pass-9"), std::string::npos)
        << "the clear password was moved on the first read";
    EXPECT_EQ(RememberAccountService::LoadLoginPassword(), "clear-pass-9");

    // Nothing typed before: slot 1 is stored empty.
    Restart();
    krvo::StorageManager::RemoveAll();
    EXPECT_EQ(User(Id::remember_1), "");
    EXPECT_TRUE(krvo::StorageManager::Exist("remember_1"));
}

TEST_F(RememberAccountServiceTest, AnOldClearSlotRecordIsSealedWhenRead) {
    krvo::StorageManager::Save("remember_2",
                               R"({"id":"remember_2","username":"binh","password":"old-clear-7"})");
    EXPECT_EQ(Password(Id::remember_2), "old-clear-7");
    EXPECT_EQ(PreferenceBytes().find("old-clear-7"), std::string::npos);
    EXPECT_EQ(Password(Id::remember_2), "old-clear-7") << "and still opens";
}

TEST_F(RememberAccountServiceTest, ForgettingAUserNameEmptiesEverySlotHoldingItAndNoOther) {
    Fill(Id::remember_1, "anna", "pass-a");
    Fill(Id::remember_2, "binh", "pass-b");
    Fill(Id::remember_3, "anna", "pass-a2");
    Service().ForgetUsername("anna");
    EXPECT_TRUE(RememberAccountService::CheckEmpty(Service().GetRememberAccount(Id::remember_1)));
    EXPECT_TRUE(RememberAccountService::CheckEmpty(Service().GetRememberAccount(Id::remember_3)));
    EXPECT_EQ(Password(Id::remember_2), "pass-b");
    Service().ForgetUsername("");  // nothing to forget
    EXPECT_EQ(User(Id::remember_2), "binh");
}

TEST_F(RememberAccountServiceTest, ARecordForNoSlotIsRefused) {
    RememberAccountService::RememberUserData stray;
    stray.id = "remember_9";
    stray.username = "x";
    stray.password = "y";
    Service().SaveRememberAccount(stray);
    EXPECT_FALSE(krvo::StorageManager::Exist("remember_9"));
}

}  // namespace
