/*
 * Drives LanguageManager's fetch through a real client against the test server and checks both
 * ends: the version sent in the request, and what is stored and shown after the reply. Each test
 * prepares the stored package or the server's answer, then calls Fetch, which steps until a
 * callback has run. Only then are the server's received frames and the storage examined. A package
 * must be stored before the manager is built, since the manager reads it on construction.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "backend/ClientTestSupport.h"
#include "foundation/LanguageManager.h"
#include "foundation/StorageManager.h"
#include "platform/prefs/PreferenceStore.h"

using krvo::Json;
using krvo::LanguageManager;
using krvo::StorageManager;

namespace {

// The fetch against the local backend, through the real web-service client.
class LanguageFetchTest : public backendtest::ClientTest {
protected:
    // The base set-up comes first, as the rest builds on it. If the client doesn't become
    // available, the fatal assertion here keeps the test body from running.
    void SetUp() override {
        ClientTest::SetUp();
        platform::PreferenceStore::UseFile(folder / "prefs.sqlite");
        AddClient();
        ASSERT_TRUE(WaitAvailable());
    }

    // Runs the fetch to its end; returns "ok" or "error:<text>".
    std::string Fetch(LanguageManager& table) {
        // Empty means no callback has run yet, so both callbacks must write some text. They hold
        // this local by reference, which is why the wait comes before the return.
        std::string outcome;
        table.GetLanguage([&] { outcome = "ok"; },
                          [&](const std::string& error) { outcome = "error:" + error; });
        EXPECT_TRUE(StepUntil([&] { return !outcome.empty(); }));
        return outcome;
    }

    // Looks at the first language request only. An empty result means no request or no version
    // field, whereas a version sent as null comes back as a Json null, so callers check for a
    // value before is_null().
    std::optional<Json> SentVersion() {
        for (const auto& frame : server->Received()) {
            if (frame.requestClass == ".LanguageRequest") {
                Json request = Json::parse(frame.text);
                auto it = request.find("version");
                return it == request.end() ? std::nullopt : std::optional<Json>(*it);
            }
        }
        return std::nullopt;
    }
};

TEST_F(LanguageFetchTest, WithNoPackageEverStoredTheVersionIsNull) {
    LanguageManager table;
    EXPECT_EQ(Fetch(table), "ok");
    auto version = SentVersion();
    ASSERT_TRUE(version);
    EXPECT_TRUE(version->is_null());
}

TEST_F(LanguageFetchTest, TheBackendPackageIsStoredAndItsNewKeysShowAtOnce) {
    std::ifstream in(std::filesystem::path(KRVO_SOURCE_DIR) / "devserver/data" /
                     "language_package.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    server->Store().SetValue("language", text);

    // A stored package without a version counts as "0.0.0", and that is what the request below
    // must carry.
    StorageManager::Save(LanguageManager::LANGUAGE_LOCAL_KEY, R"({"languages":{}})");
    LanguageManager table;
    table.Setlanguage(10);
    EXPECT_EQ(table.Text("message_error_title"), "message_error_title");
    EXPECT_EQ(Fetch(table), "ok");
    EXPECT_EQ(SentVersion(), Json("0.0.0"));
    EXPECT_EQ(table.Text("message_error_title"), "Error");
    Json stored = Json::parse(StorageManager::LoadString(LanguageManager::LANGUAGE_LOCAL_KEY));
    EXPECT_EQ(stored["version"], "1.0.0");

    // A second manager has only the storage to read from, so it shows that the fetched package was
    // really kept.
    LanguageManager next;
    EXPECT_EQ(next.Package().version, "1.0.0");
    next.Setlanguage(39);
    EXPECT_EQ(next.Text("message_error_title"), "Lỗi");
}

TEST_F(LanguageFetchTest, AnErrorReplyGoesToTheErrorCallback) {
    server->SetScript(".LanguageRequest", [](const Json&) -> std::optional<Json> {
        return Json{{"error", {{"code", "maintenance"}}}};
    });
    LanguageManager table;
    EXPECT_EQ(Fetch(table), R"(error:{"code":"maintenance"})");
    EXPECT_FALSE(StorageManager::Exist(LanguageManager::LANGUAGE_LOCAL_KEY));
}

}  // namespace
