/*
 * Loads a game list and its pictures from loopback file servers and checks what the list then
 * holds. The picture server is built first, because its addresses are written into the XML that
 * the second server hands out. Requests take real time while the engine clock is manual, so the
 * tests step the engine and sleep in turn until the list is there. Pictures are waited for
 * separately.
 */
#include "foundation/MoreGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "platform/LoopbackFileServer.h"
#include "platform/TestPictures.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace {

using FileServer = testing_support::LoopbackFileServer;

class MoreGameTest : public ::testing::Test {
protected:
    // Failed downloads are part of these tests, so the log is kept quiet; the destructor turns the
    // echo on again for the tests that follow.
    MoreGameTest() { engine::Log::SetEcho(false); }
    ~MoreGameTest() override { engine::Log::SetEcho(true); }

    // Frames until the condition holds or 5 s of real time pass.
    bool Until(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition() && std::chrono::steady_clock::now() < end) {
            core.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    // Game 1 has an extra attribute that must do no harm; game 3 lacks name and linkAndroid, which
    // must come out as empty strings.
    std::string List(const FileServer& server) const {
        return "<games>"
               "<game id=\"1\" name=\"Dice\" linkImage=\"" +
               server.Url("/1.png") +
               "\" linkAndroid=\"com.example.dice\" extra=\"x\"/>"
               "<game id=\"2\" name=\"Lotto\" linkImage=\"" +
               server.Url("/none.png") +
               "\" linkAndroid=\"com.example.lotto\"/>"
               "<game id=\"3\" linkImage=\"" +
               server.Url("/list.xml") +
               "\"/>"
               "</games>";
    }

    engine::Engine core{engine::ClockKind::Manual};
};

TEST_F(MoreGameTest, TheListArrivesInDocumentOrderWithItsPictures) {
    std::map<std::string, std::string> files{{"/1.png", testing_support::TinyPng()}};
    FileServer pictures(files);
    FileServer server({{"/list.xml", List(pictures)}});
    krvo::MoreGame more(server.Url("/list.xml"));
    ASSERT_TRUE(Until([&] { return more.Games().size() == 3; }));
    const auto games = more.Games();
    EXPECT_EQ(games[0]->Id, "1");
    EXPECT_EQ(games[0]->Name, "Dice");
    EXPECT_EQ(games[0]->LinkAndroid, "com.example.dice");
    EXPECT_EQ(games[2]->Name, "");
    EXPECT_EQ(games[2]->LinkAndroid, "");
    // The entries are pointers shared with MoreGame, so a picture that arrives later shows up
    // through this earlier copy of the list.
    ASSERT_TRUE(Until([&] { return games[0]->Texture.has_value(); }));
    EXPECT_EQ(games[0]->Texture->width, 2);
    EXPECT_EQ(games[0]->Texture->wrapMode, platform::TextureWrapMode::Clamp);
    core.Advance(0.5);
    EXPECT_FALSE(games[1]->Texture) << "a missing picture stays empty";
    EXPECT_FALSE(games[2]->Texture) << "a text is no picture";
}

TEST_F(MoreGameTest, AGameLeftOutBeforeTheListArrivesIsSkipped) {
    FileServer pictures({});
    FileServer server({{"/list.xml", List(pictures)}});
    krvo::MoreGame more(server.Url("/list.xml"));
    // No frame has run yet, so the list is not in; the id is remembered and applied when it
    // arrives.
    more.ExceptId("2");
    ASSERT_TRUE(Until([&] { return more.Games().size() == 2; }));
    core.Advance(0.5);
    const auto games = more.Games();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0]->Id, "1");
    EXPECT_EQ(games[1]->Id, "3");
}

TEST_F(MoreGameTest, LeavingOutAnIdThatIsNotListedChangesNothingElse) {
    FileServer pictures({});
    FileServer server({{"/list.xml", List(pictures)}});
    krvo::MoreGame more(server.Url("/list.xml"));
    ASSERT_TRUE(Until([&] { return more.Games().size() == 3; }));
    more.ExceptId("9");
    EXPECT_EQ(more.Games().size(), 3u);
    more.ExceptId("1");
    ASSERT_EQ(more.Games().size(), 2u);
    EXPECT_EQ(more.Games()[0]->Id, "2");
}

TEST_F(MoreGameTest, AFailedOrUnreadableListLeavesTheListEmpty) {
    FileServer server({{"/broken.xml", "<games><game id=\"1\">"}, {"/empty.xml", ""}});
    for (const char* path : {"/missing.xml", "/broken.xml", "/empty.xml"}) {
        SCOPED_TRACE(path);
        const int before = server.Served();
        krvo::MoreGame more(server.Url(path));
        ASSERT_TRUE(Until([&] { return server.Served() > before; }));
        // An empty list is also the state before the answer, so some frames must pass for the
        // reply to be handled.
        for (int frame = 0; frame < 30; ++frame) {
            core.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(more.Games().empty());
        // With nothing to pick the result is null, so callers have to test it.
        EXPECT_EQ(more.GetRandomGame(), nullptr);
    }
}

TEST_F(MoreGameTest, TheRandomPickReachesEveryGame) {
    FileServer pictures({});
    FileServer server({{"/list.xml", List(pictures)}});
    krvo::MoreGame more(server.Url("/list.xml"));
    ASSERT_TRUE(Until([&] { return more.Games().size() == 3; }));
    engine::Random::Seed(7);
    std::set<std::string> seen;
    // With an even pick, 60 draws miss one of three games with a chance of about 3 * (2/3)^60,
    // below one in a billion; the fixed seed makes the run repeatable.
    for (int i = 0; i < 60; ++i) {
        seen.insert(more.GetRandomGame()->Id);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"1", "2", "3"}));
}

}  // namespace
