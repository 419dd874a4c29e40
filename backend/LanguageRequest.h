// The backend's language request (".LanguageRequest"), the fetch the localisation table uses.
// Main thread only.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace krvo {

// Sends the request with the held version, or with a null one when there is none, and hands
// the whole reply to `reply`.
void SendLanguageRequest(const std::optional<std::string>& version,
                         std::function<void(const nlohmann::ordered_json&)> reply);

}  // namespace krvo
