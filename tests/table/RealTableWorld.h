// The realtime tests' world with the local server's real card tables on a stepped clock: the
// app's managers play one seat, protocol drivers (raw realtime clients signed in through the
// web service) the others. The app plays legal plays through the game manager when asked.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RealtimeWorld.h"
#include "devserver/TableTestSupport.h"
#include "devserver/realtime/CardZoneExtension.h"
#include "devserver/realtime/TableScheduler.h"
#include "devserver/webservice/Database.h"
#include "devserver/webservice/WebServiceTableBackend.h"
#include "foundation/SceneConfig.h"
#include "rules/CardHelper.h"
#include "rules/CardStorage.h"
#include "rules/VaildCard.h"
#include "table/GameManager.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/LoadingPopup.h"
#include "ui/popups/PopupController.h"

namespace realtimetest {

class RealTableWorld : public RealtimeWorld {
protected:
    static constexpr int64_t CHIPS = 1'000'000;

    void SetUp() override {
        RealtimeWorld::SetUp();
        engine::Scenes::Register(krvo::SceneConfig::IN_GAME, [] {});
        engine::SceneObject& views = engine::CreateObject("SceneViews");
        views.SetPersistent(true);
        views.AddComponent<StandInSceneViews>();
        SetChips(myId, CHIPS);
        krvo::AccountManager::Instance().MyAccount.chip = CHIPS;
        ASSERT_TRUE(ConnectAndLogin());
        krvo::LoadingPopup::HidePopup();
        krvo::TableManager& table = krvo::TableManager::Instance();
        table.UnsubscribeTableHandler.Add([this] { ++probes; });
        table.JoinTableErrorHandler.Add(
            [this](const krvo::TableErrorMessage& m) { refusals.push_back(m.ErrorType); });
        krvo::GameManager& game = krvo::GameManager::Instance();
        game.DealCardHandler.Add([this](const krvo::DealCardMessage& m) { hand = m.Cards; });
        game.SnapshotHandler.Add([this](const krvo::SnapshotMessage& m) {
            hand = m.Cards;
            ++snapshots;
        });
        game.PlayerActionHandler.Add([this](const krvo::PlayerActionMessage& m) {
            ++plays;
            if (m.ActionPlayerId == krvo::GameManager::Instance().MyPlayerId() && m.IsTake() &&
                m.Cards) {
                for (const std::string& card : *m.Cards) {
                    std::erase(hand, card);
                }
            }
        });
        game.BackPlayerActionHandler.Add([this](const krvo::PlayerActionMessage& m) {
            takenBack.push_back(m);
            if (m.Cards) {
                hand.insert(hand.end(), m.Cards->begin(), m.Cards->end());
            }
        });
        game.GameEndHandler.Add([this] { ++gamesEnded; });
    }

    void TearDown() override {
        for (auto& driver : drivers) {
            driver->client.Disconnect();
        }
        drivers.clear();
        if (krvo::PopupController* popups = krvo::PopupController::Instance()) {
            popups->HideAnyPopup();
        }
        RealtimeWorld::TearDown();
    }

    void StartRealtime() override {
        backend = std::make_unique<devserver::WebServiceTableBackend>(*web);
        devserver::RealtimeServerSettings settings;
        settings.port = 0;
        settings.zones = {ZONE};
        settings.tickInterval = std::chrono::milliseconds(0);  // the tests step the clock
        realtime = std::make_unique<devserver::RealtimeServer>(settings, web->Verifier());
        devserver::CardZoneSettings zoneSettings;
        zoneSettings.seed = 20;  // the same deals every run
        zoneSettings.clock = [this] {
            return clock.NowMs();
        };
        auto extension =
            std::make_unique<devserver::CardZoneExtension>(backend.get(), zoneSettings);
        cardZone = extension.get();
        realtime->SetZoneExtension(ZONE, std::move(extension));
        ASSERT_TRUE(realtime->Start());
        web->SetRealtimeEndpoint("127.0.0.1", realtime->Port());
    }

    void SetChips(const std::string& accountId, int64_t chips) {
        tabletest::SetStoreChips(web->Store(), accountId, chips);
    }
    int64_t StoreChips(const std::string& accountId) {
        return web->Store().AccountById(accountId)->chips;
    }
    int64_t LedgerSum(const std::string& accountId) {
        return tabletest::StoreLedgerSum(web->Store(), accountId);
    }

    // A driver signed in to the web service by a new device, and to the zone.
    tabletest::Driver& Sign(const std::string& device, int64_t chips = CHIPS) {
        wstest::Client login(web->Port());
        const Json reply = login.DeviceLogin(device);
        std::unique_ptr<tabletest::Driver> driver =
            tabletest::DriverFor(reply, web->Store(), chips);
        bool connected = false;
        bool loggedIn = false;
        auto c = driver->client.ConnectionHandler.Subscribe(
            [&](bool ok, const std::string&) { connected = ok; });
        auto l = driver->client.LoginHandler.Subscribe(
            [&](const platform::RealtimeLogin&) { loggedIn = true; });
        platform::RealtimeSettings settings;
        settings.port = realtime->Port();
        settings.zone = ZONE;
        driver->client.Connect(settings);
        drivers.push_back(std::move(driver));
        tabletest::Driver& d = *drivers.back();
        EXPECT_TRUE(PumpAll([&] { return connected; }));
        d.client.Login(d.accountId, d.token, ZONE);
        EXPECT_TRUE(PumpAll([&] { return loggedIn; }));
        return d;
    }

    // App frames and the drivers' events until the condition holds.
    bool PumpAll(const std::function<bool()>& done) {
        return Pump([&] {
            for (auto& driver : drivers) {
                driver->client.ProcessEvents();
            }
            return done();
        });
    }

    // Every command the server sent before now has reached the drivers and been dispatched
    // in the app (each connection keeps its order; the answers to the probes come after them: a
    // user-variable change for a driver, t.17 for the app).
    void Sync() {
        std::vector<size_t> wanted;
        for (auto& driver : drivers) {
            wanted.push_back(driver->probes + 1);
            if (driver->client.IsConnected()) {
                // A user-variable change is answered in order with the commands before it.
                ASSERT_TRUE(driver->client.SetUserVariables(
                    {{"probe", platform::ParamValue(static_cast<int32_t>(wanted.back()))}}));
            }
        }
        const int wantedApp = probes + 1;
        const bool app = manager->IsLogin();
        if (app) {
            krvo::TableManager::Instance().UnsubscribeTable();
        }
        ASSERT_TRUE(PumpAll([&] {
            for (size_t i = 0; i < drivers.size(); ++i) {
                if (drivers[i]->client.IsConnected() && drivers[i]->probes < wanted[i]) {
                    return false;
                }
            }
            return !app || probes >= wantedApp;
        }));
    }

    // Moves the server's clock on, runs its due timers, then waits for what they sent.
    void Step(int64_t ms) {
        realtime->Execute([&](devserver::RealtimeServer& s) {
            clock.Advance(ms);
            cardZone->RunDue(s);
        });
        Sync();
    }

    template <typename T>
    T OnServer(const std::function<T(const devserver::CardZoneExtension&)>& read) {
        std::optional<T> value;
        realtime->Execute([&](devserver::RealtimeServer&) { value = read(*cardZone); });
        return *value;
    }
    int32_t ServerTableOf(const std::string& accountId) {
        return OnServer<int32_t>([&](const devserver::CardZoneExtension& z) {
            const devserver::CardTable* t = z.TableOf(accountId);
            return t != nullptr ? t->Id() : -1;
        });
    }

    // The app's legal play on its turn: the named card or the lowest card on a lead, the first
    // beating play of the same kind for a single, pair or triple, else a pass. False when it is
    // not the app's turn.
    bool AppAct() {
        krvo::GameManager& game = krvo::GameManager::Instance();
        if (!game.CanSendAction()) {
            return false;
        }
        krvo::CertificateHandType check = game.GetCertificateHandType();
        std::vector<std::string> play;
        if (game.IsNewTurn()) {
            play = {game.SmallestCard().value_or("").empty() ? Lowest(hand) : *game.SmallestCard()};
        } else {
            const auto kind = static_cast<int32_t>(game.LastHandCardType());
            if (kind >= 1 && kind <= 3) {
                krvo::VaildCard search(hand, game.LastHandCardType(), game.LastActionCards());
                const auto& found = search.SuggestCardRaws();
                if (!found.empty() && found.size() == game.LastActionCards().size()) {
                    for (const krvo::Card* card : found) {
                        play.push_back(card->Name());
                    }
                }
            }
        }
        if (!play.empty()) {
            check.SetCheckHandType(play);
            if (check.IsOke()) {
                game.TakeAction(krvo::PlayerActionType::Take, &check);
                return true;
            }
        }
        game.TakeAction(krvo::PlayerActionType::Pass);
        return true;
    }

    static std::string Lowest(const std::vector<std::string>& names) {
        auto& deck = krvo::CardStorage::Instance();
        return *std::min_element(names.begin(), names.end(), [&](const auto& a, const auto& b) {
            return krvo::CardHelper::CompairCard(*deck.GetCard(a), *deck.GetCard(b)) < 0;
        });
    }

    // Everyone on turn plays at once; the clock moves only when no one could. False when the
    // condition did not come within the steps.
    bool PlayUntil(const std::function<bool()>& done, int steps = 3000) {
        for (int i = 0; i < steps; ++i) {
            Sync();
            if (done()) {
                return true;
            }
            bool acted = AppAct();
            for (auto& driver : drivers) {
                if (driver->client.IsConnected() && driver->OnTurn()) {
                    driver->Act();
                    acted = true;
                }
            }
            if (!acted) {
                Step(500);
            }
        }
        return false;
    }

    devserver::SteppedClock clock;
    std::unique_ptr<devserver::WebServiceTableBackend> backend;
    devserver::CardZoneExtension* cardZone = nullptr;
    std::vector<std::unique_ptr<tabletest::Driver>> drivers;
    int probes = 0;
    std::vector<int32_t> refusals;
    std::vector<std::string> hand;
    std::vector<krvo::PlayerActionMessage> takenBack;
    int plays = 0;
    int snapshots = 0;
    int gamesEnded = 0;
};

}  // namespace realtimetest
