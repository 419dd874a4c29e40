// The ordered builder of an outgoing payload: members keep the order in which they were added
// and numbers keep their kind (64-bit integers as integers, 32-bit floats in their shortest
// round-trip text with ".0" on whole values). Nested maps and string lists are held, not
// copied. Main thread only; not to be changed once handed to the client for sending.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace krvo {

class QxDataRequest {
public:
    struct Map;
    using StringList = std::shared_ptr<std::vector<std::string>>;
    using MapRef = std::shared_ptr<Map>;
    using Value = std::variant<std::optional<std::string>, int64_t, float, bool, StringList, MapRef,
                               std::vector<MapRef>>;
    struct Map {
        std::vector<std::pair<std::string, Value>> entries;
    };

    QxDataRequest();

    // Each adder throws krvo::Error when the key is already present (the map stays unchanged).
    void AddString(std::string_view key, std::optional<std::string> value);
    void AddNumber(std::string_view key, int64_t value);
    void AddNumber(std::string_view key, float value);
    // Integers of other widths would be ambiguous between the two kinds above.
    void AddNumber(std::string_view key, int value) { AddNumber(key, static_cast<int64_t>(value)); }
    void AddBoolen(std::string_view key, bool value);
    void AddStringList(std::string_view key, StringList list);
    void AddStringList(std::string_view key, std::vector<std::string> list);
    void AddQxDataRequest(std::string_view key, const QxDataRequest& other);
    void AddQxDataRequestList(std::string_view key, const std::vector<QxDataRequest>& list);
    // Adds nothing (kept for callers written against it).
    void AddJSONStringAsObject(std::string_view key, std::string_view json);

    [[nodiscard]] bool Contains(std::string_view key) const;
    [[nodiscard]] size_t Size() const { return data->entries.size(); }

    // Compact JSON text.
    [[nodiscard]] std::string JSON() const;
    [[nodiscard]] std::string ToString() const { return JSON(); }

    // The text of a 32-bit float as written: shortest round trip, ".0" on whole values.
    static std::string FloatText(float value);

protected:
    MapRef data;

private:
    void Add(std::string_view key, Value value);
};

}  // namespace krvo
