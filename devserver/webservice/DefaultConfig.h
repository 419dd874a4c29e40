// The remote configuration of a local deployment: devserver/data/default_config.json (or the
// file named by KRVO_DEVSERVER_CONFIG), one record per short code, with "shopConfig" (the pack ids
// of the shop catalogue) unless the file has its own. The configuration request
// answers these records, with any record stored under the same short code in their place.
// Read once per process; thread-safe; the returned object is shared and never changes.
#pragma once

#include <filesystem>

#include "devserver/webservice/Router.h"

namespace devserver {

[[nodiscard]] std::filesystem::path DefaultConfigPath();
// The parsed file; an empty object (and an error line) when it is missing or not an object.
[[nodiscard]] const Json& DefaultConfig();

}  // namespace devserver
