// The settings record that can carry the web-service client's address and switches. Instance()
// holds one record for the process (defaults unless SetInstance gave another). Main thread.
#pragma once

#include <memory>
#include <string>

namespace krvo {

class QorvexSetting {
public:
    static constexpr const char* ASSET_NAME = "QorvexSettings";
    static constexpr const char* FOLDER = "Qorvex/Resources";
    static constexpr const char* EXTENSION = ".asset";

    std::string url = "ws://127.0.0.1:3000";
    std::string appId = "krvo-dev";
    bool isDebug = false;
    bool isPreview = true;
    bool isLocal = false;

    // The held record; made with the defaults on first use (no settings asset ships).
    static std::shared_ptr<QorvexSetting> Instance();
    static void SetInstance(std::shared_ptr<QorvexSetting> settings);

private:
    static inline std::shared_ptr<QorvexSetting> _instance;
};

// An empty class kept with the client's settings.
class QorvexAPIRequest {};

}  // namespace krvo
