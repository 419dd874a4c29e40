#include "platform/services/FacebookLogin.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/MainThread.h"
#include "platform/services/FacebookGraph.h"

namespace {

using platform::FacebookLoginOutcome;
using platform::FacebookLoginResult;
using platform::LocalFacebookLogin;

// The main-thread queue and the clock are shared by the whole process, so the fixture cleans both
// on the way in and out. The closing drain runs in the destructor body, while the graph member
// still exists.
class FacebookLoginTest : public testing::Test {
protected:
    FacebookLoginTest() {
        engine::MainThread::Drain();
        // A fixed time lets the expiry be compared exactly with the current time plus the default
        // lifetime.
        engine::Clock::Set(1'700'000'000'000);
    }
    ~FacebookLoginTest() override {
        engine::MainThread::Drain();
        engine::Clock::UseSystem();
    }

    platform::LocalFacebookGraph graph;
};

TEST_F(FacebookLoginTest, TheAnswerComesLaterAndOnlyASuccessHoldsAToken) {
    const struct {
        FacebookLoginOutcome outcome;
        bool loggedIn;
    } cases[] = {{FacebookLoginOutcome::Cancelled, false},
                 {FacebookLoginOutcome::Failed, false},
                 {FacebookLoginOutcome::Success, true}};
    for (const auto& c : cases) {
        LocalFacebookLogin login(graph);
        login.ScriptNextLogin(c.outcome);
        // Stays empty until the callback runs, which tells "no answer yet" apart from a cancelled
        // or failed answer.
        std::optional<FacebookLoginResult> answer;
        login.LogIn({"email"}, [&answer](const FacebookLoginResult& result) { answer = result; });
        EXPECT_FALSE(answer.has_value()) << "the player answers on a later frame";
        engine::MainThread::Drain();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->outcome, c.outcome);
        EXPECT_EQ(login.IsLoggedIn(), c.loggedIn);
        const auto token = login.CurrentAccessToken();
        EXPECT_EQ(token.has_value(), c.loggedIn);
        if (token) {
            EXPECT_EQ(token->expiresAtMs, engine::Clock::NowUtcMs() +
                                              platform::LocalFacebookGraph::DEFAULT_LIFETIME_MS);
            EXPECT_TRUE(graph.Me(token->tokenString).has_value());
            // The token is a credential, so it must not turn up in the error text, even on
            // success.
            EXPECT_EQ(answer->error.find(token->tokenString), std::string::npos);
        }
    }
}

TEST_F(FacebookLoginTest, ASecondLoginWhileTheFirstRunsIsRefused) {
    LocalFacebookLogin login(graph);
    std::vector<FacebookLoginOutcome> answers;
    auto record = [&answers](const FacebookLoginResult& result) {
        answers.push_back(result.outcome);
    };
    login.LogIn({}, record);
    login.LogIn({}, record);
    engine::MainThread::Drain();
    // The refusal comes second although it needs no player: it is not delivered ahead of the first
    // login's answer. Without a script the outcome is Success, and the refused call leaves that
    // login intact.
    EXPECT_EQ(answers, (std::vector<FacebookLoginOutcome>{FacebookLoginOutcome::Success,
                                                          FacebookLoginOutcome::Failed}));
    EXPECT_TRUE(login.IsLoggedIn());
}

TEST_F(FacebookLoginTest, ANewLoginRevokesTheOldTokenAndLogoutTheCurrentOne) {
    LocalFacebookLogin login(graph);
    login.LogIn({}, {});
    engine::MainThread::Drain();
    // Kept as a copy, because the next login replaces the current token and the graph must then
    // reject this one.
    const std::string first = login.CurrentAccessToken()->tokenString;
    login.LogIn({}, {});
    engine::MainThread::Drain();
    const std::string second = login.CurrentAccessToken()->tokenString;
    EXPECT_NE(first, second);
    EXPECT_FALSE(graph.Me(first).has_value());
    login.LogOut();
    // No drain in between: LogOut revokes the token at once. The empty callbacks above are allowed
    // too.
    EXPECT_FALSE(graph.Me(second).has_value());
    EXPECT_FALSE(login.CurrentAccessToken().has_value());
}

TEST_F(FacebookLoginTest, AnAnswerAfterTheStandInWasReplacedIsDropped) {
    bool answered = false;
    {
        // The login dies at the end of this block with its answer still queued. The drain
        // afterwards must neither call back nor touch the destroyed object.
        auto login = std::make_unique<LocalFacebookLogin>(graph);
        login->LogIn({}, [&answered](const FacebookLoginResult&) { answered = true; });
    }
    engine::MainThread::Drain();
    EXPECT_FALSE(answered);
}

}  // namespace
