/*
 * Turns each lottery operation into one web request whose reply handler reads the answer, checks
 * any numbers and ranks in it, stores it and then notifies the caller and the screens. A check
 * that throws runs before the store, so the held records stay as they were. The operations meet in
 * the stored records: ClaimTicket needs the ticket that GetTicket stored, and purchases, free
 * tickets and the timer change the user record in place. GetWons stands apart, storing nothing and
 * raising no event.
 */
#include "minigames/LuckyTicketService.h"

#include <utility>

#include "backend/MyQorvex.h"
#include "backend/ReplyReader.h"
#include "foundation/Error.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunScope.h"

namespace krvo {

namespace {

// The screens index six number boxes and the prize list by rank; an answer that would make
// them read past either is refused whole (SendRequest turns the throw into INVALID_REPLY).
void CheckNumbers(const std::vector<int32_t>& numbers, const char* what) {
    if (numbers.size() != LuckyTicketService::NUMBER_COUNT)
        throw Error(std::string(what) + ": " + std::to_string(numbers.size()) +
                    " numbers, not six");
}

// Both ends are inclusive: -1 (no win) and 4 pass, while -2 and 5 throw. The message starts with
// the caller's name for the record, so the error tells which part of the answer was refused.
void CheckRank(int32_t rank, const char* what) {
    if (rank < LuckyTicketService::NO_WIN || rank > LuckyTicketService::LAST_RANK)
        throw Error(std::string(what) + ": rank " + std::to_string(rank) +
                    " is outside the prize list");
}

void CheckTicket(const LuckyTicketService::LuckyTicket& ticket, const char* what) {
    CheckNumbers(ticket.ticketNumbers, what);
    CheckRank(ticket.winRank, what);
}

}  // namespace

LuckyTicketService& LuckyTicketService::Instance() {
    static engine::RunLocal<LuckyTicketService> instance;
    return instance.Get();
}

void LuckyTicketService::GetLuckyTicketResult(
    std::function<void(const std::optional<LuckyTicketResult>&)> callback,
    ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_lucky_ticket_info request;
    SendRequest(
        request,
        [this, callback = std::move(callback)](const QorvexResponse& response) {
            // A server without a draw answers without the member.
            auto result =
                ReplyReader::ReadOptional<LuckyTicketResult>(ScriptData(response), "luckyResult");
            if (result)
                CheckNumbers(result->ticketNumbers, "luckyResult");
            LuckyTicketResultData = result;
            // The callback and the event get the local result, not the stored field, so a callback
            // that changes LuckyTicketResultData does not alter what the event's listeners
            // receive.
            if (callback)
                callback(result);
            OnUpdateLuckyTicketResultHandler.Raise(result);
        },
        std::move(errorCallback));
}

void LuckyTicketService::GetLuckyTicketUser(std::function<void(const LuckyTicketUser&)> callback,
                                            ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_lucky_ticket_user_info request;
    SendRequest(
        request,
        [this, callback = std::move(callback)](const QorvexResponse& response) {
            auto user = ReplyReader::Read<LuckyTicketUser>(ScriptData(response), "ticketUser");
            // Replaces the whole record, including a freeRemainTime that UpdateService has been
            // counting down, so the server's timer takes over from the local count.
            LuckyTicketUserData = user;
            if (callback)
                callback(user);
            OnUpdateLuckyTicketUserHandler.Raise(user);
        },
        std::move(errorCallback));
}

void LuckyTicketService::GetTicket(std::function<void(const std::optional<LuckyTicket>&)> callback,
                                   ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_lucky_ticket_get request;
    SendRequest(
        request,
        [this, callback = std::move(callback)](const QorvexResponse& response) {
            auto ticket = ReplyReader::ReadOptional<LuckyTicket>(ScriptData(response), "ticket");
            // An absent ticket skips the check and is stored as empty; ClaimTicket then refuses
            // every id until a later GetTicket brings a ticket.
            if (ticket)
                CheckTicket(*ticket, "ticket");
            LuckyTicketData = ticket;
            if (callback)
                callback(ticket);
            OnLoadLuckyTicketHandler.Raise(ticket);
        },
        std::move(errorCallback));
}

void LuckyTicketService::BuyTicket(int32_t numberTickets, std::function<void(int32_t)> callback,
                                   ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_lucky_ticket_buy request;
    // The request carries the number as a float, which holds whole numbers exactly up to
    // 16,777,216.
    request.set_numberTickets(static_cast<float>(numberTickets));
    SendRequest(
        request,
        [this, callback = std::move(callback)](const QorvexResponse& response) {
            auto count = ReplyReader::Read<int32_t>(ScriptData(response), "numberTickets");
            // The reply holds the new total, so it replaces the count and is not added to it: with
            // 3 held and 2 bought, a reply of 5 stores 5. The user event goes out before the
            // callback, and the purchase event comes last.
            if (LuckyTicketUserData) {
                LuckyTicketUserData->numberTickets = count;
                OnUpdateLuckyTicketUserHandler.Raise(*LuckyTicketUserData);
            }
            if (callback)
                callback(count);
            OnBuyTicketCompletedHandler.Raise();
        },
        std::move(errorCallback));
}

void LuckyTicketService::ClaimTicket(const std::string& ticketId,
                                     std::function<void(const LuckyClaimResult&)> callback,
                                     ErrorCallback errorCallback) {
    // A refusal is handled at once: the failed event and errorCallback run before this method
    // returns, so the caller must be ready for them during the call. The empty test comes first
    // because reading the id of an empty optional is undefined.
    if (!LuckyTicketData || LuckyTicketData->id != ticketId) {
        engine::Log::Warning("[LuckyTicketService] claim of " + ticketId +
                             " without that ticket held; not sent");
        OnClaimTicketFailedHandler.Raise();
        if (errorCallback)
            errorCallback(NO_HELD_TICKET);
        return;
    }
    MyQorvex::LogEventRequest_lucky_ticket_claim request;
    request.set_ticketId(ticketId);
    // The id is captured by value because the reply comes later, when the caller's string, perhaps
    // LuckyTicketData->id itself, may have changed.
    SendRequest(
        request,
        [this, ticketId, callback = std::move(callback)](const QorvexResponse& response) {
            auto result = ReplyReader::Read<LuckyClaimResult>(ScriptData(response), "claimResult");
            // All checks stand before the first store, so an answer with a good draw but a rank of
            // 5 changes neither the ticket, the draw nor the user record. The nested draw is
            // checked too because it becomes LuckyTicketResultData.
            CheckNumbers(result.ticketNumbers, "claimResult");
            CheckNumbers(result.ticketResult.ticketNumbers, "claimResult.ticketResult");
            CheckRank(result.winRank, "claimResult");
            // Another GetTicket may have answered since; only the claimed ticket is marked.
            if (LuckyTicketData && LuckyTicketData->id == ticketId)
                LuckyTicketData->used = true;
            LuckyTicketResultData = result.ticketResult;
            LuckyTicketUserData = result.ticketUser;
            OnUpdateLuckyTicketResultHandler.Raise(LuckyTicketResultData);
            OnUpdateLuckyTicketUserHandler.Raise(result.ticketUser);
            OnClaimTicketCompletedHandler.Raise(result);
            if (callback)
                callback(result);
        },
        [this, errorCallback = std::move(errorCallback)](const std::string& code) {
            OnClaimTicketFailedHandler.Raise();
            if (errorCallback)
                errorCallback(code);
        });
}

void LuckyTicketService::GetFreeTicket(std::function<void(int32_t)> callback,
                                       ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_lucky_ticket_free request;
    SendRequest(
        request,
        [this, callback = std::move(callback)](const QorvexResponse& response) {
            QxData data = ScriptData(response);
            // Both values are read before either is stored, so a throw while reading
            // freeRemainTime cannot leave a new count beside the old timer.
            auto count = ReplyReader::Read<int32_t>(data, "luckyTicket");
            auto remain = ReplyReader::Read<int64_t>(data, "freeRemainTime");
            if (LuckyTicketUserData) {
                LuckyTicketUserData->numberTickets = count;
                LuckyTicketUserData->freeRemainTime = remain;
                OnUpdateLuckyTicketUserHandler.Raise(*LuckyTicketUserData);
            }
            if (callback)
                callback(count);
            OnBuyTicketCompletedHandler.Raise();
        },
        std::move(errorCallback));
}

void LuckyTicketService::GetWons(
    int64_t lastTime,
    std::function<void(const std::vector<LuckyTicket>&, const std::optional<LuckyTicket>&)>
        callback,
    ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_lucky_ticket_wons request;
    request.set_time(lastTime);
    SendRequest(
        request,
        [callback = std::move(callback)](const QorvexResponse& response) {
            QxData data = ScriptData(response);
            auto wons = ReplyReader::Read<std::vector<LuckyTicket>>(data, "wons");
            // One bad row refuses the whole answer, so the callback never gets part of a feed; an
            // empty list passes.
            for (const auto& row : wons)
                CheckTicket(row, "wons");
            auto best = ReplyReader::ReadOptional<LuckyTicket>(data, "best");
            if (best)
                CheckTicket(*best, "best");
            if (callback)
                callback(wons, best);
        },
        std::move(errorCallback));
}

void LuckyTicketService::UpdateService() {
    if (!LuckyTicketUserData || LuckyTicketUserData->freeRemainTime <= 0)
        return;
    // The step is fixed at 1000 ms, so the timer keeps real time only if this is called once a
    // second. From 1500 the calls leave 500, then -500, which is set to 0 and raised; later calls
    // return above until a reply brings a new time.
    LuckyTicketUserData->freeRemainTime -= 1000;
    if (LuckyTicketUserData->freeRemainTime < 0) {
        LuckyTicketUserData->freeRemainTime = 0;
        OnUpdateLuckyTicketUserHandler.Raise(*LuckyTicketUserData);
    }
}

}  // namespace krvo
