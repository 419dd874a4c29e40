/*
 * Loads the saved switches when the model is built and writes them back through the setters,
 * memory first and storage second. The server settings take a separate path: InitConfig or
 * InitJson fills a local copy and then replaces serverConfig as a whole, without storing it.
 */
#include "foundation/KRVO_Model.h"

#include <nlohmann/json.hpp>

#include "foundation/ConfigulationReader.h"
#include "foundation/ConfigurationKey.h"
#include "foundation/StorageConfig.h"
#include "foundation/StorageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunScope.h"

namespace krvo {

KRVO_Model::KRVO_Model() {
    _rating = StorageManager::LoadBool(StorageConfig::RATING_APP, false);
    _clickRating = StorageManager::LoadBool(StorageConfig::CLICK_RATING_APP, false);
    _loginType = StorageManager::LoadInt(StorageConfig::LOGIN_TYPE, 0);
    // The field starts as false, so a stored false returns early in the setter, while a stored
    // true is set and saved once more.
    SetHasPolicy(StorageManager::LoadBool(StorageConfig::HAS_POLICY, false));
    SetSaveEnergyMode(StorageManager::LoadBool(StorageConfig::SAVE_ENERGY_MODE, false));
    // With no stored value this reads true, marking the first start. The read must come before the
    // save below, which makes the next start read false.
    _fisrtOpen = StorageManager::LoadBool(StorageConfig::FIRST_OPEN, true);
    StorageManager::Save(StorageConfig::FIRST_OPEN, false);
    // A remembered login type proves earlier use, so it overrides a missing first-open entry.
    if (_loginType != 0) {
        _fisrtOpen = false;
    }
}

KRVO_Model& KRVO_Model::Instance() {
    static engine::RunLocal<KRVO_Model> instance;
    return instance.Get();
}

// Saves even when the value is unchanged, because SetLoginTypeInMemory can make the field differ
// from storage.
void KRVO_Model::SetLoginType(int32_t loginType) {
    _loginType = loginType;
    StorageManager::Save(StorageConfig::LOGIN_TYPE, loginType);
}

void KRVO_Model::SetSaveEnergyMode(bool value) {
    if (value == _saveEnergyMode) {
        return;
    }
    _saveEnergyMode = value;
    StorageManager::Save(StorageConfig::SAVE_ENERGY_MODE, value);
}

void KRVO_Model::SetHasPolicy(bool value) {
    if (value == _hasPolicy) {
        return;
    }
    _hasPolicy = value;
    StorageManager::Save(StorageConfig::HAS_POLICY, value);
}

void KRVO_Model::SetRatingApp() {
    _rating = true;
    StorageManager::Save(StorageConfig::RATING_APP, true);
}

void KRVO_Model::SetClickRatingApp() {
    _clickRating = true;
    StorageManager::Save(StorageConfig::CLICK_RATING_APP, true);
}

void KRVO_Model::FixSetVersionOnAwake() {
    // Version() is empty until this has run.
    _version = APP_VERSION;
}

void KRVO_Model::InitConfig(const ConfigulationReader& reader) {
    ServerConfig config;
    config.service_url = reader.GetValue<std::string>(ConfigurationKey::WEBSERVICE_URL);
    config.realtime_ip = reader.GetValue<std::string>(ConfigurationKey::REALTIME_HOST);
    config.realtime_port = reader.GetValue<int32_t>(ConfigurationKey::REALTIME_PORT);
    config.realtime_zone = reader.GetValue<std::string>(ConfigurationKey::REALTIME_ZONE);
    serverConfig = config;
}

void KRVO_Model::InitJson(std::string_view json) {
    // The false argument turns parse exceptions off; broken text yields a discarded value, which
    // fails is_object() just as a valid array does.
    auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object()) {
        engine::Log::Error("KRVO_Model: the server settings are not a JSON object");
        return;
    }
    ServerConfig config;
    // An absent key gives its default, but a key of the wrong type throws: {} yields empty strings
    // and port 0, while a port given as "80" ends in the catch and keeps the old settings.
    try {
        config.service_url = parsed.value("service_url", std::string());
        config.realtime_ip = parsed.value("realtime_ip", std::string());
        config.realtime_port = parsed.value("realtime_port", int32_t{0});
        config.realtime_zone = parsed.value("realtime_zone", std::string());
    } catch (const nlohmann::json::exception& error) {
        engine::Log::Error(std::string("KRVO_Model: bad server settings: ") + error.what());
        return;
    }
    serverConfig = config;
}

}  // namespace krvo
