// Other players' accounts by id, for every screen that shows another player. Answers from its
// cache when it can, gathers the other lookups for one second and fetches them in one
// "account_get_all" request; a cached account older than RELOAD_TIME is served and refreshed.
// One component for the app (Instance()), kept across scenes; the cache lives for the whole
// run, logouts included. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "backend/Account.h"
#include "foundation/Singleton.h"
#include "platform/engine/Routine.h"

namespace krvo {

class AccountBulkJob : public Singleton<AccountBulkJob> {
public:
    static constexpr float RELOAD_TIME = 180;
    static constexpr double BATCH_SECONDS = 1;
    // Distinct ids one "account_get_all" may carry (the backend's limit).
    static constexpr size_t MAX_IDS = 100;
    // Answered to a lookup whose id the backend did not return (no such player).
    static constexpr const char* NOT_FOUND = R"({"code":"user_not_exists"})";

    using AccountCallback = std::function<void(const Account&)>;
    using ErrorCallback = std::function<void(const std::string&)>;

    struct AccountRequestData {
        std::string accountId;
        AccountCallback callback;
        ErrorCallback errorCallback;
    };

    struct AccountBulk {
        Account account;
        float time = 0;  // engine time in seconds when stored

        explicit AccountBulk(Account a);
        void SetAccount(Account a);
    };

    // The callback runs at once (own or cached account) or after the next batch.
    void GetAccount(const std::string& accountId, AccountCallback callback,
                    ErrorCallback errorCallback);

    [[nodiscard]] size_t QueuedCount() const { return _requests.size(); }

protected:
    void OnFirstFrame() override;

private:
    engine::Routine BatchLoop();
    void SendBatch(std::vector<AccountRequestData> batch);
    void SendRequest(std::vector<std::string> ids, std::vector<AccountRequestData> batch);
    static float Now();

    std::vector<AccountRequestData> _requests;
    std::map<std::string, AccountBulk> _accounts;
    std::mutex _lock;
};

}  // namespace krvo
