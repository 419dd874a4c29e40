// The one way the app keeps small values between runs: typed values over the platform's
// preference store, with booleans as the integers 1 and 0, 64-bit integers as decimal text and
// records as one JSON object. Every write reaches the disk before it returns. A stored value
// that does not decode gives the missing-key default and a warning in the log.
// Main thread only. Records returned by LoadJson belong to the caller.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"

namespace krvo {

// A record whose decoding found data it must rewrite at once (for example a clear-text secret
// from older data); LoadJson then saves it back under the same key.
template <class T>
concept ResavedAfterLoad = requires(const T& record) {
    { record.NeedsResave() } -> std::convertible_to<bool>;
};

class StorageManager {
public:
    [[nodiscard]] static bool LoadBool(std::string_view key, bool fallback = false);
    [[nodiscard]] static int32_t LoadInt(std::string_view key, int32_t fallback = 0);
    [[nodiscard]] static float LoadFloat(std::string_view key, float fallback = 0.0f);
    [[nodiscard]] static std::string LoadString(std::string_view key,
                                                std::string_view fallback = {});
    [[nodiscard]] static int64_t LoadLong(std::string_view key, int64_t fallback = 0);

    // A new T parsed from the JSON under the key; a default-constructed T when the key is
    // missing, empty or does not hold a JSON object. T converts with nlohmann from_json/to_json.
    template <class T>
    [[nodiscard]] static T LoadJson(std::string_view key);
    // The second form of the load: it reads nothing into the record and changes nothing.
    template <class T>
    static void LoadJson(const T& record, std::string_view key);

    static void Save(std::string_view key, bool value);
    static void Save(std::string_view key, int32_t value);
    static void Save(std::string_view key, int64_t value);
    static void Save(std::string_view key, float value);
    static void Save(std::string_view key, std::string_view value);
    static void Save(std::string_view key, const char* value) {
        Save(key, std::string_view(value));
    }
    static void Save(std::string_view key, const std::string& value) {
        Save(key, std::string_view(value));
    }

    static void SaveLocal(bool value, std::string_view key) { Save(key, value); }
    static void SaveLocal(int32_t value, std::string_view key) { Save(key, value); }
    static void SaveLocal(int64_t value, std::string_view key) { Save(key, value); }
    static void SaveLocal(float value, std::string_view key) { Save(key, value); }
    static void SaveLocal(std::string_view value, std::string_view key) { Save(key, value); }
    static void SaveLocal(const char* value, std::string_view key) { Save(key, value); }
    static void SaveLocal(const std::string& value, std::string_view key) { Save(key, value); }

    template <class T>
    static void SaveJson(const T& record, std::string_view key);

    static void Remove(std::string_view key);
    [[nodiscard]] static bool Exist(std::string_view key);
    static void RemoveAll();

private:
    static void TestKey(std::string_view key);
    static void Flush();
    static void WarnUndecodable(std::string_view key, std::string_view what);
};

template <class T>
T StorageManager::LoadJson(std::string_view key) {
    std::string text = LoadString(key, "");
    if (text.empty()) {
        return T{};
    }
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!json.is_object()) {
        WarnUndecodable(key, "a JSON object");
        return T{};
    }
    T record{};
    try {
        record = json.template get<T>();
    } catch (const nlohmann::json::exception& error) {
        WarnUndecodable(key, std::string("its record (") + error.what() + ")");
        return T{};
    }
    if constexpr (ResavedAfterLoad<T>) {
        if (record.NeedsResave()) {
            SaveJson(record, key);
        }
    }
    return record;
}

template <class T>
void StorageManager::LoadJson(const T&, std::string_view key) {
    TestKey(key);
}

template <class T>
void StorageManager::SaveJson(const T& record, std::string_view key) {
    nlohmann::ordered_json json = record;
    // Replace bad UTF-8 rather than fail: a record always saves.
    Save(key, json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace krvo
