// Waiting, in tests, until everything a realtime server sent before now has reached each of
// several drivers. A driver is anything with a `client` (platform::RealtimeClient) and a
// `probes` count that its user-variable answers raise.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/realtime/RealtimeClient.h"

namespace realtimetest {

// Each connected driver's probe, sent now, has come back to it. A user-variable change is
// answered in order with the commands before it on the same connection.
template <class Drivers>
void Probe(Drivers& drivers, const std::function<bool(const std::function<bool()>&)>& pumpAll) {
    std::vector<size_t> wanted;
    for (auto& driver : drivers) {
        wanted.push_back(driver->probes + 1);
        if (driver->client.IsConnected()) {
            ASSERT_TRUE(driver->client.SetUserVariables(
                {{"probe", platform::ParamValue(static_cast<int32_t>(wanted.back()))}}));
        }
    }
    ASSERT_TRUE(pumpAll([&] {
        for (size_t i = 0; i < drivers.size(); ++i) {
            if (drivers[i]->client.IsConnected() && drivers[i]->probes < wanted[i]) {
                return false;
            }
        }
        return true;
    }));
}

// One round of probes proves that the server has handled what each driver sent before; but
// what one driver's message makes the server send to another may come after that other's
// probe. A second round, sent once the first is back, follows it on every connection.
template <class Drivers>
void Sync(Drivers& drivers, const std::function<bool(const std::function<bool()>&)>& pumpAll) {
    Probe(drivers, pumpAll);
    Probe(drivers, pumpAll);
}

}  // namespace realtimetest
