// The lottery's records: the draws (six numbers 0-9, the jackpot pot, the draw's time and
// expiry), the tickets each owned by one account with server-drawn numbers and unguessable ids,
// and each player's free-ticket timer. The current draw is renewed when it is found expired.
// Owned by the server; called on its I/O thread (its own lock guards the generator).
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "devserver/webservice/Router.h"
#include "devserver/webservice/WebServiceServer.h"
#include "devserver/webservice/WebServiceStore.h"

namespace devserver {

class LotteryBook {
public:
    static constexpr size_t NUMBER_COUNT = 6;
    static constexpr int32_t NO_WIN = -1;
    static constexpr int32_t LAST_RANK = 4;
    using Numbers = std::array<int32_t, NUMBER_COUNT>;

    struct Draw {
        int64_t id = 0;
        Numbers numbers{};
        int64_t pot = 0;
        int64_t time = 0;  // ms, when it was drawn
        int64_t expire = 0;
    };

    struct Ticket {
        std::string id;
        std::string owner;
        Numbers numbers{};
        int64_t time = 0;  // ms: when issued, or when claimed
        bool used = false;
        int32_t winRank = NO_WIN;
        int64_t chip = 0;
        int64_t drawId = 0;  // the draw it was claimed against
    };

    LotteryBook(WebServiceStore& store, WebServiceOptions::Lottery settings);

    [[nodiscard]] const WebServiceOptions::Lottery& Settings() const { return _settings; }

    // The current draw at now; a new one (pot startPot) when there is none or it has expired.
    Draw Current(int64_t now, int64_t startPot);
    void SetPot(int64_t drawId, int64_t pot);
    // Test hook: the current draw's numbers.
    void SetNumbers(int64_t drawId, const Numbers& numbers);

    // The smallest r up to LAST_RANK for which positions r to 5 of both match, else NO_WIN.
    [[nodiscard]] static int32_t Rank(const Numbers& ticket, const Numbers& draw);

    // count new unused tickets for the owner, each with fresh numbers.
    void Issue(const std::string& owner, int64_t count, int64_t now);
    [[nodiscard]] int64_t UnusedCount(const std::string& owner);
    // The owner's oldest unused ticket.
    [[nodiscard]] std::optional<Ticket> NextUnused(const std::string& owner);
    [[nodiscard]] std::optional<Ticket> Find(const std::string& id, const std::string& owner);
    // Marks the ticket claimed, only when it is the owner's and still unused; false otherwise.
    // The claim's time is now, or one past the latest claim's, so that the feed's cursor never
    // skips a claim made in the same millisecond as the last one it saw.
    bool MarkClaimed(const std::string& id, const std::string& owner, int32_t rank, int64_t chip,
                     int64_t drawId, int64_t now);
    // Claimed wins newer than after, newest first, at most limit.
    [[nodiscard]] std::vector<Ticket> WinsAfter(int64_t after, size_t limit);
    // The highest win claimed against the draw.
    [[nodiscard]] std::optional<Ticket> Best(int64_t drawId);

    // The next free ticket's time for the account (0: never taken).
    [[nodiscard]] int64_t FreeAt(const std::string& account);
    // Moves the account's timer to next only when it has run out at now; false otherwise.
    bool TakeFree(const std::string& account, int64_t now, int64_t next);

private:
    Numbers DrawNumbers();

    WebServiceStore& _store;
    WebServiceOptions::Lottery _settings;
    std::mutex _randomMutex;
    std::mt19937_64 _random;
};

}  // namespace devserver
