/*
 * Turns single account lookups into shared requests. GetAccount() answers from the player's own
 * account or the cache where it can and queues the rest; the loop started on the first frame
 * empties that queue, SendBatch() splits it by id, and SendRequest() stores the reply before
 * answering the waiting callbacks. Until the first frame has run, queued lookups just wait.
 */
#include "backend/AccountBulkJob.h"

#include <algorithm>

#include "backend/AccountManager.h"
#include "backend/MyQorvex.h"
#include "backend/QorvexHelper.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace krvo {

AccountBulkJob::AccountBulk::AccountBulk(Account a) : account(std::move(a)), time(Now()) {}

void AccountBulkJob::AccountBulk::SetAccount(Account a) {
    account = std::move(a);
    time = Now();
}

float AccountBulkJob::Now() {
    return static_cast<float>(engine::Time::GameTime());
}

void AccountBulkJob::GetAccount(const std::string& accountId, AccountCallback callback,
                                ErrorCallback errorCallback) {
    const Account& mine = AccountManager::Instance().MyAccount;
    // Tests that the id is set before reading it; the player's own account is answered here and
    // never queued.
    if (mine.id && accountId == *mine.id) {
        if (callback)
            callback(mine);
        return;
    }
    auto cached = _accounts.find(accountId);
    if (cached != _accounts.end()) {
        if (callback)
            callback(cached->second.account);
        // The caller already has its answer, so an entry 200 seconds old is only queued for
        // refresh, with empty callbacks.
        if (Now() - cached->second.time < RELOAD_TIME)
            return;
        _requests.push_back({accountId, {}, {}});
        return;
    }
    _requests.push_back({accountId, std::move(callback), std::move(errorCallback)});
}

void AccountBulkJob::OnFirstFrame() {
    StartRoutine(BatchLoop());
}

engine::Routine AccountBulkJob::BatchLoop() {
    for (;;) {
        co_await engine::Wait::Seconds(BATCH_SECONDS);
        if (_requests.empty())
            continue;
        std::lock_guard guard(_lock);
        std::vector<AccountRequestData> batch = std::move(_requests);
        // A moved-from vector has no guaranteed content, so it is cleared before reuse. Lookups
        // made from now on wait for the next round.
        _requests.clear();
        SendBatch(std::move(batch));
    }
}

void AccountBulkJob::SendBatch(std::vector<AccountRequestData> batch) {
    // The backend answers at most MAX_IDS ids a request: each request takes the lookups of
    // its ids, every lookup of one id going with the same request.
    while (!batch.empty()) {
        std::vector<std::string> ids;
        std::vector<AccountRequestData> part, rest;
        // Once the request is full, only lookups of ids already in it are taken. 250 distinct ids
        // go out as 100, 100 and 50.
        for (auto& request : batch) {
            bool taken = std::find(ids.begin(), ids.end(), request.accountId) != ids.end();
            if (!taken && ids.size() < MAX_IDS) {
                ids.push_back(request.accountId);
                taken = true;
            }
            (taken ? part : rest).push_back(std::move(request));
        }
        SendRequest(std::move(ids), std::move(part));
        batch = std::move(rest);
    }
}

void AccountBulkJob::SendRequest(std::vector<std::string> ids,
                                 std::vector<AccountRequestData> batch) {
    MyQorvex::LogEventRequest_account_get_all request;
    request.set_targetIds(ids);
    // The reply comes later, when the job may be gone; then no callback runs.
    engine::Ref<AccountBulkJob> self(this);
    request.Send([self, batch = std::move(batch)](const QorvexResponse& response) {
        AccountBulkJob* job = self.Get();
        if (!job)
            return;
        if (!QorvexHelper::IsOke(response)) {
            std::string text = response.error() ? response.error()->JSON() : "{}";
            for (const auto& r : batch)
                if (r.errorCallback)
                    r.errorCallback(text);
            return;
        }
        QxData data = response.scriptData().value_or(QxData());
        for (const QxData& item : data.GetQxDataList("accountDatas")) {
            // Caught per item, so one bad account does not lose the others.
            try {
                auto account = QorvexHelper::ConvertTo<Account>(item);
                if (!account.id || account.id->empty())
                    throw Error("an account without an id");
                std::string id = *account.id;
                // AccountBulk has no default constructor, which rules out operator[] here.
                auto it = job->_accounts.find(id);
                if (it != job->_accounts.end())
                    it->second.SetAccount(std::move(account));
                else
                    job->_accounts.emplace(id, AccountBulk(std::move(account)));
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("[AccountBulkJob] account dropped: ") + e.what());
            }
        }
        // Later arrivals first.
        for (auto r = batch.rbegin(); r != batch.rend(); ++r) {
            // Searches the whole cache, so an id missing from this reply is still answered if an
            // older copy is held.
            auto it = job->_accounts.find(r->accountId);
            if (it != job->_accounts.end()) {
                if (r->callback)
                    r->callback(it->second.account);
            } else if (r->errorCallback) {
                r->errorCallback(NOT_FOUND);
            }
        }
    });
}

}  // namespace krvo
