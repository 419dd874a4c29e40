// Read-only view over a parsed JSON object from the web service, with the typed getters the
// services rely on (which getter tolerates a missing member, how numbers convert). Views never
// copy: every QxData taken from another shares the same parsed reply. Main thread only.
// A getter that cannot answer throws krvo::Error.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace krvo {

using Json = nlohmann::ordered_json;

// Milliseconds since 1970-01-01 UTC; the smallest date is 0001-01-01 00:00:00.
using QxDate = std::chrono::sys_time<std::chrono::milliseconds>;

class QxData {
public:
    static const QxDate MIN_DATE;
    // Replies and pushes beyond these are refused before they are parsed: the largest real
    // reply (the language package) is some tens of kilobytes and nests seven levels.
    static constexpr size_t MAX_TEXT_BYTES = 2 * 1024 * 1024;
    static constexpr size_t MAX_DEPTH = 32;
    // Log lines of a reply stop at this many characters.
    static constexpr size_t LOG_TEXT_LIMIT = 1000;

    // Over nothing.
    QxData() = default;
    // Takes the parsed tree; `node` must live inside `root` (null: over nothing).
    QxData(std::shared_ptr<const Json> root, const Json* node);
    explicit QxData(Json object);
    // Parses text; throws krvo::Error when it is not JSON or is beyond the limits above.
    static QxData Parse(std::string_view text);

    [[nodiscard]] bool IsNothing() const { return _node == nullptr; }
    [[nodiscard]] const Json& Node() const;

    [[nodiscard]] bool ContainsKey(std::string_view key) const;
    [[nodiscard]] std::optional<std::string> GetString(std::string_view name) const;
    [[nodiscard]] int32_t GetInt(std::string_view name) const;
    [[nodiscard]] int64_t GetLong(std::string_view name) const;
    [[nodiscard]] int64_t GetNumber(std::string_view name) const { return GetLong(name); }
    [[nodiscard]] double GetDouble(std::string_view name) const;
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] bool GetBoolean(std::string_view name) const;
    [[nodiscard]] QxDate GetDate(std::string_view name) const;

    [[nodiscard]] std::optional<std::vector<std::string>> GetStringList(
        std::string_view name) const;
    [[nodiscard]] std::optional<std::vector<float>> GetFloatList(std::string_view name) const;
    [[nodiscard]] std::optional<std::vector<double>> GetDoubleList(std::string_view name) const;
    [[nodiscard]] std::optional<std::vector<bool>> GetBooleanList(std::string_view name) const;
    [[nodiscard]] std::optional<std::vector<int32_t>> GetIntList(std::string_view name) const;
    [[nodiscard]] std::optional<std::vector<int64_t>> GetLongList(std::string_view name) const;

    [[nodiscard]] QxData GetQxData(std::string_view name) const;
    [[nodiscard]] std::vector<QxData> GetQxDataList(std::string_view name) const;

    // Indented JSON text, two spaces per level.
    [[nodiscard]] std::string JSON() const;
    [[nodiscard]] std::string ToString() const { return JSON(); }
    // Compact JSON text cut to `limit` characters, for log lines; "(nothing)" over nothing.
    [[nodiscard]] std::string LogText(size_t limit = LOG_TEXT_LIMIT) const;

    // Conversions of one value, as the getters apply them (exposed for the list getters).
    static std::string ToText(const Json& value, std::string_view name);
    static int64_t ToInteger(const Json& value, std::string_view name, int64_t min, int64_t max);
    static double ToDouble(const Json& value, std::string_view name);
    static bool ToBoolean(const Json& value, std::string_view name);
    static QxDate ToDate(const Json& value, std::string_view name);

protected:
    // The member, or null when missing; throws over nothing.
    [[nodiscard]] const Json* Member(std::string_view name) const;
    [[nodiscard]] QxData Wrap(const Json* node) const { return QxData(_root, node); }

private:
    std::shared_ptr<const Json> _root;
    const Json* _node = nullptr;
};

}  // namespace krvo
