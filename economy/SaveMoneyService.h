// The piggy bank: its state on the backend ("save_money_get" at login as a required service),
// the banking of the last card-table round (the backend decides the amount), the paid level
// step, and the break-open, a store purchase whose receipt the backend validates before it
// pays out. Every lookup into the configuration is checked: empty or bad maxes or levelUps
// give 0 %, no claim and no level step (logged), never an index out of range. Single instance
// made on first use, kept for the whole run; SaveMoneyData belongs to it. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/BaseServiceManager.h"
#include "backend/PackageData.h"
#include "backend/QorvexRecord.h"
#include "economy/IAP.h"
#include "platform/engine/Event.h"

namespace krvo {

class SaveMoneyService : public BaseServiceManager, public IRequireService {
public:
    struct SaveMoney {
        int64_t current = 0;
        int32_t level = 1;

        static constexpr auto Fields() {
            return std::tuple{RecordField("current", &SaveMoney::current),
                              RecordField("level", &SaveMoney::level)};
        }
    };
    static constexpr const char* PURCHASE_FAIL = "purchase_fail";

    [[nodiscard]] static SaveMoneyService& Instance();

    std::optional<SaveMoney> SaveMoneyData;
    engine::Event<int64_t> OnUpdateChipHandler;
    engine::Event<> OnChangeSaveDataHandler;

    void InitService(InitCallback callback) override;
    void ResetService() override {}

    void Get(std::function<void(const SaveMoney&)> callback, ErrorCallback errorCallback);
    // Nothing when the bank is full; else asks the backend to bank the last round.
    void Add(int64_t chip, std::function<void()> callback, ErrorCallback errorCallback);
    void LevelUp(std::function<void(const SaveMoney&)> callback, ErrorCallback errorCallback);
    // The paid break-open: the store purchase, then the backend's validation. The error is
    // empty when the player cancelled, PURCHASE_FAIL on another store failure, else the
    // backend's code.
    void ClaimValid(std::function<void(const std::vector<PackageData>&)> callback,
                    ErrorCallback errorCallback);
    // Validates a piggy purchase the store handed over again (pending from an earlier login).
    void ValidatePending(const IAP::Product& product);

    // 0 without data or with a configuration the bank cannot use.
    [[nodiscard]] int64_t GetChipMax() const;
    [[nodiscard]] int64_t GetChipMin() const;
    [[nodiscard]] float GetCurrentPercent() const;
    [[nodiscard]] int64_t GetGemUnlockNextVersion() const;
    [[nodiscard]] static std::string GetProductId();
    [[nodiscard]] bool IsLevelMax() const;
    [[nodiscard]] bool CanClaim() const;

private:
    // Keeps the reply's piggy bank, then tells callback.
    SuccessHandler KeepReply(std::function<void(const SaveMoney&)> callback);
    void Validate(const IAP::Product& product,
                  std::function<void(const std::vector<PackageData>&)> callback,
                  ErrorCallback errorCallback);
};

}  // namespace krvo
