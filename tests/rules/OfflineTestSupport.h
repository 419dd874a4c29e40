// Shared pieces of the offline dealer tests: stacked deals (the real shuffle steered into a
// chosen order), a few fixed deals, and a fixture that drives ThirteenCardGame step by step.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestCards.h"
#include "platform/engine/Log.h"
#include "rules/CardHelper.h"
#include "rules/CardStorage.h"
#include "rules/server/ThirteenCardGame.h"

namespace krvo::test {

using server::GamePhase;
using server::ResultType;
using server::ThirteenCardGame;

// Four hands of 13 cards, seat 0 first, each in deal order.
using Deal = std::array<std::string, 4>;

// No instant win for anyone; seat 0 holds 3S.
inline const Deal BASE_DEAL = {
    "3S 3C 4D 5H 7S 7C 9D 1H QS QC AS 2D 6D",
    "3D 4S 4C 5D 6S 8S 8C 9H JS JC KD AC 2H",
    "3H 4H 5S 6C 6H 8D 9S 1S 1C JD KS AD 2S",
    "5C 7D 7H 8H 9C 1D JH QD QH KC KH AH 2C",
};

// BASE_DEAL with every Two moved to seat 2: an instant win for seat 2 in every round.
inline const Deal FOUR_TWOS_DEAL = {
    "3S 3C 4D 5H 7S 7C 9D 1H QS QC AS 1S 6D",
    "3D 4S 4C 5D 6S 8S 8C 9H JS JC KD AC 1C",
    "3H 4H 5S 6C 6H 8D 9S 2D 2H 2C KS AD 2S",
    "5C 7D 7H 8H 9C 1D JH QD QH KC KH AH JD",
};

// Seat 2 holds 3S and a straight from Three to King; seats 1 and 3 can never answer it.
inline const Deal SUFFOCATE_DEAL = {
    "3H 4H 5H 6H 7H 8H 9H 1H JH QH AS 2D 2C",
    "3C 4C 5C 6C 7C 8C 9C 1C JC QC KC KH KD",
    "3S 4S 5S 6S 7S 8S 9S 1S JS QS KS 2S 2H",
    "3D 4D 5D 6D 7D 8D 9D 1D JD QD AD AH AC",
};

// A draw source for the deck's own shuffle that makes it produce the given deals, one per
// shuffle, cycling. The shuffle swaps item i with a drawn item; drawing the position of the
// card wanted at i (always at i or later) builds the wanted order front to back.
inline CardHelper::RandomIndex StackedDeck(std::vector<Deal> deals) {
    std::vector<CardList> orders;
    for (const Deal& deal : deals) {
        CardList order(52, nullptr);
        std::set<const Card*> seen;
        for (std::size_t seat = 0; seat < 4; ++seat) {
            const CardList hand = Cards(deal[seat]);
            EXPECT_EQ(hand.size(), 13u) << "seat " << seat << ": " << deal[seat];
            for (std::size_t k = 0; k < hand.size() && k < 13; ++k) {
                // The deal takes cards from the end: round k gives seats 0 to 3 in turn.
                order[51 - (4 * k + seat)] = hand[k];
                EXPECT_TRUE(seen.insert(hand[k]).second) << "dealt twice: " << hand[k]->Name();
            }
        }
        orders.push_back(order);
    }
    CardList* live = &CardStorage::Instance().GetShuffleCard(
        [next = std::size_t{0}](std::size_t bound) mutable { return next++ % bound; });
    return [orders, live, calls = std::size_t{0}](std::size_t bound) mutable {
        const std::size_t i = calls % bound;
        const CardList& order = orders[(calls / bound) % orders.size()];
        ++calls;
        for (std::size_t j = i; j < live->size(); ++j) {
            if ((*live)[j] == order[i]) {
                return j;
            }
        }
        return i;
    };
}

// Drives a game step by step with chosen deals and rigged hands.
class OfflineGameTest : public ::testing::Test {
protected:
    OfflineGameTest() { engine::Log::SetEcho(false); }
    ~OfflineGameTest() override { engine::Log::SetEcho(true); }

    // Creates the game and runs GameStart, RoundStart and DealCard.
    void Start(std::vector<Deal> deals = {BASE_DEAL}) {
        game = std::make_unique<ThirteenCardGame>(StackedDeck(std::move(deals)));
        game->InitGame(4);
        game->StartGame({true, true, true, true});
        game->DoStepPhase();
        game->DoStepPhase();
        game->DoStepPhase();
    }

    // Replaces a seat's cards (any number) after the deal.
    void Rig(int32_t seat, const std::string& cards) {
        game->GetHandByPlayerId(seat)->AddHand(Cards(cards));
    }

    // Offers the turn (a PlayerActive step) and the action; applies it when accepted. checked
    // applies the human's checks, otherwise the action is taken as a bot's.
    bool Act(int32_t seat, HandCardType type, const std::string& cards, bool checked = true) {
        EXPECT_EQ(game->GetNextPhase(), GamePhase::PlayerActive);
        game->DoStepPhase();
        EXPECT_EQ(game->ActivePlayerId(), seat) << "not the turn of seat " << seat;
        auto play = std::make_shared<HandType>(type, Cards(cards));
        const bool accepted = game->TakeAction(1, seat, play, !checked);
        if (accepted) {
            game->DoStepPhase();
        }
        return accepted;
    }

    bool Pass(int32_t seat, bool checked = true) {
        EXPECT_EQ(game->GetNextPhase(), GamePhase::PlayerActive);
        game->DoStepPhase();
        EXPECT_EQ(game->ActivePlayerId(), seat) << "not the turn of seat " << seat;
        const bool accepted = game->TakeAction(0, seat, nullptr, !checked);
        if (accepted) {
            game->DoStepPhase();
        }
        return accepted;
    }

    [[nodiscard]] const server::Hand& HandOf(int32_t seat) const {
        return *game->GetHandByPlayerId(seat);
    }

    std::unique_ptr<ThirteenCardGame> game;
};

inline std::string Text(const ThirteenCardGame::ScoreRecord& record) {
    std::string text;
    for (float value : record) {
        if (!text.empty()) {
            text += " ";
        }
        text += std::to_string(value).substr(0, std::to_string(value).find('.') + 2);
    }
    return text;
}

}  // namespace krvo::test
