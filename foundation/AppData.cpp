/*
 * Converts the settings record and its nested user data to and from JSON. Decoding starts from a
 * default-constructed record and goes member by member through the Read helpers, which overwrite a
 * field only when the stored value has the expected type, so a bad member costs only itself. The
 * password takes its own path: ReadPassword unseals it on the way in, and the to_json of the user
 * data seals it on the way out.
 */
#include "foundation/AppData.h"

#include <limits>

#include "platform/engine/Log.h"
#include "platform/prefs/CredentialStore.h"

namespace krvo {

namespace {

using Json = nlohmann::ordered_json;

void WarnType(const char* member, const char* kind) {
    engine::Log::Warning(std::string("AppData: member '") + member + "' is not " + kind +
                         "; the default is used");
}

// Nothing is converted: a stored 1 or "true" is not a boolean, so it is logged and the field keeps
// its value. A null is logged too, unlike in ReadString.
void ReadBool(const Json& json, const char* member, bool& field) {
    auto it = json.find(member);
    if (it == json.end()) {
        return;
    }
    if (it->is_boolean()) {
        field = it->get<bool>();
    } else {
        WarnType(member, "a boolean");
    }
}

void ReadInt(const Json& json, const char* member, int32_t& field) {
    auto it = json.find(member);
    if (it == json.end()) {
        return;
    }
    if (it->is_number_integer()) {
        // Read as 64 bits so that the range is checked before narrowing: 3000000000 is above
        // 2147483647, so it falls through to the warning and the field is left alone.
        auto value = it->get<int64_t>();
        if (value >= std::numeric_limits<int32_t>::min() &&
            value <= std::numeric_limits<int32_t>::max()) {
            field = static_cast<int32_t>(value);
            return;
        }
    }
    WarnType(member, "a 32-bit integer");
}

void ReadString(const Json& json, const char* member, std::string& field) {
    auto it = json.find(member);
    if (it == json.end() || it->is_null()) {
        return;
    }
    if (it->is_string()) {
        field = it->get<std::string>();
    } else {
        WarnType(member, "a string");
    }
}

// Reads the password member; returns true when it was stored in clear.
bool ReadPassword(const Json& json, std::string& password) {
    std::string stored;
    ReadString(json, "password", stored);
    // A missing, null or mistyped member leaves this empty as well, so all of them mean "no
    // password" and nothing to reseal.
    if (stored.empty()) {
        password.clear();
        return false;
    }
    if (!platform::CredentialStore::IsSealed(stored)) {
        password = std::move(stored);
        return true;
    }
    try {
        password = platform::CredentialStore::Instance().Unseal(stored);
    } catch (const std::exception& error) {  // CredentialError, or no data folder at all
        engine::Log::Error(std::string("AppData: the remembered password is dropped: ") +
                           error.what());
        password.clear();
    }
    return false;
}

}  // namespace

void to_json(Json& json, const AppData::UserData& record) {
    // Stays empty both without a password and when sealing throws; the member is then written as
    // an empty string, which ReadPassword takes as no password.
    std::string sealed;
    if (!record.password.empty()) {
        try {
            sealed = platform::CredentialStore::Instance().Seal(record.password);
        } catch (const std::exception& error) {  // CredentialError, or no data folder at all
            engine::Log::Error(
                std::string("AppData: the remembered password cannot be protected and is not "
                            "saved: ") +
                error.what());
        }
    }
    json = Json::object();
    json["username"] = record.username;
    json["password"] = sealed;
}

void from_json(const Json& json, AppData::UserData& record) {
    record = AppData::UserData{};
    if (!json.is_object()) {
        return;
    }
    ReadString(json, "username", record.username);
    ReadPassword(json, record.password);
}

void to_json(Json& json, const AppData& record) {
    json = Json::object();
    json["setNewCard"] = record.setNewCard;
    json["cardContent"] = record.cardContent;
    json["forceCardContent"] = record.forceCardContent;
    json["language"] = record.language;
    json["sayHelloChat"] = record.sayHelloChat;
    json["lockDeviceLogin"] = record.lockDeviceLogin;
    json["rateApp"] = record.rateApp;
    json["showAvatarFeature"] = record.showAvatarFeature;
    json["allowLoginFacebook"] = record.allowLoginFacebook;
    // This assignment goes through the to_json above, which is where the password gets sealed.
    json["userData"] = record.userData;
}

void from_json(const Json& json, AppData& record) {
    // Also clears _passwordWasClear, so a reused record does not keep the answer of an earlier
    // decode.
    record = AppData{};
    if (!json.is_object()) {
        return;
    }
    ReadBool(json, "setNewCard", record.setNewCard);
    ReadInt(json, "cardContent", record.cardContent);
    ReadBool(json, "forceCardContent", record.forceCardContent);
    ReadInt(json, "language", record.language);
    ReadBool(json, "sayHelloChat", record.sayHelloChat);
    ReadBool(json, "lockDeviceLogin", record.lockDeviceLogin);
    ReadBool(json, "rateApp", record.rateApp);
    ReadBool(json, "showAvatarFeature", record.showAvatarFeature);
    ReadBool(json, "allowLoginFacebook", record.allowLoginFacebook);
    auto user = json.find("userData");
    if (user == json.end() || user->is_null()) {
        return;
    }
    if (!user->is_object()) {
        WarnType("userData", "an object");
        return;
    }
    ReadString(*user, "username", record.userData.username);
    // The user data is read member by member here because its own from_json discards the result
    // that NeedsResave() depends on.
    record._passwordWasClear = ReadPassword(*user, record.userData.password);
}

}  // namespace krvo
