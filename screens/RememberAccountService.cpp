/*
 * Keeps three remembered logins as JSON records, each stored under its slot name, and beside them
 * the login last typed. Reading passes from StorageManager through from_json and Unseal, writing
 * through to_json and Seal, so passwords are in clear in memory but not in what is written. The
 * searches load the slots again at each call instead of caching them, so a saved change is seen at
 * once. A record has to keep the id GetRememberAccount gave it, because SaveRememberAccount stores
 * by that id.
 */
#include "screens/RememberAccountService.h"

#include "foundation/StorageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunScope.h"
#include "platform/prefs/CredentialStore.h"

namespace krvo {
namespace {

using Json = nlohmann::ordered_json;

// Empty when the secret cannot be protected: it is then not kept at all.
std::string Seal(const std::string& secret, std::string_view what) {
    if (secret.empty()) {
        return {};
    }
    try {
        return platform::CredentialStore::Instance().Seal(secret);
    } catch (const std::exception& error) {  // CredentialError, or no data folder at all
        engine::Log::Error(std::string("RememberAccountService: the password of ") +
                           std::string(what) +
                           " cannot be protected and is not saved: " + error.what());
        return {};
    }
}

// Sets wasClear when the stored text was a password in clear.
std::string Unseal(const std::string& stored, std::string_view what, bool& wasClear) {
    wasClear = false;
    if (stored.empty()) {
        return {};
    }
    // Text without the sealed form is taken as a password in clear: it is returned as it stands,
    // and the flag tells the caller to store it again.
    if (!platform::CredentialStore::IsSealed(stored)) {
        wasClear = true;
        return stored;
    }
    try {
        return platform::CredentialStore::Instance().Unseal(stored);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("RememberAccountService: the password of ") +
                           std::string(what) + " is dropped: " + error.what());
        return {};
    }
}

std::string ReadString(const Json& json, const char* member) {
    auto it = json.find(member);
    // A missing member or one of another type reads as empty; get<std::string>() on a number would
    // throw.
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void to_json(Json& json, const RememberAccountService::RememberUserData& record) {
    json = Json::object();
    json["id"] = record.id;
    json["username"] = record.username;
    // A failed seal writes an empty password beside the user name; CheckEmpty then counts the slot
    // as free, and FindEmpty may give it to another login.
    json["password"] = Seal(record.password, record.id);
}

void from_json(const Json& json, RememberAccountService::RememberUserData& record) {
    // Starting from a fresh record leaves no old field or flag behind when the JSON is not an
    // object.
    record = RememberAccountService::RememberUserData{};
    if (!json.is_object()) {
        return;
    }
    record.id = ReadString(json, "id");
    record.username = ReadString(json, "username");
    record.password = Unseal(ReadString(json, "password"), record.id, record._passwordWasClear);
}

RememberAccountService& RememberAccountService::Instance() {
    static engine::RunLocal<RememberAccountService> instance;
    return instance.Get();
}

RememberAccountService::RememberAccountService() {
    RememberUserData first = GetRememberAccount(RememberId::remember_1);
    // A first slot lacking either name or password is overwritten with the last typed login; its
    // id is already set, so the save finds the slot.
    if (CheckEmpty(first)) {
        first.username = LoadLoginUsername();
        first.password = LoadLoginPassword();
        SaveRememberAccount(first);
    }
}

std::string RememberAccountService::Name(RememberId id) {
    switch (id) {
        case RememberId::remember_1:
            return "remember_1";
        case RememberId::remember_2:
            return "remember_2";
        case RememberId::remember_3:
            return "remember_3";
    }
    // Reached only with a value outside the enum, such as one cast from 7.
    return "remember_1";
}

std::optional<RememberAccountService::RememberId> RememberAccountService::IdOf(
    std::string_view name) {
    for (RememberId id : ALL_IDS) {
        if (Name(id) == name) {
            return id;
        }
    }
    return std::nullopt;
}

RememberAccountService::RememberUserData RememberAccountService::GetRememberAccount(
    RememberId id) const {
    // LoadJson seals and stores again a password it found in clear.
    RememberUserData data = StorageManager::LoadJson<RememberUserData>(Name(id));
    // Set after loading, so a record stored with no id or a different one still goes back to the
    // slot it was read from.
    data.id = Name(id);
    return data;
}

bool RememberAccountService::CheckEmpty(const RememberUserData& data) {
    return data.username.empty() || data.password.empty();
}

void RememberAccountService::SaveRememberAccount(const RememberUserData& data) {
    if (!IdOf(data.id)) {
        engine::Log::Error("RememberAccountService: no slot is named '" + data.id +
                           "'; nothing is stored");
        return;
    }
    StorageManager::SaveJson(data, data.id);
}

std::optional<RememberAccountService::RememberUserData> RememberAccountService::FindEmpty() const {
    for (RememberId id : ALL_IDS) {
        RememberUserData data = GetRememberAccount(id);
        if (CheckEmpty(data)) {
            return data;
        }
    }
    return std::nullopt;
}

std::optional<RememberAccountService::RememberUserData> RememberAccountService::FindByUsername(
    const std::string& username) const {
    for (RememberId id : ALL_IDS) {
        RememberUserData data = GetRememberAccount(id);
        if (data.username == username) {
            return data;
        }
    }
    return std::nullopt;
}

void RememberAccountService::SaveAuto(const std::string& username, const std::string& password) {
    // The name is searched before a free slot, so a known login is updated in place: with slots A,
    // B and blank, saving B rewrites the second and saving C fills the third.
    std::optional<RememberUserData> slot = FindByUsername(username);
    if (!slot) {
        slot = FindEmpty();
    }
    if (!slot) {
        return;
    }
    slot->username = username;
    slot->password = password;
    SaveRememberAccount(*slot);
}

void RememberAccountService::SaveToEmpty(const std::string& username, const std::string& password) {
    // The name is not searched first, so one already kept can end up in two slots; ForgetUsername
    // has to go through all three for that reason.
    std::optional<RememberUserData> slot = FindEmpty();
    if (!slot) {
        return;
    }
    slot->username = username;
    slot->password = password;
    SaveRememberAccount(*slot);
}

void RememberAccountService::ForgetUsername(const std::string& username) {
    // A blank name would match each blank slot and rewrite it for nothing.
    if (username.empty()) {
        return;
    }
    for (RememberId id : ALL_IDS) {
        RememberUserData data = GetRememberAccount(id);
        if (data.username == username) {
            data.username.clear();
            data.password.clear();
            SaveRememberAccount(data);
        }
    }
}

std::string RememberAccountService::LoadLoginUsername() {
    return StorageManager::LoadString(LOGIN_USERNAME, "");
}

std::string RememberAccountService::LoadLoginPassword() {
    const std::string stored = StorageManager::LoadString(LOGIN_PASSWORD, "");
    bool wasClear = false;
    std::string password = Unseal(stored, LOGIN_PASSWORD, wasClear);
    if (wasClear) {
        // If sealing fails, an empty string replaces the clear text: this call still returns the
        // password, the next one returns none.
        StorageManager::Save(LOGIN_PASSWORD, Seal(password, LOGIN_PASSWORD));
    }
    return password;
}

void RememberAccountService::SaveLoginUser(const std::string& username,
                                           const std::string& password) {
    StorageManager::Save(LOGIN_USERNAME, username);
    StorageManager::Save(LOGIN_PASSWORD, Seal(password, LOGIN_PASSWORD));
}

}  // namespace krvo
