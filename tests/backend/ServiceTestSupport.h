// The data services' world: the client world of ClientTestSupport.h with a preference store
// in the temporary folder, a connected client component, and helpers that step frames without
// moving game time while the local backend answers.
#pragma once

#include <string>

#include "ClientTestSupport.h"
#include "backend/QorvexRequest.h"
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

    // Lets the backend answer everything sent so far: a few round trips of frames.
    void Settle() {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
        while (std::chrono::steady_clock::now() < end) {
            engineLoop->Step(0);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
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
};

}  // namespace backendtest
