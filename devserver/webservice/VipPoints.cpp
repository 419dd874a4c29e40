/*
 * Reads the "vipBonus" table through one filter, Levels, and derives the rest from it: LevelFor
 * picks the level, Add stores it beside the new total, and Data adds the progress range and perks.
 * Data works the level out from the points again and ignores the stored "vipLevel", so a changed
 * table shows there at once.
 */
#include "devserver/webservice/VipPoints.h"

#include <algorithm>
#include <optional>

namespace devserver {

Json VipPoints::Levels(const Json& vipConfig) {
    Json levels = Json::array();
    const Json bonus = vipConfig.is_object() ? vipConfig.value("vipBonus", Json::array()) : Json();
    if (!bonus.is_array())
        return levels;
    // Entries lacking a string id or an integer "vipLevel" or "full" are skipped, so callers index
    // those three without checks.
    for (const Json& entry : bonus)
        if (entry.is_object() && entry.value("id", Json()).is_string() &&
            entry.value("vipLevel", Json()).is_number_integer() &&
            entry.value("full", Json()).is_number_integer())
            levels.push_back(entry);
    std::stable_sort(levels.begin(), levels.end(), [](const Json& a, const Json& b) {
        return a["vipLevel"].get<int64_t>() < b["vipLevel"].get<int64_t>();
    });
    return levels;
}

// Starts at 0, the level when no threshold is reached or the table is empty.
int32_t VipPoints::LevelFor(int64_t points, const Json& vipConfig) {
    int32_t level = 0;
    for (const Json& entry : Levels(vipConfig))
        if (points >= entry["full"].get<int64_t>())
            level = std::max(level, entry["vipLevel"].get<int32_t>());
    return level;
}

void VipPoints::Add(Json& profile, int64_t points, const Json& vipConfig) {
    int64_t current = profile.value("vipPoint", Json()).is_number_integer()
                          ? profile["vipPoint"].get<int64_t>()
                          : 0;
    int64_t total = 0;
    // The builtin writes the wrapped sum into total even on overflow, so total must be put back.
    // Negative points also leave it unchanged.
    if (points < 0 || __builtin_add_overflow(current, points, &total))
        total = current;
    profile["vipPoint"] = total;
    profile["vipLevel"] = LevelFor(total, vipConfig);
}

Json VipPoints::Data(const Json& profile, const Json& claimed, const Json& vipConfig) {
    int64_t points = profile.value("vipPoint", Json()).is_number_integer()
                         ? profile["vipPoint"].get<int64_t>()
                         : 0;
    int32_t level = LevelFor(points, vipConfig);
    int64_t min = 0;
    std::optional<int64_t> max;
    Json perks = Json::object();
    // With level 1 at 100 and level 2 at 300, 150 points give min 100 and max 300.
    for (const Json& entry : Levels(vipConfig)) {
        int32_t entryLevel = entry["vipLevel"].get<int32_t>();
        if (entryLevel == level) {
            min = entry["full"].get<int64_t>();
            perks = entry;
        } else if (entryLevel > level && !max) {
            max = entry["full"].get<int64_t>();
        }
    }
    Json data = Json::object();
    data["vipLevel"] = level;
    data["currentVipPoint"] = points;
    data["min"] = min;
    // At the top there is no next level: the bar stands full.
    data["max"] = max.value_or(min);
    data["claimeds"] = claimed.is_object() ? claimed : Json::object();
    data["purchaseBonus"] = perks.value("purchaseBonus", 0.0);
    data["dailyBonus"] = perks.value("dailyBonus", 0.0);
    data["vipSuport"] = perks.value("vipSuport", false);
    return data;
}

}  // namespace devserver
