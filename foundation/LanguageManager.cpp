/*
 * Builds the text table from several sources through AddKey, where the first row for a key wins.
 * The constructor therefore reads the stored package before the built-in rows, which only fill the
 * gaps. A fetched package goes through the same AddRows during the run: new keys appear at once,
 * but changed texts for known keys show only after the next start, when the saved package is read
 * first.
 */
#include "foundation/LanguageManager.h"

#include "foundation/LanguageTable.h"
#include "foundation/StorageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunScope.h"
#include "platform/engine/Text.h"

namespace krvo {

namespace {

using Json = nlohmann::ordered_json;

std::string WithLineBreaks(std::string_view text) {
    return engine::text::ReplaceAll(text, "<br>", "\n");
}

// A member of the wrong type counts as absent, so callers handle one case instead of two.
std::optional<std::string> StringMember(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it != object.end() && it->is_string()) {
        return it->get<std::string>();
    }
    return std::nullopt;
}

}  // namespace

LanguageManager::LanguageManager() {
    std::string stored = StorageManager::LoadString(LANGUAGE_LOCAL_KEY, "");
    if (!stored.empty()) {
        Json package = Json::parse(stored, nullptr, false);
        if (package.is_object()) {
            std::string version = StringMember(package, "version").value_or("");
            // A missing, non-string or empty version becomes "0.0.0", which keeps a stored package
            // distinct from none at all.
            _package.version = version.empty() ? "0.0.0" : version;
            if (auto rows = package.find("languages"); rows != package.end()) {
                AddRows(*rows, "the stored language package");
            }
        } else {
            engine::Log::Error(
                "LanguageManager: the stored language package is not a JSON object; the "
                "built-in texts are used");
        }
    }
    // Must come last: run first, the built-in rows would take their keys and shut out the stored
    // texts.
    InitLocal();
}

LanguageManager& LanguageManager::Instance() {
    static engine::RunLocal<LanguageManager> instance;
    return instance.Get();
}

std::string LanguageManager::Get(std::string_view key) {
    return Instance().Text(key);
}

std::string LanguageManager::Text(std::string_view key) const {
    auto it = _package.languages.find(std::string(key));
    if (it == _package.languages.end()) {
        engine::Log::Error(key);
        return std::string(key);
    }
    // The language starts at 0, so English is returned until Setlanguage selects Vietnamese.
    return _language == VIETNAMESE ? it->second.vn : it->second.en;
}

void LanguageManager::Setlanguage(int32_t systemLanguage) {
    // Only 39 or 10 is ever stored here, and LanguageObject compares its items with that number;
    // 22, for example, becomes 10.
    _language = systemLanguage == VIETNAMESE ? VIETNAMESE : ENGLISH;
}

void LanguageManager::AddKey(std::string_view key, std::string_view vietnamese,
                             std::string_view english) {
    std::string name(key);
    // Checked before the insert so that the duplicate can be logged and the line-break conversion
    // skipped.
    if (_package.languages.contains(name)) {
        engine::Log::Info("Dup language ID: " + name);
        return;
    }
    _package.languages.emplace(std::move(name),
                               PackageContent{WithLineBreaks(vietnamese), WithLineBreaks(english)});
}

bool LanguageManager::AddRows(const Json& languages, std::string_view source) {
    if (!languages.is_object()) {
        engine::Log::Error("LanguageManager: the rows of " + std::string(source) +
                           " are not an object");
        return false;
    }
    for (const auto& [key, row] : languages.items()) {
        // Presence is what counts, not length: an empty "vn" string is kept as it is and not
        // replaced by the English text.
        std::optional<std::string> vn = row.is_object() ? StringMember(row, "vn") : std::nullopt;
        std::optional<std::string> en = row.is_object() ? StringMember(row, "en") : std::nullopt;
        if (!vn && !en) {
            engine::Log::Warning("LanguageManager: row '" + key + "' of " + std::string(source) +
                                 " has no text; skipped");
            continue;
        }
        // A row with one language shows that text in both rather than nothing.
        AddKey(key, vn ? *vn : *en, en ? *en : *vn);
    }
    // True means only that the rows were an object, even if it was empty or each row was skipped.
    return true;
}

void LanguageManager::GetLanguage(Callback callback, ErrorCallback errorCallback) {
    if (!_fetch) {
        engine::Log::Error("LanguageManager: no language request is set");
        if (errorCallback) {
            errorCallback("no language request");
        }
        return;
    }
    // The callbacks move into the closure and live there until the reply arrives, while the table
    // is held only as a raw this.
    _fetch(_package.version,
           [this, callback = std::move(callback),
            errorCallback = std::move(errorCallback)](const nlohmann::ordered_json& response) {
               OnLanguageResponse(response, callback, errorCallback);
           });
}

void LanguageManager::OnLanguageResponse(const Json& response, const Callback& callback,
                                         const ErrorCallback& errorCallback) {
    // The mere presence of "error" decides, even with a null value. Dumping with replace keeps
    // invalid UTF-8 from throwing.
    if (auto error = response.find("error"); error != response.end()) {
        std::string text = error->dump(-1, ' ', false, Json::error_handler_t::replace);
        engine::Log::Error(text);
        if (errorCallback) {
            errorCallback(text);
        }
        return;
    }
    auto data = response.find("scriptData");
    // A reply without a package, such as {"scriptData":{}}, is not an error: the table stays as it
    // is and the success callback runs.
    if (data == response.end() || !data->is_object() || !data->contains("languages")) {
        if (callback) {
            callback();
        }
        return;
    }
    if (AddRows(data->at("languages"), "the fetched language package")) {
        // Saves the whole scriptData, version included, for the next start. The version in memory
        // stays unchanged, so another GetLanguage in this run sends the old one.
        SaveLocal(data->dump(-1, ' ', false, Json::error_handler_t::replace));
    }
    // Also reached when the rows were rejected; the caller is not told the difference.
    if (callback) {
        callback();
    }
}

void LanguageManager::SaveLocal(std::string_view json) {
    StorageManager::SaveLocal(json, LANGUAGE_LOCAL_KEY);
}

void LanguageManager::InitLocal() {
    // Calling this again changes no text; each key is then just logged as a duplicate.
    for (const LanguageTable::Row& row : LanguageTable::Rows()) {
        AddKey(row.key, row.vn, row.en);
    }
}

}  // namespace krvo
