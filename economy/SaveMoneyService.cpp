/*
 * Holds the piggy bank's last known state in SaveMoneyData and derives thresholds, prices and
 * permissions from it and the configuration. Get, Add and LevelUp send a request and replace the
 * state with the reply before any callback or event runs. The break-open runs the other way round:
 * the store purchase comes first, then Validate sends its receipt to the backend and confirms the
 * purchase with the store according to the answer. Purchases left pending enter at Validate
 * directly.
 */
#include "economy/SaveMoneyService.h"

#include <algorithm>
#include <utility>

#include "backend/ConfigManager.h"
#include "backend/MyQorvex.h"
#include "backend/ReplyReader.h"
#include "economy/ShopService.h"
#include "economy/VipService.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunScope.h"

namespace krvo {
namespace {

// The configuration's maxes when the bank can run on them (a first maximum above 0).
const std::vector<int64_t>* Maxes() {
    const auto& config = ConfigManager::Instance().saveMoneyConfig();
    // The first maximum is also the claim threshold and the divisor in GetCurrentPercent, so a
    // value of 0 or less there rules out the whole list. The empty test must come before the
    // index.
    if (!config || config->maxes.empty() || config->maxes[0] <= 0) {
        engine::Log::Warning("[SaveMoney] no usable maxes in the configuration");
        return nullptr;
    }
    return &config->maxes;
}

}  // namespace

SaveMoneyService& SaveMoneyService::Instance() {
    static engine::RunLocal<SaveMoneyService> instance;
    return instance.Get();
}

// Turns the outcome of Get into the single yes or no that the login sequence waits for.
void SaveMoneyService::InitService(InitCallback callback) {
    Get(
        [callback](const SaveMoney&) {
            if (callback)
                callback(true);
        },
        [callback](const std::string&) {
            if (callback)
                callback(false);
        });
}

// Builds the success handler that Get and LevelUp share. The state is stored first, so the
// callback may read either its argument or SaveMoneyData; the argument refers to the stored state
// itself and is not a copy.
BaseServiceManager::SuccessHandler SaveMoneyService::KeepReply(
    std::function<void(const SaveMoney&)> callback) {
    return [this, callback = std::move(callback)](const QorvexResponse& response) {
        SaveMoneyData = ReplyReader::Read<SaveMoney>(ScriptData(response), "saveMoneyData");
        if (callback)
            callback(*SaveMoneyData);
    };
}

void SaveMoneyService::Get(std::function<void(const SaveMoney&)> callback,
                           ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_save_money_get request;
    SendRequest(request, KeepReply(std::move(callback)), std::move(errorCallback));
}

void SaveMoneyService::Add(int64_t chip, std::function<void()> callback,
                           ErrorCallback errorCallback) {
    // A full bank ends here with no request, callback or event. Without data or usable maxes
    // fullness cannot be judged, so the request still goes out.
    if (SaveMoneyData && SaveMoneyData->current >= GetChipMax() && GetChipMax() > 0)
        return;
    MyQorvex::LogEventRequest_save_money_add request;
    request.set_chip(chip);
    SendRequest(
        request,
        [this, callback](const QorvexResponse& response) {
            // Taken before the reply overwrites the state, to raise the difference: 300 before and
            // 450 after raises 150. With no earlier state it counts from 0, so the full amount is
            // raised.
            int64_t old = SaveMoneyData ? SaveMoneyData->current : 0;
            SaveMoneyData = ReplyReader::Read<SaveMoney>(ScriptData(response), "saveMoneyData");
            if (callback)
                callback();
            OnChangeSaveDataHandler.Raise();
            OnUpdateChipHandler.Raise(SaveMoneyData->current - old);
        },
        std::move(errorCallback));
}

void SaveMoneyService::LevelUp(std::function<void(const SaveMoney&)> callback,
                               ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_save_money_level_up request;
    SendRequest(request, KeepReply(std::move(callback)), std::move(errorCallback));
}

void SaveMoneyService::ClaimValid(std::function<void(const std::vector<PackageData>&)> callback,
                                  ErrorCallback errorCallback) {
    IAP* iap = KRVO_IAP::GetInstance();
    if (iap == nullptr) {
        engine::Log::Error("[SaveMoney] no store wrapper was placed");
        return;
    }
    iap->BuyProductID(
        GetProductId(),
        [this, callback, errorCallback](const IAP::Product& product) {
            Validate(product, callback, errorCallback);
        },
        [errorCallback](IAP::Reason reason) {
            // A cancel is passed on as an empty string, which lets the caller stay silent instead
            // of reporting a failure.
            if (errorCallback)
                errorCallback(reason == IAP::Reason::UserCancelled ? "" : PURCHASE_FAIL);
        });
}

// No one waits for this answer, but a success still confirms the purchase, empties the bank and
// raises the change event.
void SaveMoneyService::ValidatePending(const IAP::Product& product) {
    Validate(product, {}, {});
}

void SaveMoneyService::Validate(const IAP::Product& product,
                                std::function<void(const std::vector<PackageData>&)> callback,
                                ErrorCallback errorCallback) {
    // Keeps its own copy of the product because the backend answers later, and looks up the store
    // wrapper only when it runs. Both the success and the failure handler share it.
    auto confirm = [product] {
        if (IAP* iap = KRVO_IAP::GetInstance())
            iap->ConfirmPurchase(product);
    };
    MyQorvex::LogEventRequest_save_money_claim_valid request;
    request.set_isEditor(false).set_receipts(product.receipt);
    SendRequest(
        request,
        [this, callback, confirm](const QorvexResponse& response) {
            auto packages = ReplyReader::Read<std::vector<PackageData>>(ScriptData(response),
                                                                        "saveMoneyPackage");
            // Confirming waits for the backend's success, since an unconfirmed purchase can still
            // be handed over again. The local bank is then emptied without a new request, keeping
            // its level, and this precedes the callback and the event so that both see 0 chips.
            confirm();
            if (SaveMoneyData)
                SaveMoneyData->current = 0;
            VipService::Instance().Get({}, {});
            if (callback)
                callback(packages);
            OnChangeSaveDataHandler.Raise();
        },
        [errorCallback, confirm](const std::string& error) {
            // Unanswered, the purchase stays pending in the store for the next login.
            if (ShopService::AnsweredForGood(error))
                confirm();
            if (errorCallback)
                errorCallback(error);
        });
}

int64_t SaveMoneyService::GetChipMax() const {
    const auto* maxes = Maxes();
    if (maxes == nullptr || !SaveMoneyData)
        return 0;
    // Levels count from 1 and the list from 0: level 1 reads entry 0, and level 5 with three maxes
    // is held at entry 2. Widening to 64 bits before subtracting keeps even the lowest 32-bit
    // level from overflowing.
    int64_t index = std::clamp<int64_t>(int64_t{SaveMoneyData->level} - 1, 0,
                                        static_cast<int64_t>(maxes->size()) - 1);
    return (*maxes)[static_cast<size_t>(index)];
}

int64_t SaveMoneyService::GetChipMin() const {
    const auto* maxes = Maxes();
    return maxes == nullptr ? 0 : (*maxes)[0];
}

float SaveMoneyService::GetCurrentPercent() const {
    int64_t min = GetChipMin();
    if (min <= 0 || !SaveMoneyData)
        return 0.0f;
    // A share of the claim threshold, not of the current level's maximum, so it can pass 1: 1500
    // chips at a threshold of 1000 give 1.5.
    return static_cast<float>(SaveMoneyData->current) / static_cast<float>(min);
}

int64_t SaveMoneyService::GetGemUnlockNextVersion() const {
    const auto& config = ConfigManager::Instance().saveMoneyConfig();
    if (!config || config->levelUps.empty() || !SaveMoneyData) {
        engine::Log::Warning("[SaveMoney] no level prices in the configuration");
        return 0;
    }
    // Indexed by the level itself, without the minus one of GetChipMax: level 1 reads entry 1.
    // With three prices, level 5 is held at entry 2.
    int64_t index = std::clamp<int64_t>(SaveMoneyData->level, 0,
                                        static_cast<int64_t>(config->levelUps.size()) - 1);
    return config->levelUps[static_cast<size_t>(index)];
}

// Empty when there is no configuration.
std::string SaveMoneyService::GetProductId() {
    const auto& config = ConfigManager::Instance().saveMoneyConfig();
    return config ? config->androidProductId : std::string();
}

bool SaveMoneyService::IsLevelMax() const {
    const auto& config = ConfigManager::Instance().saveMoneyConfig();
    // Without levels to step to, there is no step to offer.
    if (!config || config->maxes.empty() || config->levelUps.empty() || !SaveMoneyData)
        return true;
    // The number of maxes is the highest level: with three of them level 2 can still step up and
    // level 3 cannot.
    return SaveMoneyData->level >= static_cast<int64_t>(config->maxes.size());
}

bool SaveMoneyService::CanClaim() const {
    int64_t min = GetChipMin();
    // Reaching the threshold exactly is enough. The test for min above 0 stops a missing
    // configuration, which gives 0, from making an empty bank claimable.
    return SaveMoneyData && min > 0 && SaveMoneyData->current >= min;
}

}  // namespace krvo
