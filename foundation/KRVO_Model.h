// The app model: how the player logged in last, the app's version, the rating, terms and
// save-energy switches, each kept in the preference store under its own key, and the optional
// built-in server settings. Main thread only. `Instance()` owns the one model, loaded from
// storage on first use; the constructor does the same load (tests build their own).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace krvo {

class ConfigulationReader;

class KRVO_Model {
public:
    class ServerConfig {
    public:
        std::string service_url;
        std::string realtime_ip;
        int32_t realtime_port = 0;
        std::string realtime_zone;
    };

    KRVO_Model();
    static KRVO_Model& Instance();

    [[nodiscard]] int32_t LoginType() const { return _loginType; }
    void SetLoginType(int32_t loginType);
    // For this run only; the stored value stays for the next start.
    void SetLoginTypeInMemory(int32_t loginType) { _loginType = loginType; }
    [[nodiscard]] const std::string& Version() const { return _version; }
    [[nodiscard]] bool Rating() const { return _rating; }
    [[nodiscard]] bool ClickRating() const { return _clickRating; }
    [[nodiscard]] bool FisrtOpen() const { return _fisrtOpen; }
    [[nodiscard]] bool LocalNotification() const { return _localNotification; }
    void SetLocalNotification(bool value) { _localNotification = value; }
    [[nodiscard]] bool SaveEnergyMode() const { return _saveEnergyMode; }
    // Stores the switch only when it changes.
    void SetSaveEnergyMode(bool value);
    [[nodiscard]] bool HasPolicy() const { return _hasPolicy; }
    // Stores the switch only when it changes.
    void SetHasPolicy(bool value);

    void SetRatingApp();
    void SetClickRatingApp();
    void FixSetVersionOnAwake();

    void InitConfig(const ConfigulationReader& reader);
    // Reads serverConfig from JSON; text that is not a JSON object leaves it unchanged and logs
    // an error.
    void InitJson(std::string_view json);
    void ProcessLocalConfig() {}

    std::optional<ServerConfig> serverConfig;

    // The version string of this build, shown by the options popup.
    static constexpr const char* APP_VERSION = "1.0.0";

private:
    int32_t _loginType = 0;
    std::string _version;
    bool _rating = false;
    bool _clickRating = false;
    bool _fisrtOpen = true;
    bool _localNotification = false;
    bool _saveEnergyMode = false;
    bool _hasPolicy = false;
};

}  // namespace krvo
