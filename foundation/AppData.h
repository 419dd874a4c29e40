// The app controller's persisted settings record, stored as JSON under "Controller.AppData"
// with one member per field, named as the field and in this order. The remembered password is
// held here in clear only in memory: in JSON it is the credential store's sealed form, and a
// clear password read from older data is resealed at once (StorageManager::LoadJson).
// Main thread only; a plain value.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace krvo {

class AppData {
public:
    class UserData {
    public:
        std::string username;
        std::string password;
    };

    bool setNewCard = false;
    int32_t cardContent = 0;
    bool forceCardContent = true;
    int32_t language = 0;
    bool sayHelloChat = false;
    bool lockDeviceLogin = false;
    bool rateApp = false;
    bool showAvatarFeature = false;
    bool allowLoginFacebook = false;
    UserData userData;

    // True after decoding a record whose password was stored in clear.
    [[nodiscard]] bool NeedsResave() const { return _passwordWasClear; }

private:
    friend void from_json(const nlohmann::ordered_json& json, AppData& record);
    bool _passwordWasClear = false;
};

// The password is sealed on the way out; when it cannot be sealed it is left out (logged) and
// never written in clear. On the way in, a sealed password that does not open (another key,
// unsafe key file) is dropped with an error in the log; the rest of the record stands. Members
// that are missing or of another type keep their defaults (the latter logged).
void to_json(nlohmann::ordered_json& json, const AppData::UserData& record);
void from_json(const nlohmann::ordered_json& json, AppData::UserData& record);
void to_json(nlohmann::ordered_json& json, const AppData& record);
void from_json(const nlohmann::ordered_json& json, AppData& record);

}  // namespace krvo
