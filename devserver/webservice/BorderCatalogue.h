// The avatar borders the local backend knows (devserver/data/border_catalogue.json): each
// with its type, its gem price and whether it is for sale, VIP or new. Read once per process
// and never changed; any thread. Results are copies.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "devserver/webservice/Router.h"

namespace devserver {

class BorderCatalogue {
public:
    [[nodiscard]] static std::filesystem::path Path();
    // Every well-formed border of the file in its order: {"id", "borderType", "gem" >= 0,
    // "isVip", "isSell", "isNew"}; malformed entries are left out with a log line.
    [[nodiscard]] static const Json& Borders();
    [[nodiscard]] static std::optional<Json> Find(std::string_view id);
};

}  // namespace devserver
