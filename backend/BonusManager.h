// The daily, helper and share bonuses of the player. So far it holds only the daily-bonus day
// record that the remote configuration lists; the service itself is completed with the bonus
// screens. Main thread only.
#pragma once

#include <string>
#include <tuple>

#include "backend/PackageData.h"

namespace krvo {

class BonusManager {
public:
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
};

}  // namespace krvo
