/*
 * Splits text into lines and lines into trimmed pairs kept in _list, which the lookups then read;
 * every load starts from an empty map.
 */
#include "foundation/ConfigulationReader.h"

#include "platform/engine/Text.h"

namespace krvo {

void ConfigulationReader::LogUnconvertible(std::string_view key, std::string_view kind) {
    engine::Log::Error("ConfigulationReader: the value of '" + std::string(key) + "' is not " +
                       std::string(kind));
}

void ConfigulationReader::LoadConfig(std::string_view confData) {
    _list.clear();
    for (const std::string& line : engine::text::Split(confData, '\n')) {
        std::vector<std::string> parts = engine::text::Split(line, '=');
        // Blank lines are skipped without a log, and so is a value that itself holds "=", as in
        // "a=b=c".
        if (parts.size() != 2) {
            continue;
        }
        std::string key = engine::text::Trim(parts[0]);
        std::string value = engine::text::Trim(parts[1]);
        // Checked after trimming, so "a=1" and " a =2" count as the same key.
        if (_list.contains(key)) {
            engine::Log::Error("Read Config Error: the key '" + key + "' is given twice");
            return;
        }
        _list.emplace(std::move(key), std::move(value));
    }
}

// Looks at presence only, not at whether values convert; an empty list gives true.
bool ConfigulationReader::CheckAllKeys(const std::vector<std::string>& keys) const {
    for (const std::string& key : keys) {
        if (!_list.contains(key)) {
            return false;
        }
    }
    return true;
}

}  // namespace krvo
