// VIP levels from points: a player's level is the highest configured level whose `full`
// threshold the points reach ("vipConfig"). Pure functions over JSON copies; any thread.
#pragma once

#include <cstdint>

#include "devserver/webservice/Router.h"

namespace devserver {

class VipPoints {
public:
    // The well-formed entries of the configuration, in level order.
    [[nodiscard]] static Json Levels(const Json& vipConfig);
    [[nodiscard]] static int32_t LevelFor(int64_t points, const Json& vipConfig);
    // Adds the points to the profile's "vipPoint" (never beyond int64) and sets its
    // "vipLevel".
    static void Add(Json& profile, int64_t points, const Json& vipConfig);
    // "vipData": vipLevel, currentVipPoint, min, max, claimeds and the level's perks.
    [[nodiscard]] static Json Data(const Json& profile, const Json& claimed, const Json& vipConfig);
};

}  // namespace devserver
