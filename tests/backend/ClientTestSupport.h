// The client tests' world: an engine on the manual clock, the local web-service backend on
// free loopback ports over a temporary folder, and the real client components.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "backend/Qorvex.h"
#include "backend/QorvexRequestController.h"
#include "devserver/LocalBackendOptions.h"
#include "devserver/webservice/WebServiceServer.h"
#include "platform/TempFolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"

namespace backendtest {

using krvo::Json;

// Base fixture that owns the backend and the engine. Simulated time moves only when a test steps
// the engine, while the server answers in real time, so waits have to go through StepUntil or a
// helper built on it.
class ClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::Seed(7);
        // The controller is a singleton, so requests left by an earlier test would otherwise be
        // sent in this one.
        krvo::QorvexRequestController::Instance().DiscardAll();
        devserver::WebServiceOptions options =
            testing_support::LocalBackendOptions(folder.Path() / "data");
        // ReceivedOf and the tests that inspect sent frames read this record.
        options.recordFrames = true;
        server = std::make_unique<devserver::WebServiceServer>(options);
        server->Start();
        engineLoop = std::make_unique<engine::Engine>(engine::ClockKind::Manual);
    }

    void TearDown() override {
        krvo::QorvexRequestController::Instance().DiscardAll();
        // The engine goes first, so its clients are gone before the server is. The queue is
        // emptied on both sides of this step, so that nothing queued up to then stays for the next
        // test.
        engineLoop.reset();
        krvo::QorvexRequestController::Instance().DiscardAll();
        // These handlers are static and would keep lambdas that refer to locals of a finished
        // test.
        krvo::Qorvex::OnServerAvailableHandler.Clear();
        krvo::Qorvex::OnScriptMessageHandler.Clear();
        server.reset();
    }

    krvo::Qorvex& AddClient(bool debug = false, int port = -1) {
        krvo::Qorvex::Fields fields;
        fields.url = "ws://127.0.0.1";
        fields.appId = "test";
        // A negative port stands for the fixture's own server; another value lets a test aim the
        // client elsewhere.
        fields.previewPort = port < 0 ? server->Port() : port;
        fields.isDebug = debug;
        return engine::CreateObject("Qorvex").AddComponent<krvo::Qorvex>(fields);
    }

    // Steps frames (1/60 s each) until the condition holds, bounded in real time.
    bool StepUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            // A frame is stepped before the first check, so even a condition that already holds
            // costs one frame.
            engineLoop->Step();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > end)
                return false;
            // Gives the server real time to answer between frames.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

    bool WaitAvailable() {
        return StepUntil([] {
            return krvo::Qorvex::IsAvailable() && krvo::Qorvex::Instance()->IsAllowUpdateQueue();
        });
    }

    // Sends a request and steps until its reply came; returns the reply's JSON.
    Json Call(krvo::QorvexRequest request) {
        std::optional<Json> reply;
        request.Send([&](const krvo::QorvexResponse& r) { reply = r.Node(); });
        EXPECT_TRUE(StepUntil([&] { return reply.has_value(); })) << request.Class();
        // After a timeout the test has already failed and the caller gets a null value.
        return reply.value_or(Json());
    }

    size_t ReceivedOf(const std::string& requestClass) {
        size_t n = 0;
        for (const auto& f : server->Received())
            n += f.requestClass == requestClass ? 1 : 0;
        return n;
    }

    // Members are destroyed in reverse order: engine, server, then the folder that holds the
    // server's data.
    testing_support::TempFolder folder;
    std::unique_ptr<devserver::WebServiceServer> server;
    std::unique_ptr<engine::Engine> engineLoop;
};

inline std::string ErrorCode(const Json& reply) {
    // An error without a code also gives an empty text, the same as no error.
    if (!reply.is_object() || !reply.contains("error"))
        return "";
    return reply["error"].value("code", std::string());
}

}  // namespace backendtest
