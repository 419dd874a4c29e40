// Test support for the local web-service backend: a server on a free loopback port over a
// temporary data folder, and a synchronous client over the real WebSocket client.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LocalBackendOptions.h"
#include "devserver/webservice/WebServiceServer.h"
#include "platform/TempFolder.h"
#include "platform/engine/Clock.h"
#include "platform/engine/MainThread.h"
#include "platform/net/HttpClient.h"
#include "platform/net/WebSocketClient.h"

namespace wstest {

using devserver::Json;

// Runs the callbacks queued for the main thread on the caller's thread, then tests the condition,
// about once a millisecond. The condition is tested at least once, even with a zero limit, and
// before the deadline is looked at. The deadline uses the steady clock because the tests freeze
// engine::Clock, which would never reach it.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        engine::MainThread::Drain();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Unique within the process, starting at req-1, so two requests never share an id unless a test
// sends the same Json twice.
inline std::string NextRequestId() {
    static std::atomic<int> counter{0};
    return "req-" + std::to_string(++counter);
}

// {"requestId", "@class", members...}
inline Json Request(const std::string& requestClass, const Json& members = Json::object()) {
    Json out = Json::object();
    out["requestId"] = NextRequestId();
    out["@class"] = requestClass;
    // Copied last, so a member named requestId or @class replaces the value set above.
    for (auto& [k, v] : members.items())
        out[k] = v;
    return out;
}

inline Json Event(const std::string& eventKey, const Json& members = Json::object()) {
    // The key and the members sit side by side at the top level of the request, and a member named
    // eventKey would win over the argument.
    Json m = Json::object();
    m["eventKey"] = eventKey;
    for (auto& [k, v] : members.items())
        m[k] = v;
    return Request(".LogEventRequest", m);
}

// Turns the event-driven socket into blocking calls. The handler files each event into the public
// fields, and the waiting methods pump the main thread until those fields show what they need. The
// handler captures this, so a client must not be moved or copied.
class Client {
public:
    explicit Client(uint16_t port)
        : _ws("ws://127.0.0.1:" + std::to_string(port) + "/?appId=test&platform=engine") {
        // Set before Connect so that no event can arrive without a handler.
        _ws.SetHandler([this](const platform::WebSocketEvent& e) {
            if (auto* t = std::get_if<platform::ws::Text>(&e)) {
                // With exceptions off, text that is not JSON becomes a discarded value, which
                // WaitFor skips because it is not an object.
                frames.push_back(Json::parse(t->data, nullptr, false));
            } else if (auto* c = std::get_if<platform::ws::Closed>(&e)) {
                closed = *c;
            } else if (std::holds_alternative<platform::ws::Open>(e)) {
                open = true;
            }
        });
        _ws.Connect();
        // A close ends the wait too, so a refused connection does not use up the full limit.
        EXPECT_TRUE(PumpUntil([this] { return open || closed; })) << "connect";
    }

    void SendRaw(const std::string& bytes) { _ws.SendBinary(bytes); }
    void Send(const Json& request) { _ws.SendBinary(request.dump()); }

    // Sends and waits for the reply with the same request id.
    Json Call(const Json& request) {
        // The request must hold a requestId, since the matcher looks it up in a const Json. Pushes
        // and other replies that arrive meanwhile stay in frames.
        Send(request);
        auto reply = WaitFor([&](const Json& f) {
            return f.value("requestId", std::string()) == request["requestId"];
        });
        // A timeout or a close before the reply gives a null Json.
        return reply.value_or(Json());
    }

    // Returns the oldest frame that matches and removes it, so each frame is handed out once and
    // the rest stay in order. With a push and then a reply queued, waiting for the reply leaves
    // the push for a later call. Empty on timeout or close.
    std::optional<Json> WaitFor(const std::function<bool(const Json&)>& match,
                                std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::optional<Json> found;
        PumpUntil(
            [&] {
                // The frames are searched before the close is checked, so a reply that came just
                // ahead of it is still found.
                for (size_t i = _seen; i < frames.size(); ++i) {
                    if (frames[i].is_object() && match(frames[i])) {
                        found = frames[i];
                        frames.erase(frames.begin() + static_cast<long>(i));
                        return true;
                    }
                }
                return closed.has_value();
            },
            limit);
        return found;
    }

    bool WaitClosed() {
        return PumpUntil([this] { return closed.has_value(); });
    }

    // Logs in by device and returns the reply.
    Json DeviceLogin(const std::string& deviceId) {
        return Call(Request(".DeviceAuthenticationRequest", {{"deviceId", deviceId}}));
    }

    platform::WebSocketClient& Socket() { return _ws; }

    std::vector<Json> frames;
    // Empty until the connection ends, then holds the close code.
    std::optional<platform::ws::Closed> closed;
    bool open = false;

private:
    // Declared after the fields the handler writes, so it is destroyed before them.
    platform::WebSocketClient _ws;
    size_t _seen = 0;
};

// Gives each test its own server, data folder and fixed time. Subclasses adapt it through Options
// and Prepare.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // PumpUntil drains the main-thread queue from the test's thread, so that thread has to be
        // the bound one before the server starts.
        engine::MainThread::BindToCurrentThread();
        engine::Clock::Set(1'800'000'000'000);
        StartServer();
    }
    void TearDown() override {
        server.reset();
        engine::Clock::UseSystem();
    }

    // Reached from SetUp and not from the constructor, so an override in a subclass takes effect.
    virtual devserver::WebServiceOptions Options() {
        devserver::WebServiceOptions o =
            testing_support::LocalBackendOptions(folder.Path() / "data");
        o.recordFrames = true;
        return o;
    }

    void StartServer() {
        server = std::make_unique<devserver::WebServiceServer>(Options());
        Prepare(*server);
        server->Start();
    }
    virtual void Prepare(devserver::WebServiceServer&) {}

    std::unique_ptr<Client> Connect() { return std::make_unique<Client>(server->Port()); }

    // Blocks until the answer arrives. The server must have an HTTP port, because the optional is
    // read unchecked. An empty token or body is left out of the request altogether.
    platform::HttpResult Http(const std::string& method, const std::string& path,
                              const std::string& token = "", const std::string& body = "") {
        platform::HttpRequest request;
        request.method = method;
        request.url = "http://127.0.0.1:" + std::to_string(*server->HttpPort()) + path;
        if (!token.empty())
            request.headers = {{"token", token}};
        if (!body.empty()) {
            request.body = body;
            request.contentType = "application/x-www-form-urlencoded";
        }
        std::optional<platform::HttpResult> result;
        platform::HttpClient::Send(request, [&](const platform::HttpResult& r) { result = r; });
        EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }));
        return result.value_or(platform::HttpResult{});
    }

    // Declared before the server so that the folder outlives it.
    testing_support::TempFolder folder;
    std::unique_ptr<devserver::WebServiceServer> server;
};

// Gives "bad_json" for {"error":{"code":"bad_json"}}. A reply without an error, or the null that
// Call returns on a timeout, gives an empty string.
inline std::string ErrorCode(const Json& reply) {
    if (!reply.is_object() || !reply.contains("error"))
        return "";
    return reply["error"].value("code", std::string());
}

}  // namespace wstest
