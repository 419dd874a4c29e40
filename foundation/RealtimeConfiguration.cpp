/*
 * Copies host, port and zone from the reader once, at construction; later changes to the reader's
 * settings do not reach this object.
 */
#include "foundation/RealtimeConfiguration.h"

#include "foundation/ConfigulationReader.h"
#include "foundation/ConfigurationKey.h"

namespace krvo {

RealtimeConfiguration::RealtimeConfiguration(const ConfigulationReader& reader)
    : _host(reader.GetValue<std::string>(ConfigurationKey::REALTIME_HOST)),
      _port(reader.GetValue<int32_t>(ConfigurationKey::REALTIME_PORT)),
      _zone(reader.GetValue<std::string>(ConfigurationKey::REALTIME_ZONE)) {}

}  // namespace krvo
