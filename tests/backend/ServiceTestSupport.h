// The data services' world: the client world of ClientTestSupport.h with a preference store
// in the temporary folder, a connected client component, and helpers that step frames without
// moving game time while the local backend answers.
#pragma once

#include <string>

#include "ClientTestSupport.h"
#include "backend/QorvexRequest.h"
#include "platform/engine/MainThread.h"
#include "platform/prefs/CredentialStore.h"
#include "platform/prefs/PreferenceStore.h"

namespace backendtest {

class ServiceTest : public ClientTest {
protected:
    void SetUp() override {
        platform::PreferenceStore::UseFile(folder.Path() / "prefs.sqlite");
        platform::CredentialStore::UseKeyFile(folder.Path() / "credentials.key");
        ClientTest::SetUp();
        client = &AddClient();
        ASSERT_TRUE(WaitAvailable());
    }

    // Frames of no game time until the condition holds, bounded in real time.
    bool Pump(const std::function<bool()>& done,
              std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            engineLoop->Step(0);
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }

    // Nothing of the web-service client's on its way: no request queued or awaiting its
    // reply but the given count the backend never answers, nothing posted to the main thread.
    // Subclasses add what else they wait on.
    virtual bool Quiescent(size_t unanswered) {
        const auto& requests = krvo::QorvexRequestController::Instance();
        return requests.QueuedCount() == 0 && requests.InFlightCount() == unanswered &&
               engine::MainThread::PendingCount() == 0;
    }

    // Frames of no game time until the backend answered everything sent so far (but the
    // requests it never answers): quiescent over a few frames in a row, so that what a
    // reply's handler sends next frame is waited for too. Fails the test beyond the bound.
    void Settle(size_t unanswered = 0, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        constexpr int QUIET_FRAMES = 3;
        const auto end = std::chrono::steady_clock::now() + limit;
        int quiet = 0;
        while (quiet < QUIET_FRAMES) {
            engineLoop->Step(0);
            quiet = Quiescent(unanswered) ? quiet + 1 : 0;
            if (std::chrono::steady_clock::now() > end) {
                ADD_FAILURE() << "the backend did not settle within " << limit.count() << " ms";
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }

    // Settles once every message pushed to the account so far reached the client: a marker
    // push that nobody handles follows them on the same connection.
    void SettlePushes(const std::string& accountId) {
        bool marked = false;
        auto seen = krvo::Qorvex::OnScriptMessageHandler.Subscribe(
            [&](const krvo::QorvexMessage& m) { marked = marked || m.messageKey == MARKER; });
        server->Push(accountId, MARKER, Json::object());
        EXPECT_TRUE(Pump([&] { return marked; })) << "the pushes did not reach the client";
        Settle();
    }

    // Logs in by device; returns the account id.
    std::string DeviceLogin() {
        Json reply = Call(krvo::QorvexRequest::DeviceAuthenticationRequest());
        return reply.value("userId", std::string());
    }

    size_t ReceivedEvents(const std::string& eventKey) {
        size_t n = 0;
        for (const auto& f : server->Received())
            n += f.eventKey == eventKey ? 1 : 0;
        return n;
    }

    krvo::Qorvex* client = nullptr;

private:
    static constexpr const char* MARKER = "settle_marker_msg";
};

}  // namespace backendtest
