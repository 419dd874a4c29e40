/*
 * The address comes from the reader, so the default initializer of _url does not apply to this
 * constructor.
 */
#include "foundation/WebserviceConfiguration.h"

#include "foundation/ConfigulationReader.h"
#include "foundation/ConfigurationKey.h"

namespace krvo {

WebserviceConfiguration::WebserviceConfiguration(const ConfigulationReader& reader)
    : _url(reader.GetValue<std::string>(ConfigurationKey::WEBSERVICE_URL)) {}

}  // namespace krvo
