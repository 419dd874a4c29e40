// The daily check-in, helper and share bonuses of the signed-in player: reads their state from
// the backend and claims them. The daily state belongs to the manager and is replaced by each
// load. Single instance made on first use, kept for the whole run (not registered: it hears
// pushes but gets no ticks and no reset). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/BaseServiceManager.h"
#include "backend/PackageData.h"
#include "platform/engine/Event.h"

namespace krvo {

struct BonusType {
    static constexpr const char* FIRST_TIME_BONUS_TYPE = "first_time";
    static constexpr const char* FACEBOOK_LOGIN_BONUS_TYPE = "facebook_login";
    static constexpr const char* DAILY_LOGIN_BONUS_TYPE = "daily_login";
    static constexpr const char* LEVEL_UP_BONUS_TYPE = "level_up";
};

struct Bonus {
    std::string id;
    std::string type;  // a BonusType value
    int64_t chip = 0;

    static constexpr auto Fields() {
        return std::tuple{RecordField("id", &Bonus::id), RecordField("type", &Bonus::type),
                          RecordField("chip", &Bonus::chip)};
    }
};

class BonusManager : public BaseServiceManager {
public:
    struct DailyBonus {
        std::vector<bool> normal;  // per day of the cycle: the plain reward was claimed
        std::vector<bool> ads;     // the same for the ad reward
        int64_t time = 0;
        int64_t remainTime = 0;
        int32_t currentDay = 0;  // today's index in the two lists

        static constexpr auto Fields() {
            return std::tuple{RecordField("normal", &DailyBonus::normal),
                              RecordField("ads", &DailyBonus::ads),
                              RecordField("time", &DailyBonus::time),
                              RecordField("remainTime", &DailyBonus::remainTime),
                              RecordField("currentDay", &DailyBonus::currentDay)};
        }
    };

    struct DailyBonusItemData {
        std::string id;
        ReceivePackage normal;
        ReceivePackage ads;

        static constexpr auto Fields() {
            return std::tuple{RecordField("id", &DailyBonusItemData::id),
                              RecordField("normal", &DailyBonusItemData::normal),
                              RecordField("ads", &DailyBonusItemData::ads)};
        }
    };

    using Packages = std::vector<PackageData>;

    [[nodiscard]] static BonusManager& Instance();

    std::optional<DailyBonus> DailyBonusData;
    bool SharingAvailable = false;
    std::vector<Bonus> Bonuses;  // nothing fills it
    engine::Event<> OnUpdateStatusDailyBonusHandler;
    engine::Event<> LoadBonusCompleteHandler;

    void GetDailyBonus(std::function<void(const DailyBonus&)> callback,
                       ErrorCallback errorCallback);
    void ClaimDaily(bool isAds, std::function<void()> callback, ErrorCallback errorCallback);
    // A failure answers false; the helper calls have no error callback.
    void CheckHelper(std::function<void(bool)> callback);
    // A failure answers none.
    void ClaimHelper(std::function<void(const std::optional<Packages>&)> callback);
    void CheckShare(std::function<void(bool)> callback, ErrorCallback errorCallback);
    void Share(std::function<void(const Packages&)> callback, ErrorCallback errorCallback);

    // False until the daily state is loaded, and for a day outside its lists.
    [[nodiscard]] bool DailyCanNormal() const;
    [[nodiscard]] bool DailyCanAds() const;
    [[nodiscard]] bool HasDailyBonus() const;
    [[nodiscard]] bool ReceivedNormal(int32_t day) const;
    [[nodiscard]] bool ReceivedAds(int32_t day) const;

    // The configuration's daily reward table (empty before the configuration is loaded).
    [[nodiscard]] std::vector<DailyBonusItemData> GetDailyItemDatas() const;
    [[nodiscard]] std::optional<DailyBonusItemData> GetCurrentDailyItemData() const;

    [[nodiscard]] bool HasBounsByType(const std::string& type) const;
    [[nodiscard]] int32_t FindIndexById(const std::string& id) const;
    void RemoveBonus(const Bonus& bonus);
    void RemoveBonus(int32_t index);

    void ResetService() override;
    virtual void OnLoadBonusComplete();

private:
    // The flag of that day, or none when the state is absent or the day outside the list.
    [[nodiscard]] static std::optional<bool> Flag(const std::vector<bool>& flags, int32_t day);
};

}  // namespace krvo
