/*
 * Runs the asset bundle download, cache and load path against a real local web server. Tests
 * publish bundle bytes in the server's folder, then either call the helper directly with a version
 * and URL through Check(), or store a configuration and load through the bundle manager with
 * LoadBorders(). Both ways step the engine until a callback arrives and return what it reported.
 * The checks then compare the stored version, the cache file and the bundle in use, which have to
 * change together or not at all. The manager, the download limit and the request controller are
 * shared static state, so the fixture resets them around each test.
 */
#include "foundation/AssetBundleHelper.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <boost/asio.hpp>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "StorageFixture.h"
#include "backend/ConfigManager.h"
#include "backend/KRVO_AssetBundlesManager.h"
#include "backend/Qorvex.h"
#include "backend/QorvexRequestController.h"
#include "devserver/webservice/AssetBundleHandlers.h"
#include "devserver/webservice/WebServiceServer.h"
#include "foundation/StorageManager.h"
#include "platform/TestPictures.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"

namespace {

using krvo::AssetBundleHelper;
using krvo::KRVO_AssetBundlesManager;
using platform::AssetBundle;

constexpr const char* BORDERS = KRVO_AssetBundlesManager::BORDER_BUNDLE_NAME;

// Builds the smallest bundle the tests use: a manifest that names one template, and its picture.
// The same template name must give the same bytes each time, because the cache file is compared
// with a fresh call.
std::string Bundle(const std::string& templateName) {
    return AssetBundle::Encode(
        {{"manifest.json", R"({"templates":{")" + templateName + R"(":{"image":"p.png"}}})"},
         {"p.png", testing_support::TinyPng()}});
}

// A file that can't be opened gives an empty string, with no error.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Outcome {
    std::shared_ptr<AssetBundle> bundle;
    std::optional<std::string> error;
    // Counts success and error callbacks together; a finished request must leave exactly 1.
    int calls = 0;
};

class AssetBundleHelperTest : public testing_support::StorageFixture {
protected:
    AssetBundleHelperTest() {
        engine::Log::SetEcho(false);
        setenv("KRVO_CACHE_DIR", (folder / "cache").c_str(), 1);
        devserver::WebServiceOptions options;
        // Port 0 lets the system choose a free port, which Url() and Configure() then ask the
        // server for.
        options.port = 0;
        options.dataDir = folder / "server";
        options.passwordIterations = 1000;
        server = std::make_unique<devserver::WebServiceServer>(options);
        server->Start();
        // Publish() opens files without creating folders, so the folder has to exist before the
        // first one.
        std::filesystem::create_directories(
            devserver::AssetBundleHandlers::Folder(options.dataDir));
        bundleFolder = devserver::AssetBundleHandlers::Folder(options.dataDir);
        KRVO_AssetBundlesManager::Instance().borderAssetBundle.reset();
        AssetBundleHelper::SetDownloadLimit(AssetBundleHelper::DEFAULT_DOWNLOAD_LIMIT);
    }
    // The engine is destroyed while the server is still there for its clients. Requests are
    // discarded before that and again afterwards, to catch what was added while the engine went
    // down. The handlers are cleared because they are static and would keep callbacks from this
    // test.
    ~AssetBundleHelperTest() override {
        krvo::QorvexRequestController::Instance().DiscardAll();
        core.reset();
        krvo::QorvexRequestController::Instance().DiscardAll();
        krvo::Qorvex::OnServerAvailableHandler.Clear();
        krvo::Qorvex::OnScriptMessageHandler.Clear();
        server.reset();
        KRVO_AssetBundlesManager::Instance().borderAssetBundle.reset();
        AssetBundleHelper::SetDownloadLimit(AssetBundleHelper::DEFAULT_DOWNLOAD_LIMIT);
        unsetenv("KRVO_CACHE_DIR");
        engine::Log::SetEcho(true);
    }

    // Publishing under a name again replaces the earlier bytes. The temporary stream closes at the
    // end of the statement, so the file is complete before a request can ask for it.
    void Publish(const std::string& file, const std::string& bytes) {
        std::ofstream(bundleFolder / file, std::ios::binary) << bytes;
    }
    // Needs the running server for its port, so a test that stops the server must take the URL
    // first.
    std::string Url(const std::string& file) const {
        return "http://127.0.0.1:" + std::to_string(server->Port()) + "/assetbundles/" + file;
    }

    // Frames until the request ends (or 10 s of real time pass).
    Outcome Run(const std::function<void(Outcome&)>& start) {
        Outcome outcome;
        start(outcome);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The limit uses real time because the engine's own clock is manual while the network is
        // not. A start that calls back before it returns skips the loop, and a time-out leaves
        // calls at 0.
        while (outcome.calls == 0 && std::chrono::steady_clock::now() < end) {
            core->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (int frame = 0; frame < 5; ++frame) {
            core->Step();  // a second callback would show here
        }
        return outcome;
    }
    // Goes straight to the helper without any configuration or client, so the loaded bundle shows
    // up just in the outcome and not in the manager.
    Outcome Check(const std::string& version, const std::string& url,
                  const std::string& name = BORDERS) {
        return Run([&](Outcome& outcome) {
            AssetBundleHelper::Instance()->CheckLoadDownloadAssetBundle(
                name, {version, url},
                [&outcome](std::shared_ptr<AssetBundle> bundle) {
                    outcome.bundle = std::move(bundle);
                    ++outcome.calls;
                },
                [&outcome](const std::string& error) {
                    outcome.error = error;
                    ++outcome.calls;
                });
        });
    }
    // Frames until the condition holds (or 10 s of real time pass).
    bool StepUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            core->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks once more, so a condition that became true on the last step still counts.
        return done();
    }
    // The backend's configuration names this border bundle; the configuration is loaded again
    // through a client connected on first use.
    void Configure(const std::string& version, const std::string& url) {
        const nlohmann::json record = {
            {"krvo_border", {{"version", version}, {"androidUrl", url}, {"iOSUrl", ""}}}};
        server->Store().SetConfig("assetBundleConfig", record.dump());
        // A second call in the same test reuses the connected client and just replaces the stored
        // record.
        if (!krvo::Qorvex::Instance()) {
            krvo::Qorvex::Fields fields;
            fields.url = "ws://127.0.0.1";
            fields.appId = "test";
            // The server picked its port at start, so the client gets it here and not in the URL.
            fields.previewPort = server->Port();
            engine::CreateObject("Qorvex").AddComponent<krvo::Qorvex>(fields);
            // An ASSERT leaves just this method, which has to return void for that; the caller
            // carries on with the load.
            ASSERT_TRUE(StepUntil([] {
                return krvo::Qorvex::IsAvailable() &&
                       krvo::Qorvex::Instance()->IsAllowUpdateQueue();
            }));
        }
        bool loaded = false;
        // Both callbacks end the wait, so a failed request does not use up the ten seconds; the
        // checks below tell failure from success.
        krvo::ConfigManager::Instance().GetConfigs([&] { loaded = true; },
                                                   [&](const std::string&) { loaded = true; });
        ASSERT_TRUE(StepUntil([&] { return loaded; }));
        const auto& config = krvo::ConfigManager::Instance().assetBundleConfig();
        ASSERT_TRUE(config);
        // Shows that the new record has arrived and not the one from an earlier call.
        ASSERT_EQ(config->krvo_border.androidUrl, url);
    }
    // The manager's success callback carries no bundle, so outcome.bundle stays null and tests
    // look at borderAssetBundle instead.
    Outcome LoadConfigured() {
        return Run([&](Outcome& outcome) {
            KRVO_AssetBundlesManager::Instance().Load([&outcome] { ++outcome.calls; },
                                                      [&outcome](const std::string& error) {
                                                          outcome.error = error;
                                                          ++outcome.calls;
                                                      });
        });
    }
    Outcome LoadBorders(const std::string& version, const std::string& url) {
        Configure(version, url);
        return LoadConfigured();
    }
    // "0" stands for no recorded version, which is what tests expect after a failed first
    // download.
    std::string StoredVersion() const {
        return krvo::StorageManager::LoadString(AssetBundleHelper::VersionKey(BORDERS), "0");
    }
    std::filesystem::path CacheFile() const { return AssetBundleHelper::CacheFile(BORDERS); }

    std::unique_ptr<devserver::WebServiceServer> server;
    std::filesystem::path bundleFolder;
    // Optional so that the destructor can end the engine at a chosen point, ahead of the server.
    std::optional<engine::Engine> core{std::in_place, engine::ClockKind::Manual};
};

TEST_F(AssetBundleHelperTest, FirstStartDownloadsStoresAndLoads) {
    Publish("v1.assetbundle", Bundle("border_1"));
    engine::LogCapture log;
    const Outcome outcome = LoadBorders("1", Url("v1.assetbundle"));
    ASSERT_EQ(outcome.calls, 1);
    ASSERT_FALSE(outcome.error) << *outcome.error;
    const auto& loaded = KRVO_AssetBundlesManager::Instance().borderAssetBundle;
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->HasTemplate("border_1"));
    EXPECT_EQ(StoredVersion(), "1");
    // The cache holds the downloaded bytes unchanged, not a re-encoded form.
    EXPECT_EQ(ReadFile(CacheFile()), Bundle("border_1"));
    EXPECT_TRUE(log.Contains("Download assetbundle: " + Url("v1.assetbundle")));
    EXPECT_TRUE(log.Contains("Downloaded assetbundle: krvo_borders"));
    // Nothing is left beside the cache file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(CacheFile().parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(AssetBundleHelperTest, TheSameVersionWithTheFilePresentLoadsWithoutTheNetwork) {
    Publish("v1.assetbundle", Bundle("border_1"));
    // Taken while the server still runs, because Url() reads its port.
    const std::string url = Url("v1.assetbundle");
    // Fills the cache and records version "1", which the second check relies on.
    ASSERT_FALSE(Check("1", url).error);
    server.reset();  // any request now fails
    engine::LogCapture log;
    const Outcome outcome = Check("1", url);
    ASSERT_TRUE(outcome.bundle);
    EXPECT_TRUE(outcome.bundle->HasTemplate("border_1"));
    EXPECT_FALSE(log.Contains("Download assetbundle"));
}

TEST_F(AssetBundleHelperTest, TheSameVersionWithTheFileGoneDownloadsAgain) {
    Publish("v1.assetbundle", Bundle("border_1"));
    ASSERT_FALSE(Check("1", Url("v1.assetbundle")).error);
    // The recorded version still says "1", so the version alone must not be enough to skip the
    // download.
    std::filesystem::remove(CacheFile());
    engine::LogCapture log;
    const Outcome outcome = Check("1", Url("v1.assetbundle"));
    ASSERT_TRUE(outcome.bundle);
    EXPECT_TRUE(log.Contains("Download assetbundle"));
    EXPECT_TRUE(std::filesystem::exists(CacheFile()));
}

TEST_F(AssetBundleHelperTest, ABrokenCacheFileIsLoggedAndDownloadedAgain) {
    Publish("v1.assetbundle", Bundle("border_1"));
    ASSERT_FALSE(Check("1", Url("v1.assetbundle")).error);
    const std::string whole = ReadFile(CacheFile());
    // Keeps the first 30 bytes: the file exists and the version matches, so the helper tries it
    // locally, fails and has to fall back to the network.
    std::ofstream(CacheFile(), std::ios::binary | std::ios::trunc) << whole.substr(0, 30);
    engine::LogCapture log;
    const Outcome outcome = Check("1", Url("v1.assetbundle"));
    ASSERT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.bundle);
    EXPECT_TRUE(log.Contains("Load assetbundle on local error: "));
    EXPECT_TRUE(log.Contains("Download assetbundle"));
    EXPECT_EQ(ReadFile(CacheFile()), whole);
}

TEST_F(AssetBundleHelperTest, ANotFoundAnswerReachesTheErrorCallbackAndWritesNothing) {
    const Outcome outcome = LoadBorders("1", Url("missing.assetbundle"));
    ASSERT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.error);
    EXPECT_NE(outcome.error->find("404"), std::string::npos) << *outcome.error;
    EXPECT_FALSE(std::filesystem::exists(CacheFile()));
    // A version recorded here would make the next start believe that the bundle had been fetched.
    EXPECT_EQ(StoredVersion(), "0");
    EXPECT_FALSE(KRVO_AssetBundlesManager::Instance().borderAssetBundle);
}

TEST_F(AssetBundleHelperTest, AServerThatNeverAnswersEndsInATimeOutError) {
    boost::asio::io_context io;
    // Connections complete in the backlog and are never read: the request hangs.
    boost::asio::ip::tcp::acceptor silent(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    // Must stay well below the ten seconds in Run(), or the test's own limit would end the wait
    // first and no callback would be counted.
    AssetBundleHelper::SetDownloadLimit(std::chrono::milliseconds(300));
    const auto started = std::chrono::steady_clock::now();
    const Outcome outcome =
        Check("1", "http://127.0.0.1:" + std::to_string(silent.local_endpoint().port()) + "/b");
    ASSERT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.error);
    // The margin over 300 ms allows for a slow machine but still shows that the set limit ended
    // the request.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_FALSE(std::filesystem::exists(CacheFile()));
}

// Bytes published as version 2, with a label that names the case in a failure message. The two
// tests below share it.
struct RefusedCase {
    const char* what;
    std::string bytes;
};

TEST_F(AssetBundleHelperTest, ARefusedNewBundleLeavesThePreviousOneInUse) {
    Publish("v1.assetbundle", Bundle("border_1"));
    ASSERT_FALSE(LoadBorders("1", Url("v1.assetbundle")).error);
    // Kept to compare pointers later: the manager must go on holding this very object, not an
    // equal one loaded again.
    const auto previous = KRVO_AssetBundlesManager::Instance().borderAssetBundle;
    const std::string previousFile = ReadFile(CacheFile());
    const std::string good = Bundle("border_2");
    std::string oversized = AssetBundle::Encode({{"manifest.json", "{}"}});
    // The 13 in the offset is the length of "manifest.json", so another entry name would move the
    // byte that has to change.
    oversized[4 + 4 + 4 + 2 + 13 + 3] = 0x7f;  // a size field far above the entry limit
    const RefusedCase cases[] = {
        {"not a bundle", "<html>hello</html>"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"escaping name", AssetBundle::Encode({{"manifest.json", R"({"templates":{}})"},
                                               {"../../prefs.sqlite", "x"}})},
        {"oversized entry", oversized},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the previous case's file under the same name, so the configured URL stays the
        // same throughout.
        Publish("v2.assetbundle", c.bytes);
        engine::LogCapture log;
        const Outcome outcome = LoadBorders("2", Url("v2.assetbundle"));
        ASSERT_EQ(outcome.calls, 1);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(*outcome.error, "Failed to load AssetBundle!");
        EXPECT_TRUE(log.Contains("refused: "));
        EXPECT_EQ(KRVO_AssetBundlesManager::Instance().borderAssetBundle, previous);
        // Staying at "1" also keeps the loop working: with "2" recorded, the next case would no
        // longer count as a new version.
        EXPECT_EQ(StoredVersion(), "1");
        EXPECT_EQ(ReadFile(CacheFile()), previousFile);
        EXPECT_FALSE(std::filesystem::exists(folder / "prefs.sqlite.x"));
    }
}

// Pictures that would cost far more than their bytes, or that only a broken decoder reads.
TEST_F(AssetBundleHelperTest, AHostileNewBundleEndsInTheLoadFailureAndThePreviousOneStays) {
    Publish("v1.assetbundle", Bundle("border_1"));
    ASSERT_FALSE(LoadBorders("1", Url("v1.assetbundle")).error);
    const auto previous = KRVO_AssetBundlesManager::Instance().borderAssetBundle;
    const std::string previousFile = ReadFile(CacheFile());
    // Makes a bundle with one template per picture. The manifest entry is put in first with no
    // bytes and filled after the loop, once the names are known. A first picture adds
    // "b0":{"image":"p0.png"} to the templates, and later ones follow after a comma.
    auto withPictures = [](const std::vector<std::string>& pictures) {
        std::string templates;
        std::vector<AssetBundle::Entry> entries{{"manifest.json", ""}};
        for (size_t i = 0; i < pictures.size(); ++i) {
            const std::string name = "p" + std::to_string(i) + ".png";
            templates +=
                (i ? "," : "") + ("\"b" + std::to_string(i) + "\":{\"image\":\"" + name + "\"}");
            entries.push_back({name, pictures[i]});
        }
        entries[0].bytes = R"({"templates":{)" + templates + "}}";
        return AssetBundle::Encode(entries);
    };
    // Each picture has 4096 x 4096 = 16777216 pixels. At four bytes a pixel that is 64 MiB
    // decoded, or 1 GiB for the sixteen, although the files themselves are small.
    const std::string big = testing_support::FlatPng(4096, 4096);
    const RefusedCase cases[] = {
        {"sixteen one-bit 4096 x 4096 pictures", withPictures(std::vector<std::string>(16, big))},
        {"a 16-bit PNM picture", withPictures({testing_support::FromHex("5036360a310a3632352a")})},
        {"a JPEG with broken Huffman counts",
         withPictures({testing_support::FromHex("ffd8ffc4001f00d3d9")})},
        {"a manifest nested too deep",
         AssetBundle::Encode({{"manifest.json", std::string(100000, '[')}})},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        Publish("v2.assetbundle", c.bytes);
        engine::LogCapture log;
        const Outcome outcome = LoadBorders("2", Url("v2.assetbundle"));
        ASSERT_EQ(outcome.calls, 1);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(*outcome.error, "Failed to load AssetBundle!");
        // Shows that the bundle was turned down by a check, since a failed download would end in
        // an error too.
        EXPECT_TRUE(log.Contains("refused: "));
        EXPECT_EQ(KRVO_AssetBundlesManager::Instance().borderAssetBundle, previous);
        EXPECT_EQ(StoredVersion(), "1");
        EXPECT_EQ(ReadFile(CacheFile()), previousFile);
    }
}

TEST_F(AssetBundleHelperTest, BeforeTheConfigurationIsLoadedTheLoadFailsAndSendsNothing) {
    Publish("v1.assetbundle", Bundle("border_1"));
    // Called without Configure(). The bundle is on the server, so a missing file can't be the
    // reason for the error.
    const Outcome outcome = LoadConfigured();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.error, KRVO_AssetBundlesManager::NO_CONFIG_ERROR);
    EXPECT_FALSE(KRVO_AssetBundlesManager::Instance().borderAssetBundle);
    EXPECT_FALSE(std::filesystem::exists(CacheFile()));
    EXPECT_EQ(StoredVersion(), "0");
}

TEST_F(AssetBundleHelperTest, ABundleNameThatLeavesTheCacheFolderIsRefusedAtOnce) {
    // Covers an empty name, both kinds of slash and the parent folder, since the name becomes part
    // of the cache file's path.
    for (const char* name : {"", "../krvo_borders", "a/b", "..", "x\\y"}) {
        SCOPED_TRACE(name);
        const Outcome outcome = Check("1", Url("v1.assetbundle"), name);
        ASSERT_TRUE(outcome.error);
        // No bundle is published here, so the text matters: a request that was sent after all
        // would also end in an error, but in a different one.
        EXPECT_NE(outcome.error->find("refused"), std::string::npos);
    }
}

TEST_F(AssetBundleHelperTest, ItemsAreFreshCopiesOfTheBundlesTemplates) {
    Publish("v1.assetbundle", Bundle("border_1"));
    const Outcome outcome = Check("1", Url("v1.assetbundle"));
    ASSERT_TRUE(outcome.bundle);
    // Each call builds a new object from the template, so a caller can change one item without
    // touching another.
    engine::SceneObject* first = AssetBundleHelper::GetAssetBundleItem(*outcome.bundle, "border_1");
    engine::SceneObject* second =
        AssetBundleHelper::GetAssetBundleItem(*outcome.bundle, "border_1");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Name(), "border_1");
    // The texture name joins the bundle name and the picture's entry name, which keeps equal file
    // names in different bundles apart.
    EXPECT_EQ(first->GetComponent<engine::RawImage>()->Texture(), "krvo_borders/p.png");
    EXPECT_EQ(AssetBundleHelper::GetAssetBundleItem(*outcome.bundle, "border_9"), nullptr);
    // The test still holds the bundle through its shared pointer, so unloading must empty it, not
    // just drop the helper's reference. After that even a known template gives null.
    AssetBundleHelper::Instance()->UnloadAllAssetBundle();
    EXPECT_FALSE(outcome.bundle->IsLoaded());
    EXPECT_EQ(AssetBundleHelper::GetAssetBundleItem(*outcome.bundle, "border_1"), nullptr);
}

}  // namespace
