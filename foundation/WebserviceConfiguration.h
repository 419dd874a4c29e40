// Web-service address read from a local configuration. Main thread only; a plain value.
#pragma once

#include <string>

#include "foundation/LocalGameConfig.h"

namespace krvo {

class ConfigulationReader;

class WebserviceConfiguration {
public:
    WebserviceConfiguration() = default;
    // Takes "WebserviceUrl" (empty when missing).
    explicit WebserviceConfiguration(const ConfigulationReader& reader);

    [[nodiscard]] const std::string& Url() const { return _url; }
    void SetUrl(std::string url) { _url = std::move(url); }

private:
    std::string _url = LocalGameConfig::WEBSERVICE_BASE_URL;
};

}  // namespace krvo
