// A fixture for the offline dealer component on the manual clock: it records every message
// with its game time and can answer seat 0's turns with the bot's own choice through Send.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "OfflineTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/realtime/ParamObject.h"
#include "rules/server/ServerOffline.h"
#include "rules/server/ThirteenCardAI.h"

namespace krvo::test {

using platform::ParamArray;
using platform::ParamObject;
using server::ServerOffline;

struct Message {
    double time;
    std::string cmd;
    std::optional<ParamObject> data;
};

class OfflineDealerTest : public ::testing::Test {
protected:
    OfflineDealerTest() : _frames0(engine::Routine::LiveFrames()) { engine::Log::SetEcho(false); }

    void TearDown() override {
        core.Quit();
        EXPECT_EQ(core.ObjectCount(), 0u);
        EXPECT_EQ(core.RoutineCount(), 0u);
        EXPECT_EQ(engine::Routine::LiveFrames(), _frames0);
        engine::Log::SetEcho(true);
    }

    // Adds the dealer and runs its first frame; the game exists afterwards.
    void Create(CardHelper::RandomIndex deal = {}) {
        engine::SceneObject& table = engine::CreateObject("Table");
        server = &table.AddComponent<ServerOffline>(std::move(deal));
        server->ResponseHandler.Add([this](const std::string& cmd, const ParamObject* data) {
            messages.push_back(
                {engine::Time::GameTime(), cmd,
                 data != nullptr ? std::optional<ParamObject>(*data) : std::nullopt});
            if (cmd == "g.3" && data != nullptr && data->GetInt("p") == 0) {
                turnOfSeat0 = true;
            }
        });
        core.Step();
        ASSERT_NE(server->GetGame(), nullptr);
    }

    [[nodiscard]] ThirteenCardGame& Game() const { return *server->GetGame(); }

    // The bot's choice for seat 0 as the message the table would send.
    [[nodiscard]] ParamObject BotAnswer() const {
        const auto play = server::ThirteenCardAI::NextStep(*Game().GetHandByPlayerId(0), Game());
        ParamObject message;
        message.PutInt("p", 0);
        if (play == nullptr) {
            message.PutInt("a", 0);
            return message;
        }
        message.PutInt("a", 1);
        message.PutInt("th", static_cast<int32_t>(play->Type()));
        message.PutUtfStringArray("c", play->GetCards());
        return message;
    }

    // Sends the bot's choice when seat 0 was offered its turn; returns whether it did.
    bool AnswerTurn() {
        if (!turnOfSeat0) {
            return false;
        }
        turnOfSeat0 = false;
        server->Send("g.4", BotAnswer());
        return true;
    }

    // Frames of dt until the dealer stops for good (after the game's end) or the limit.
    void PlayToEnd(double dt = 1.0 / 60, double limitSeconds = 3000) {
        for (double t = 0; t < limitSeconds; t += dt) {
            core.Step(dt);
            AnswerTurn();
            if (!server->IsStepScheduled() && Game().GetCurrentPhase() == GamePhase::GameEnd) {
                return;
            }
        }
        ADD_FAILURE() << "the game did not end";
    }

    // Steps frames until seat 0 is offered its turn (the dealer then waits).
    bool RunToTurnOfSeat0(double limitSeconds = 600) {
        for (double t = 0; t < limitSeconds && !turnOfSeat0; t += 1.0 / 60) {
            core.Step();
        }
        return turnOfSeat0;
    }

    std::vector<Message> Take() {
        std::vector<Message> taken;
        taken.swap(messages);
        return taken;
    }

    engine::Engine core{engine::ClockKind::Manual};
    ServerOffline* server = nullptr;  // owned by its scene object
    std::vector<Message> messages;
    bool turnOfSeat0 = false;

private:
    std::size_t _frames0;
};

}  // namespace krvo::test
