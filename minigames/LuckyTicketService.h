// The lucky-ticket lottery's web-service side: the latest draw, the player's ticket count and
// free-ticket timer, the ticket taken next, its claim, ticket purchases, free tickets and the
// winners feed. It keeps the last answer of each and publishes it to the lottery screens. The
// server draws, ranks and pays; the client never computes a rank or a prize. An answer whose
// numbers are not six or whose rank is outside the prize list is refused as an invalid reply
// (logged, nothing changed). Single instance made on first use, kept for the whole run; the
// records it holds belong to it. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/BaseServiceManager.h"
#include "backend/ConfigRecords.h"
#include "backend/QorvexRecord.h"
#include "platform/engine/Event.h"

namespace krvo {

class LuckyTicketService : public BaseServiceManager {
public:
    using LuckyTicketConfig = LuckyTicketConfigRecord;

    // Numbers on a ticket and in a draw; ranks run from the top prize 0 down to 4, -1 is no win.
    static constexpr size_t NUMBER_COUNT = 6;
    static constexpr int32_t NO_WIN = -1;
    static constexpr int32_t LAST_RANK = 4;

    // The latest draw.
    struct LuckyTicketResult {
        std::vector<int32_t> ticketNumbers;
        int64_t expireTime = 0;
        int64_t remainTime = 0;
        int64_t chip = 0;  // the jackpot pot
        int64_t time = 0;  // the draw's date, milliseconds since the epoch

        static constexpr auto Fields() {
            return std::tuple{RecordField("ticketNumbers", &LuckyTicketResult::ticketNumbers),
                              RecordField("expireTime", &LuckyTicketResult::expireTime),
                              RecordField("remainTime", &LuckyTicketResult::remainTime),
                              RecordField("chip", &LuckyTicketResult::chip),
                              RecordField("time", &LuckyTicketResult::time)};
        }
    };

    // The player's lottery state.
    struct LuckyTicketUser {
        int32_t numberTickets = 0;  // unused tickets
        std::string saveTicket;
        int64_t freeRemainTime = 0;  // milliseconds until the next free ticket may be taken

        static constexpr auto Fields() {
            return std::tuple{RecordField("numberTickets", &LuckyTicketUser::numberTickets),
                              RecordField("saveTicket", &LuckyTicketUser::saveTicket),
                              RecordField("freeRemainTime", &LuckyTicketUser::freeRemainTime)};
        }
    };

    // One ticket; also one row of the winners feed.
    struct LuckyTicket {
        std::string id;
        std::vector<int32_t> ticketNumbers;
        std::string playerId;
        int32_t winRank = NO_WIN;
        int64_t time = 0;  // milliseconds since the epoch
        int64_t chip = 0;  // the win
        std::string name;  // the owner's name
        bool used = false;

        static constexpr auto Fields() {
            return std::tuple{RecordField("id", &LuckyTicket::id),
                              RecordField("ticketNumbers", &LuckyTicket::ticketNumbers),
                              RecordField("playerId", &LuckyTicket::playerId),
                              RecordField("winRank", &LuckyTicket::winRank),
                              RecordField("time", &LuckyTicket::time),
                              RecordField("chip", &LuckyTicket::chip),
                              RecordField("name", &LuckyTicket::name),
                              RecordField("used", &LuckyTicket::used)};
        }
    };

    // The answer to a claim.
    struct LuckyClaimResult {
        LuckyTicketResult ticketResult;
        LuckyTicketUser ticketUser;
        int32_t winRank = NO_WIN;
        int64_t chipWin = 0;
        std::vector<int32_t> ticketNumbers;

        static constexpr auto Fields() {
            return std::tuple{RecordField("ticketResult", &LuckyClaimResult::ticketResult),
                              RecordField("ticketUser", &LuckyClaimResult::ticketUser),
                              RecordField("winRank", &LuckyClaimResult::winRank),
                              RecordField("chipWin", &LuckyClaimResult::chipWin),
                              RecordField("ticketNumbers", &LuckyClaimResult::ticketNumbers)};
        }
    };

    [[nodiscard]] static LuckyTicketService& Instance();

    // Each empty until its first answer. The draw is empty again when the server has none;
    // the ticket is empty when the server had none to give.
    std::optional<LuckyTicketResult> LuckyTicketResultData;
    std::optional<LuckyTicketUser> LuckyTicketUserData;
    std::optional<LuckyTicket> LuckyTicketData;  // the ticket last taken

    engine::Event<const std::optional<LuckyTicketResult>&> OnUpdateLuckyTicketResultHandler;
    engine::Event<const LuckyTicketUser&> OnUpdateLuckyTicketUserHandler;
    engine::Event<> OnBuyTicketCompletedHandler;  // after a buy and after a free ticket
    engine::Event<const std::optional<LuckyTicket>&> OnLoadLuckyTicketHandler;
    engine::Event<const LuckyClaimResult&> OnClaimTicketCompletedHandler;
    engine::Event<> OnClaimTicketFailedHandler;  // raised before the claim's error callback

    // Every operation sends one web event; on success it stores, calls back and raises as
    // listed with each; an error reply reaches only errorCallback (its code) and changes
    // nothing. Either callback may be empty.

    // Stores the draw, calls callback, raises OnUpdateLuckyTicketResultHandler.
    void GetLuckyTicketResult(std::function<void(const std::optional<LuckyTicketResult>&)> callback,
                              ErrorCallback errorCallback);
    // Stores the user record, calls callback, raises OnUpdateLuckyTicketUserHandler.
    void GetLuckyTicketUser(std::function<void(const LuckyTicketUser&)> callback,
                            ErrorCallback errorCallback);
    // Takes the next unused ticket: stores it, calls callback, raises OnLoadLuckyTicketHandler.
    void GetTicket(std::function<void(const std::optional<LuckyTicket>&)> callback,
                   ErrorCallback errorCallback);
    // Buys tickets for gems the server charges; callback gets the new ticket count. Updates
    // the user record (and raises its event) only when there is one; then
    // OnBuyTicketCompletedHandler.
    void BuyTicket(int32_t numberTickets, std::function<void(int32_t)> callback,
                   ErrorCallback errorCallback);
    // Claims the held ticket: marks it used, replaces the draw and user records, raises the
    // draw, user and claim-completed events, then calls callback. A failure raises
    // OnClaimTicketFailedHandler before errorCallback. Without a held ticket of that id
    // nothing is sent: logged, OnClaimTicketFailedHandler, errorCallback(NO_HELD_TICKET).
    static constexpr const char* NO_HELD_TICKET = "no_held_ticket";
    void ClaimTicket(const std::string& ticketId,
                     std::function<void(const LuckyClaimResult&)> callback,
                     ErrorCallback errorCallback);
    // Takes the free ticket; callback gets the new ticket count. Updates the user record's
    // count and timer (and raises its event) only when there is one; then
    // OnBuyTicketCompletedHandler.
    void GetFreeTicket(std::function<void(int32_t)> callback, ErrorCallback errorCallback);
    // The winners newer than lastTime (ms, 0 at first), newest first, and the best of the
    // current draw or none.
    void GetWons(
        int64_t lastTime,
        std::function<void(const std::vector<LuckyTicket>&, const std::optional<LuckyTicket>&)>
            callback,
        ErrorCallback errorCallback);

    // Counts the free-ticket timer down by one second; raises the user event only when it
    // passes below zero (and is set to 0).
    void UpdateService() override;
};

}  // namespace krvo
