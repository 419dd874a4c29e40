// Typed reads of a reply's members for the data services. A member that is missing or of the
// wrong shape throws (krvo::Error or nlohmann's exception), which BaseServiceManager::SendRequest
// turns into its INVALID_REPLY error; an optional member reads as none. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/QorvexRecord.h"
#include "backend/QxData.h"

namespace krvo {

class ReplyReader {
public:
    template <class T>
    [[nodiscard]] static T Read(const QxData& data, const char* key) {
        T out{};
        record::Read(Member(data, key), out, record::Path{nullptr, key});
        return out;
    }

    template <class T>
    [[nodiscard]] static std::optional<T> ReadOptional(const QxData& data, const char* key) {
        if (data.IsNothing() || !data.Node().is_object())
            return std::nullopt;
        auto it = data.Node().find(key);
        if (it == data.Node().end() || it->is_null())
            return std::nullopt;
        T out{};
        record::Read(*it, out, record::Path{nullptr, key});
        return out;
    }

    // The whole object read as a record.
    template <class T>
    [[nodiscard]] static T ReadAll(const QxData& data) {
        if (data.IsNothing())
            throw Error("no data");
        T out{};
        record::Read(data.Node(), out, record::Path{});
        return out;
    }

private:
    static const Json& Member(const QxData& data, const char* key) {
        if (data.IsNothing() || !data.Node().is_object())
            throw Error(std::string(key) + ": missing");
        auto it = data.Node().find(key);
        if (it == data.Node().end())
            throw Error(std::string(key) + ": missing");
        return *it;
    }
};

}  // namespace krvo
