// The realtime tests' world: an engine on the manual clock, the local web-service backend and
// the local realtime server on free loopback ports (the web service serves the realtime
// server's real port in its configuration), the real web-service client signed in by device
// with its account and configuration loaded, and the app's realtime manager.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "backend/AccountManager.h"
#include "backend/ConfigManager.h"
#include "backend/Qorvex.h"
#include "backend/QorvexRequest.h"
#include "backend/QorvexRequestController.h"
#include "devserver/LocalBackendOptions.h"
#include "devserver/realtime/CardZoneExtension.h"
#include "devserver/realtime/RealtimeServer.h"
#include "devserver/webservice/WebServiceServer.h"
#include "platform/TempFolder.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/prefs/CredentialStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "shell/KRVO_Controller.h"
#include "table/RealtimeManager.h"
#include "table/TableManager.h"
#include "ui/popups/CommonPopupTemplates.h"

namespace realtimetest {

using krvo::Json;

// The card zone's extension, with a record of every request it was handed. A test may script
// the server's answer to a command (written from what the server sends for it); a scripted
// command does not reach the card zone.
class RecordingZone : public devserver::RealtimeExtension {
public:
    struct Request {
        std::string cmd;
        platform::ParamObject params;
    };
    // Runs on the server thread.
    using Script = std::function<void(devserver::RealtimeServer&, const devserver::RealtimeUser&,
                                      const platform::ParamObject&)>;

    void OnRequest(devserver::RealtimeServer& server, const devserver::RealtimeUser& sender,
                   const std::string& cmd, const platform::ParamObject& params,
                   const platform::Room* room) override {
        Script script;
        {
            std::lock_guard lock(_mutex);
            _requests.push_back({cmd, params});
            if (auto it = _scripts.find(cmd); it != _scripts.end()) {
                script = it->second;
            }
        }
        if (script) {
            script(server, sender, params);
            return;
        }
        inner.OnRequest(server, sender, cmd, params, room);
    }

    void On(const std::string& cmd, Script script) {
        std::lock_guard lock(_mutex);
        _scripts[cmd] = std::move(script);
    }
    void OnUserDisconnected(devserver::RealtimeServer& server,
                            const devserver::RealtimeUser& user) override {
        inner.OnUserDisconnected(server, user);
    }

    [[nodiscard]] std::vector<Request> Requests(const std::string& cmd) const {
        std::lock_guard lock(_mutex);
        std::vector<Request> out;
        for (const Request& r : _requests) {
            if (r.cmd == cmd) {
                out.push_back(r);
            }
        }
        return out;
    }

    devserver::CardZoneExtension inner;  // server thread only

private:
    mutable std::mutex _mutex;
    std::vector<Request> _requests;
    std::map<std::string, Script> _scripts;
};

// A manager of its own prefix that counts what reaches it.
class CountingManager : public krvo::BaseMananger {
public:
    [[nodiscard]] std::string Prefix() const override { return "z"; }
    void ResetData() override { ++resets; }
    void OnReponseExtension(int32_t cmd, const platform::ParamObject&) override {
        commands.push_back(cmd);
    }
    void OnSaveLocalData() override { ++saves; }

    int resets = 0;
    int saves = 0;
    std::vector<int32_t> commands;
};

// Stands in for the views of the scenes the controller opens: each clears the scene-change
// mark once it starts, so held commands go on.
class StandInSceneViews : public engine::Component {
protected:
    void OnLateFrame() override {
        krvo::KRVO_Controller* controller = krvo::KRVO_Controller::Instance();
        if (controller != nullptr && controller->IsLoaddingScene()) {
            controller->EndLoadScene();
        }
    }
};

class RealtimeWorld : public ::testing::Test {
protected:
    static constexpr const char* ZONE = "krvo";

    void SetUp() override {
        engine::Random::Seed(7);
        platform::PreferenceStore::UseFile(folder.Path() / "prefs.sqlite");
        platform::CredentialStore::UseKeyFile(folder.Path() / "credentials.key");
        krvo::QorvexRequestController::Instance().DiscardAll();

        devserver::WebServiceOptions options =
            testing_support::LocalBackendOptions(folder.Path() / "data");
        options.recordFrames = true;
        web = std::make_unique<devserver::WebServiceServer>(options);
        web->Start();
        StartRealtime();

        engineLoop = std::make_unique<engine::Engine>(engine::ClockKind::Manual);
        engine::Scenes::Register("Home", [] {});
        krvo::RegisterCommonPopupTemplates();
        krvo::Qorvex::Fields fields;
        fields.url = "ws://127.0.0.1";
        fields.appId = "test";
        fields.previewPort = web->Port();
        engine::CreateObject("Qorvex").AddComponent<krvo::Qorvex>(fields);
        ASSERT_TRUE(Pump([] {
            return krvo::Qorvex::IsAvailable() && krvo::Qorvex::Instance()->IsAllowUpdateQueue();
        }));
        std::optional<Json> login;
        krvo::QorvexRequest::DeviceAuthenticationRequest().Send(
            [&](const krvo::QorvexResponse& r) { login = r.Node(); });
        ASSERT_TRUE(Pump([&] { return login.has_value(); }));
        myId = login->value("userId", std::string());
        ASSERT_FALSE(myId.empty()) << login->dump();
        bool loaded = false;
        krvo::AccountManager::Instance().UpdateMyAccount([&](const auto&) { loaded = true; }, {});
        ASSERT_TRUE(Pump([&] { return loaded; }));
        ASSERT_TRUE(LoadConfig());

        // No scene view here clears the mark of the controller's first route.
        engine::CreateObject("Controller").AddComponent<krvo::KRVO_Controller>().EndLoadScene();
        manager = &engine::CreateObject("RealtimeManager").AddComponent<krvo::RealtimeManager>();
        manager->AddManager(counting);
        krvo::RealtimeManager::OnServerParamsEventHandler.Add(
            [this](const krvo::RealtimeManager::ServerParamsEvent& e) {
                dispatched.emplace_back(e.Prefix, e.Cmd);
            });
        krvo::RealtimeManager::DisconnectHandler.Add([this] { ++disconnects; });
        krvo::RealtimeManager::LoginHandler.Add([this](bool ok) { logins.push_back(ok); });
    }

    void TearDown() override {
        engineLoop.reset();
        krvo::QorvexRequestController::Instance().DiscardAll();
        krvo::Qorvex::OnServerAvailableHandler.Clear();
        krvo::Qorvex::OnScriptMessageHandler.Clear();
        krvo::RealtimeManager::DisconnectHandler.Clear();
        krvo::RealtimeManager::LoginHandler.Clear();
        krvo::RealtimeManager::OnServerParamsEventHandler.Clear();
        krvo::RealtimeManager::OnRoomJoinHandler.Clear();
        krvo::RealtimeManager::OnRoomJoinErrorHandler.Clear();
        krvo::RealtimeManager::OnFindRoomResultHandler.Clear();
        ResetTableManager();
        realtime.reset();
        web.reset();
    }

    static void ResetTableManager() {
        krvo::TableManager& table = krvo::TableManager::Instance();
        table.Stage = krvo::TableStage::OutTable;
        table.Id = -1;
        table.IsSpectator = false;
        table.Spectators.reset();
        table.JoinTableHandler.Clear();
        table.LeaveTableHandler.Clear();
        table.JoinTableErrorHandler.Clear();
        table.JoinWaitingRoomHandler.Clear();
        table.LeaveWaitingRoomHandler.Clear();
        table.StatusOutTableHandler.Clear();
        table.ForgetTable();
    }

    virtual void StartRealtime() {
        devserver::RealtimeServerSettings settings;
        settings.port = 0;
        settings.zones = {ZONE};
        realtime = std::make_unique<devserver::RealtimeServer>(settings, web->Verifier());
        auto recording = std::make_unique<RecordingZone>();
        zone = recording.get();
        realtime->SetZoneExtension(ZONE, std::move(recording));
        ASSERT_TRUE(realtime->Start());
        web->SetRealtimeEndpoint("127.0.0.1", realtime->Port());
    }

    bool LoadConfig() {
        bool done = false;
        krvo::ConfigManager::Instance().GetConfigs([&] { done = true; }, {});
        return Pump([&] { return done; });
    }

    // Frames of 1/60 s (so fixed steps run) until the condition holds, bounded in real time.
    bool Pump(const std::function<bool()>& done,
              std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            engineLoop->Step();
            if (done()) {
                return true;
            }
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }

    // Frames for a while of real time, so that whatever is on its way arrives.
    void Settle(std::chrono::milliseconds span = std::chrono::milliseconds(150)) {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            engineLoop->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }

    // Connects and waits for the zone login's outcome.
    bool ConnectAndLogin() {
        const size_t before = logins.size();
        manager->CreateNewConnect();
        return Pump([&] { return logins.size() > before; }) && logins.back();
    }

    // The realtime server's user id of the signed-in player, or 0.
    int32_t MyUserId() {
        int32_t id = 0;
        realtime->Execute([&](devserver::RealtimeServer& s) {
            if (const devserver::RealtimeUser* user = s.FindUserByName(ZONE, myId)) {
                id = user->Id();
            }
        });
        return id;
    }

    void Push(const std::string& cmd, const platform::ParamObject& params = {}) {
        const int32_t userId = MyUserId();
        ASSERT_NE(userId, 0);
        realtime->Execute([&](devserver::RealtimeServer& s) { s.Send(cmd, params, {userId}); });
    }

    // Waits until the dispatched commands include this one.
    bool WaitDispatched(const std::string& prefix, int32_t cmd) {
        return Pump([&] {
            for (const auto& d : dispatched) {
                if (d.first == prefix && d.second == cmd) {
                    return true;
                }
            }
            return false;
        });
    }

    testing_support::TempFolder folder;
    std::unique_ptr<devserver::WebServiceServer> web;
    std::unique_ptr<devserver::RealtimeServer> realtime;
    RecordingZone* zone = nullptr;
    std::unique_ptr<engine::Engine> engineLoop;
    krvo::RealtimeManager* manager = nullptr;
    CountingManager counting;
    std::string myId;
    std::vector<std::pair<std::string, int32_t>> dispatched;
    std::vector<bool> logins;
    int disconnects = 0;
};

}  // namespace realtimetest
