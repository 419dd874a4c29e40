/*
 * Collects key and value pairs in call order and writes them as compact JSON. Every stored member
 * passes through Add, which refuses a repeated key, into a map held by shared pointer. JSON()
 * walks that map with WriteMap and WriteValue, which call each other for nested maps. A nested
 * request is held, not copied, so what is added to it later also appears in the parent's text.
 */
#include "backend/QxDataRequest.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "foundation/Error.h"

namespace krvo {
namespace {

// Nested maps are shared, so a map could end up inside itself; writing stops at this depth.
constexpr int kMaxDepth = 64;

// The library does the quoting and escaping; invalid UTF-8 is replaced instead of throwing.
void WriteString(std::string& out, const std::string& text) {
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void WriteMap(std::string& out, const QxDataRequest::Map& map, int depth);

void WriteValue(std::string& out, const QxDataRequest::Value& value, int depth) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // One branch per type in Value; the last else takes the list of maps, so a new type
            // needs its own branch before it.
            if constexpr (std::is_same_v<T, std::optional<std::string>>) {
                if (v) {
                    WriteString(out, *v);
                } else {
                    out += "null";
                }
            } else if constexpr (std::is_same_v<T, int64_t>) {
                out += std::to_string(v);
            } else if constexpr (std::is_same_v<T, float>) {
                out += QxDataRequest::FloatText(v);
            } else if constexpr (std::is_same_v<T, bool>) {
                out += v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, QxDataRequest::StringList>) {
                // A null list pointer is written as an empty array.
                out += '[';
                if (v) {
                    for (size_t i = 0; i < v->size(); ++i) {
                        if (i)
                            out += ',';
                        WriteString(out, (*v)[i]);
                    }
                }
                out += ']';
            } else if constexpr (std::is_same_v<T, QxDataRequest::MapRef>) {
                WriteMap(out, *v, depth + 1);
            } else {
                out += '[';
                for (size_t i = 0; i < v.size(); ++i) {
                    if (i)
                        out += ',';
                    WriteMap(out, *v[i], depth + 1);
                }
                out += ']';
            }
        },
        value);
}

void WriteMap(std::string& out, const QxDataRequest::Map& map, int depth) {
    // The outermost map has depth 0, so 64 levels below it are written and the next throws. This
    // ends the endless recursion of a loop such as A holding B holding A.
    if (depth > kMaxDepth)
        throw Error("QxDataRequest: nested too deep (a map inside itself?)");
    out += '{';
    bool first = true;
    for (const auto& [key, value] : map.entries) {
        if (!first)
            out += ',';
        first = false;
        WriteString(out, key);
        out += ':';
        WriteValue(out, value, depth);
    }
    out += '}';
}

}  // namespace

QxDataRequest::QxDataRequest() : data(std::make_shared<Map>()) {}

// The key is checked before anything is stored, so a throw leaves the map as it was.
void QxDataRequest::Add(std::string_view key, Value value) {
    if (Contains(key))
        throw Error("QxDataRequest: key '" + std::string(key) + "' is already present");
    data->entries.emplace_back(std::string(key), std::move(value));
}

// A linear scan, run for each added member, so cost grows with the square of the member count.
bool QxDataRequest::Contains(std::string_view key) const {
    for (const auto& entry : data->entries)
        if (entry.first == key)
            return true;
    return false;
}

void QxDataRequest::AddString(std::string_view key, std::optional<std::string> value) {
    Add(key, std::move(value));
}

void QxDataRequest::AddNumber(std::string_view key, int64_t value) {
    Add(key, value);
}

void QxDataRequest::AddNumber(std::string_view key, float value) {
    Add(key, value);
}

void QxDataRequest::AddBoolen(std::string_view key, bool value) {
    Add(key, value);
}

void QxDataRequest::AddStringList(std::string_view key, StringList list) {
    // A null list is replaced by an empty one; any other is shared with the caller, whose later
    // changes will be written.
    Add(key, list ? std::move(list) : std::make_shared<std::vector<std::string>>());
}

void QxDataRequest::AddStringList(std::string_view key, std::vector<std::string> list) {
    Add(key, std::make_shared<std::vector<std::string>>(std::move(list)));
}

void QxDataRequest::AddQxDataRequest(std::string_view key, const QxDataRequest& other) {
    // Catches only a request added directly to itself; longer loops are found by WriteMap.
    if (other.data == data)
        throw Error("QxDataRequest: a request cannot hold itself");
    Add(key, other.data);
}

void QxDataRequest::AddQxDataRequestList(std::string_view key,
                                         const std::vector<QxDataRequest>& list) {
    // Pointers are gathered in a separate vector first, so a refused element leaves the request
    // unchanged.
    std::vector<MapRef> maps;
    maps.reserve(list.size());
    for (const auto& element : list) {
        if (element.data == data)
            throw Error("QxDataRequest: a request cannot hold itself");
        maps.push_back(element.data);
    }
    Add(key, std::move(maps));
}

void QxDataRequest::AddJSONStringAsObject(std::string_view, std::string_view) {}

std::string QxDataRequest::JSON() const {
    std::string out;
    // The size is only an estimate that saves reallocations; the string still grows as needed.
    out.reserve(64 + data->entries.size() * 24);
    WriteMap(out, *data, 0);
    return out;
}

std::string QxDataRequest::FloatText(float value) {
    // JSON has no text for these; null keeps the frame readable.
    if (!std::isfinite(value))
        return "null";
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, end);
    // Whole values of a readable size are written out in digits ("20000000.0", not "2e+07").
    if (text.find('e') != std::string::npos && std::fabs(value) < 1e16f &&
        value == std::trunc(value)) {
        // For 100000 the shortest text is "1e+05", rewritten here as "100000". The 1e16 bound
        // keeps this to 16 digits and a sign, well inside the buffer; 1e20 stays "1e+20".
        auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        text.assign(buffer, fixed.ptr);
    }
    // Runs after the rewrite because fixed text of a whole value has no point: "100000" becomes
    // "100000.0". Text with an exponent is left alone.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

}  // namespace krvo
