// The localisation table: every text of the app in Vietnamese and English, looked up by key in
// the current language. Filled at construction from the package stored by an earlier fetch,
// then from the built-in rows (a key keeps its first row), and during the run from a fetched
// package. Main thread only. `Instance()` owns the one table, made on first use; tests build
// their own.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace krvo {

class LanguageManager {
public:
    static constexpr const char* LANGUAGE_LOCAL_KEY = "LanguageLocalKey";
    static constexpr int32_t VIETNAMESE = 39;
    static constexpr int32_t ENGLISH = 10;

    struct PackageContent {
        std::string vn;
        std::string en;
    };
    struct PackageLanguage {
        // None when no package was ever stored; "0.0.0" for a stored package without one.
        std::optional<std::string> version;
        std::unordered_map<std::string, PackageContent> languages;
    };

    LanguageManager();
    static LanguageManager& Instance();

    // Shorthand for Instance().Text(key).
    [[nodiscard]] static std::string Get(std::string_view key);
    // The text in the current language; a key not in the table is logged as an error and
    // returned as the text.
    [[nodiscard]] std::string Text(std::string_view key) const;

    [[nodiscard]] int32_t Language() const { return _language; }
    // Vietnamese for 39, English for every other value.
    void Setlanguage(int32_t systemLanguage);

    // Adds the row unless the key is present ("Dup language ID: " + key is logged then).
    // "<br>" in the texts becomes a line feed.
    void AddKey(std::string_view key, std::string_view vietnamese, std::string_view english);

    using Callback = std::function<void()>;
    using ErrorCallback = std::function<void(const std::string&)>;
    // Sends the backend's language request with a version (null for none) and hands the whole
    // reply to `reply`. The web-service client lives in the backend folder above, which sets
    // it at start-up.
    using Fetch = std::function<void(const std::optional<std::string>& version,
                                     std::function<void(const nlohmann::ordered_json&)> reply)>;
    static void SetFetch(Fetch fetch) { _fetch = std::move(fetch); }

    // Fetches newer texts from the backend (".LanguageRequest" with the held version, null when
    // no package was ever stored). The table must outlive the reply; Instance() does. Without a
    // fetch set, the error callback is told so.
    void GetLanguage(Callback callback = {}, ErrorCallback errorCallback = {});
    // The reply step of GetLanguage: `response` is the backend's whole reply (with "error"
    // or "scriptData"). A reply package whose rows are not an object is logged and not used.
    void OnLanguageResponse(const nlohmann::ordered_json& response, const Callback& callback,
                            const ErrorCallback& errorCallback);

    // Stores the package text under LANGUAGE_LOCAL_KEY.
    void SaveLocal(std::string_view json);
    void InitLocal();

    [[nodiscard]] const PackageLanguage& Package() const { return _package; }

private:
    static inline Fetch _fetch;

    // Adds every well-formed row of a package's "languages" object, in its order; returns
    // false when the member is present but not an object.
    bool AddRows(const nlohmann::ordered_json& languages, std::string_view source);

    int32_t _language = 0;
    PackageLanguage _package;
};

}  // namespace krvo
