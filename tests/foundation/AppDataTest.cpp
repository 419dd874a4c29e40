/*
 * Checks that the settings record keeps its JSON form, its defaults and its remembered password
 * across saves, restarts and a killed process. SaveJson() writes the record into the preference
 * store with the password sealed by a key kept in a separate file, and LoadJson() opens it again.
 * The tests damage one side at a time, the JSON, the key file or the process, and check that just
 * the affected values are lost. Restart() stands between writing and reading wherever the values
 * must come from storage.
 */
#include "foundation/AppData.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StorageFixture.h"
#include "foundation/KRVO_Model.h"
#include "foundation/StorageManager.h"
#include "platform/engine/Log.h"

using krvo::AppData;
using krvo::StorageManager;

namespace {

constexpr const char* kKey = "Controller.AppData";
// Also the text searched for in raw files and logs, so it has to be distinctive enough not to turn
// up there by chance.
constexpr const char* kPassword = "Hunter2-Remembered!";

class AppDataTest : public testing_support::StorageFixture {
protected:
    static AppData Remembered() {
        AppData data;
        data.userData.username = "player@example.com";
        data.userData.password = kPassword;
        return data;
    }
};

TEST_F(AppDataTest, TheRecordIsJsonWithTheFieldNamesInOrder) {
    AppData data;
    data.userData.username = "u";
    StorageManager::SaveJson(data, kKey);
    // Reads the stored text itself, so a renamed or reordered member fails here even if it would
    // still round-trip. An empty password is written as an empty string.
    EXPECT_EQ(StorageManager::LoadString(kKey),
              R"({"setNewCard":false,"cardContent":0,"forceCardContent":true,"language":0,)"
              R"("sayHelloChat":false,"lockDeviceLogin":false,"rateApp":false,)"
              R"("showAvatarFeature":false,"allowLoginFacebook":false,)"
              R"("userData":{"username":"u","password":""}})");
}

TEST_F(AppDataTest, EveryFieldRoundTrips) {
    // Each field gets a value other than its default, since one that was dropped on the way would
    // otherwise come back looking right.
    AppData data = Remembered();
    data.setNewCard = true;
    data.cardContent = 1;
    data.forceCardContent = false;
    data.language = 39;
    data.sayHelloChat = true;
    data.lockDeviceLogin = true;
    data.rateApp = true;
    data.showAvatarFeature = true;
    data.allowLoginFacebook = true;
    StorageManager::SaveJson(data, kKey);
    Restart();
    AppData back = StorageManager::LoadJson<AppData>(kKey);
    EXPECT_TRUE(back.setNewCard);
    EXPECT_EQ(back.cardContent, 1);
    EXPECT_FALSE(back.forceCardContent);
    EXPECT_EQ(back.language, 39);
    EXPECT_TRUE(back.sayHelloChat);
    EXPECT_TRUE(back.lockDeviceLogin);
    EXPECT_TRUE(back.rateApp);
    EXPECT_TRUE(back.showAvatarFeature);
    EXPECT_TRUE(back.allowLoginFacebook);
    EXPECT_EQ(back.userData.username, "player@example.com");
    EXPECT_EQ(back.userData.password, kPassword);
}

struct PartialCase {
    // Becomes the end of the test's name, where gtest accepts just letters, digits and underscores
    // and needs each name to be unique.
    const char* name;
    const char* json;
    int32_t cardContent;
    bool forceCardContent;
    int32_t language;
    const char* username;
    // Whether loading is expected to write to the log; an absent or null member is normal and
    // stays silent.
    bool logged;
};

class AppDataPartialTest : public AppDataTest, public ::testing::WithParamInterface<PartialCase> {};

TEST_P(AppDataPartialTest, MissingOrForeignMembersKeepTheirDefaults) {
    StorageManager::Save(kKey, GetParam().json);
    // Opened after the save, so that just the messages from loading count.
    engine::LogCapture log;
    AppData data = StorageManager::LoadJson<AppData>(kKey);
    EXPECT_EQ(data.cardContent, GetParam().cardContent);
    EXPECT_EQ(data.forceCardContent, GetParam().forceCardContent);
    EXPECT_EQ(data.language, GetParam().language);
    EXPECT_EQ(data.userData.username, GetParam().username);
    EXPECT_EQ(!log.Entries().empty(), GetParam().logged);
}

// A member of the wrong type is not converted: in "stringInt" the text "2" leaves cardContent at
// 0, while language in the same record is still read as 10. In "hugeInt" 99999999999 exceeds the
// 32-bit maximum of 2147483647 and gives the default, not a truncated number. Input that is no
// JSON object gives a record made wholly of defaults.
INSTANTIATE_TEST_SUITE_P(
    Records, AppDataPartialTest,
    ::testing::Values(
        PartialCase{"absentKey", "", 0, true, 0, "", false},
        PartialCase{"emptyObject", "{}", 0, true, 0, "", false},
        PartialCase{"onlyLanguage", R"({"language":39})", 0, true, 39, "", false},
        PartialCase{"onlyUser", R"({"userData":{"username":"a"}})", 0, true, 0, "a", false},
        PartialCase{"nullUser", R"({"cardContent":2,"userData":null})", 2, true, 0, "", false},
        PartialCase{"stringInt", R"({"cardContent":"2","language":10})", 0, true, 10, "", true},
        PartialCase{"floatInt", R"({"cardContent":1.5})", 0, true, 0, "", true},
        PartialCase{"hugeInt", R"({"language":99999999999})", 0, true, 0, "", true},
        PartialCase{"intBool", R"({"forceCardContent":0})", 0, true, 0, "", true},
        PartialCase{"userNotObject", R"({"language":39,"userData":"x"})", 0, true, 39, "", true},
        PartialCase{"notJson", "{{", 0, true, 0, "", true},
        PartialCase{"array", "[]", 0, true, 0, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppDataTest, ThePasswordIsNeverInThePreferenceFile) {
    StorageManager::SaveJson(Remembered(), kKey);
    // Writes the store out before the raw bytes are read.
    platform::PreferenceStore::Instance().Save();
    std::string bytes = RawPrefsBytes();
    // A search in empty bytes would find no password and pass for nothing; the user name found
    // below likewise shows that the record did reach the file.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find(kPassword), std::string::npos);
    EXPECT_NE(bytes.find("player@example.com"), std::string::npos);
    EXPECT_EQ(StorageManager::LoadString(kKey).find(kPassword), std::string::npos);
}

TEST_F(AppDataTest, ThePasswordSurvivesARestartThroughTheCredentialStore) {
    StorageManager::SaveJson(Remembered(), kKey);
    Restart();
    EXPECT_EQ(StorageManager::LoadJson<AppData>(kKey).userData.password, kPassword);
}

TEST_F(AppDataTest, AClearPasswordFromOlderDataIsReadAndResealedAtOnce) {
    // Stores the text directly, because SaveJson() would seal the password and the clear form
    // could not be set up.
    StorageManager::Save(kKey, std::string(R"({"language":39,"userData":{"username":"old",)") +
                                   R"("password":")" + kPassword + R"("}})");
    AppData data = StorageManager::LoadJson<AppData>(kKey);
    EXPECT_EQ(data.userData.password, kPassword);
    EXPECT_EQ(data.language, 39);
    // The test has not saved anything since the load, so LoadJson() itself must have replaced the
    // stored text.
    EXPECT_EQ(StorageManager::LoadString(kKey).find(kPassword), std::string::npos);
    EXPECT_EQ(RawPrefsBytes().find(kPassword), std::string::npos);
    Restart();
    AppData again = StorageManager::LoadJson<AppData>(kKey);
    EXPECT_EQ(again.userData.password, kPassword);
    // The second load finds a password that is already sealed and has nothing to rewrite.
    EXPECT_FALSE(again.NeedsResave());
    EXPECT_EQ(StorageManager::LoadString(kKey).find(kPassword), std::string::npos);
}

TEST_F(AppDataTest, AnUnsafeKeyFileDropsOnlyThePassword) {
    AppData saved = Remembered();
    saved.language = 39;
    StorageManager::SaveJson(saved, kKey);
    // Makes the key file readable by group and others, which the store refuses to use. The restart
    // follows, so that the load has to turn to the file again.
    ASSERT_EQ(chmod(KeyFile().c_str(), 0644), 0);
    Restart();
    engine::LogCapture log;
    AppData data = StorageManager::LoadJson<AppData>(kKey);
    EXPECT_EQ(data.userData.password, "");
    EXPECT_EQ(data.userData.username, "player@example.com");
    EXPECT_EQ(data.language, 39);
    EXPECT_TRUE(log.Contains("must be 0600"));
    EXPECT_FALSE(log.Contains(kPassword));
}

TEST_F(AppDataTest, ARecordSealedUnderAnotherKeyDropsOnlyThePassword) {
    StorageManager::SaveJson(Remembered(), kKey);
    // The key file has to go first: sealing then creates a new key, and the password in the record
    // was sealed with the old one.
    std::filesystem::remove(KeyFile());
    (void)platform::CredentialStore(KeyFile()).Seal("x");  // another device's key
    Restart();
    engine::LogCapture log;
    AppData data = StorageManager::LoadJson<AppData>(kKey);
    EXPECT_EQ(data.userData.password, "");
    EXPECT_EQ(data.userData.username, "player@example.com");
    EXPECT_TRUE(log.Contains("does not open with this key"));
}

TEST_F(AppDataTest, APasswordThatCannotBeSealedIsNotSavedInClear) {
    (void)platform::CredentialStore(KeyFile()).Seal("make the key");
    // The seal above has created the key file; without it chmod would have nothing to change and
    // would fail.
    ASSERT_EQ(chmod(KeyFile().c_str(), 0666), 0);
    Restart();
    engine::LogCapture log;
    StorageManager::SaveJson(Remembered(), kKey);
    EXPECT_TRUE(log.Contains("cannot be protected"));
    platform::PreferenceStore::Instance().Save();
    EXPECT_EQ(RawPrefsBytes().find(kPassword), std::string::npos);
    // The rest of the record is saved even though the password had to be left out.
    EXPECT_EQ(StorageManager::LoadJson<AppData>(kKey).userData.username, "player@example.com");
}

// A child process saves the settings and is killed with SIGKILL right after; a new process
// reads every one of them back, the remembered password included.
TEST_F(AppDataTest, SettingsSurviveTheAppBeingKilled) {
    // The writer reports through this pipe that its saves have returned, so the kill can't come
    // too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        close(ready[0]);
        // The child starts from reopened storage instead of working on what it inherited through
        // fork().
        Restart();
        AppData data = Remembered();
        data.cardContent = 1;
        data.forceCardContent = false;
        data.language = 39;
        StorageManager::SaveJson(data, kKey);
        krvo::KRVO_Model model;
        model.SetLoginType(6);
        model.SetHasPolicy(true);
        // The value needs more than 32 bits, so a narrowed save or load would change it.
        StorageManager::Save("RewardNextTime", int64_t{1735000000123});
        char done = 'd';
        // No explicit store save comes before this byte, so the individual saves must already have
        // made the data last.
        if (write(ready[1], &done, 1) != 1)
            _exit(3);
        // The writer must not end by itself, because an orderly exit could still write pending
        // data. pause() returns after a handled signal, hence the loop.
        for (;;)
            pause();
    }
    // With the parent's write end closed, the read below returns 0 if the writer dies early,
    // instead of blocking for good.
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    pid_t reader = fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        Restart();
        AppData data = StorageManager::LoadJson<AppData>(kKey);
        krvo::KRVO_Model model;
        // A failed EXPECT in a child would not reach the parent's test result, so the comparisons
        // are folded into the exit code.
        bool same = data.userData.password == kPassword && data.cardContent == 1 &&
                    !data.forceCardContent && data.language == 39 && model.LoginType() == 6 &&
                    model.HasPolicy() &&
                    StorageManager::LoadLong("RewardNextTime") == 1735000000123;
        // Leaves without running the exit handlers and static destructors copied from the parent.
        _exit(same ? 0 : 10);
    }
    waitpid(reader, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "settings lost after SIGKILL";
}

}  // namespace
