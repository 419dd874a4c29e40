// The dice tests' world: the realtime world with the dice room's extension registered on the
// local realtime server (a recording stand-in, or the server's own dice rooms where a test
// gives a factory), the dice room layer, the app's dice templates and the scene "BauCuaInGame"
// as the app builds it; helpers that seat the player at a table and push the room and round
// commands from the server.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountManager.h"
#include "foundation/SceneConfig.h"
#include "minigames/BauCuaScenes.h"
#include "minigames/BauCua_GameController.h"
#include "minigames/RealtimeRoomController.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "table/RealtimeWorld.h"

namespace realtimetest {

using Rooms = krvo::RealtimeRoomController;

// Stands in for the dice room's server extension: records what reaches it, answers nothing.
class RecordingRoom : public devserver::RealtimeExtension {
public:
    struct Request {
        std::string cmd;
        platform::ParamObject params;
    };
    struct Log {
        std::mutex mutex;
        std::vector<Request> requests;
    };

    explicit RecordingRoom(std::shared_ptr<Log> log) : _log(std::move(log)) {}

    void OnRequest(devserver::RealtimeServer&, const devserver::RealtimeUser&,
                   const std::string& cmd, const platform::ParamObject& params,
                   const platform::Room*) override {
        std::lock_guard lock(_log->mutex);
        _log->requests.push_back({cmd, params});
    }

private:
    std::shared_ptr<Log> _log;
};

inline platform::ParamObject SeatRecord(int32_t playerId, const std::string& id,
                                        const std::string& name = "P", int64_t chip = 100,
                                        int64_t gem = 5) {
    platform::ParamObject seat;
    seat.PutInt("playerId", playerId)
        .PutUtfString("id", id)
        .PutUtfString("name", name)
        .PutLong("chip", chip)
        .PutLong("gem", gem);
    return seat;
}

class DiceRoomWorld : public RealtimeWorld {
protected:
    // The room extension's factory; the recording stand-in unless a test sets another before
    // SetUp.
    devserver::RealtimeExtensionFactory roomFactory;

    void StartRealtime() override {
        devserver::RealtimeServerSettings settings;
        settings.port = 0;
        settings.zones = {ZONE};
        realtime = std::make_unique<devserver::RealtimeServer>(settings, web->Verifier());
        auto recording = std::make_unique<RecordingZone>();
        zone = recording.get();
        realtime->SetZoneExtension(ZONE, std::move(recording));
        if (!roomFactory) {
            std::shared_ptr<RecordingRoom::Log> log = roomLog;
            roomFactory = [log](const platform::Room&) {
                return std::make_unique<RecordingRoom>(log);
            };
        }
        realtime->RegisterRoomExtension(Rooms::EXTENSION_ID, Rooms::EXTENSION_BAUCUA_CLASS,
                                        roomFactory);
        ASSERT_TRUE(realtime->Start());
        web->SetRealtimeEndpoint("127.0.0.1", realtime->Port());
    }

    void SetUp() override {
        RealtimeWorld::SetUp();
        krvo::RegisterBauCuaTemplates();
        // The table scene as the app builds it; its root view ends the scene change.
        engine::Scenes::Register(krvo::SceneConfig::BAU_CUA_INGAME, [] {
            engine::RectTransform& rect = engine::CreateUiObject(krvo::SceneConfig::BAU_CUA_INGAME);
            rect.SetAnchors({0, 0}, {1, 1});
            rect.SetOffsetMin({0, 0});
            rect.SetOffsetMax({0, 0});
            rect.Object().AddComponent<engine::Canvas>();
            krvo::BuildBauCuaInGameScene(rect.Object());
        });
        rooms = &engine::CreateObject("Rooms").AddComponent<Rooms>();
        engineLoop->Step();
        ASSERT_TRUE(ConnectAndLogin());
        rooms->OnJoinedRoomHandler.Add(
            [this](const Rooms::RealtimeRoomInfo& info) { joinedRooms.push_back(info.id); });
    }

    bool SawWebEvent(const std::string& key) const {
        for (const auto& f : web->Received()) {
            if (f.eventKey == key) {
                return true;
            }
        }
        return false;
    }

    std::vector<RecordingRoom::Request> RoomRequests(const std::string& cmd = {}) {
        std::lock_guard lock(roomLog->mutex);
        std::vector<RecordingRoom::Request> out;
        for (const RecordingRoom::Request& r : roomLog->requests) {
            if (cmd.empty() || r.cmd == cmd) {
                out.push_back(r);
            }
        }
        return out;
    }

    // Creates a dice room on the server without joining it (kept while this client lives).
    void OfferRoom(const std::string& name, const std::string& tableType) {
        platform::RoomSettings settings;
        settings.name = name;
        settings.isGame = true;
        settings.maxUsers = Rooms::MAX_USERS;
        settings.extension = {Rooms::EXTENSION_ID, Rooms::EXTENSION_BAUCUA_CLASS};
        settings.variables = {{"tableType", platform::ParamValue(tableType)},
                              {"gameType", platform::ParamValue(std::string("baucua"))},
                              {"isPublic", platform::ParamValue(true)}};
        manager->Client()->CreateRoom(settings, false, nullptr);
        ASSERT_TRUE(Pump([&] { return realtime->HasRoom(name); }));
    }

    // Joins a fresh room of seven through the room layer and waits for the table scene.
    void JoinRoom(const std::string& tableType = "chip", const std::string& name = "room-seven") {
        OfferRoom(name, tableType);
        ASSERT_TRUE(Pump([&] { return manager->Client()->GetRoomByName(name) != nullptr; }));
        rooms->JoinRoom(name);
        ASSERT_TRUE(Pump([&] {
            krvo::BauCua_GameController* game = krvo::BauCua_GameController::Instance();
            return rooms->IsInGame && game != nullptr && game->IsStart();
        }));
    }

    // Pushes a command and then a marker, and waits for the marker: the command has then been
    // dispatched to everyone.
    void PushAndWait(const std::string& cmd, const platform::ParamObject& params = {}) {
        Push(cmd, params);
        Push("tn.99");
        const auto marks = [&] {
            return std::count(dispatched.begin(), dispatched.end(),
                              std::pair<std::string, int32_t>{"tn", 99});
        };
        const auto before = marks();
        ASSERT_TRUE(Pump([&] { return marks() > before; }));
    }

    // Seats the player at mySeat of a table of the given currency, with others seated as
    // given (ids "acc-<seat>"), and waits until the table sent its ready signal.
    void SitDown(const std::string& tableType, int32_t mySeat, const std::vector<int32_t>& others,
                 int64_t myChip = 500000, int64_t myGem = 50) {
        JoinRoom(tableType);
        platform::ParamArray seats;
        for (int32_t seat : others) {
            seats.AddParamObject(SeatRecord(seat, "acc-" + std::to_string(seat),
                                            "P" + std::to_string(seat), 1000 + seat, 10 + seat));
        }
        seats.AddParamObject(SeatRecord(mySeat, myId, "Me", myChip, myGem));
        platform::ParamObject init;
        init.PutParamArray("seats", std::move(seats));
        Push("tn.1", init);
        ASSERT_TRUE(Pump([&] { return !RoomRequests("tn.5").empty(); }));
        game = krvo::BauCua_GameController::Instance();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->MyPlayer, nullptr);
    }

    std::shared_ptr<RecordingRoom::Log> roomLog = std::make_shared<RecordingRoom::Log>();
    Rooms* rooms = nullptr;
    krvo::BauCua_GameController* game = nullptr;
    std::vector<std::string> joinedRooms;
};

}  // namespace realtimetest
