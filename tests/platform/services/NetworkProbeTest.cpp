/*
 * Checks LocalNetworkProbe against the local machine: a ping to loopback must be answered,
 * malformed addresses must stay unanswered, and reachability must be one of two states. StartPing
 * hands back a ping object that the tests poll through WaitDone.
 */
#include "platform/services/NetworkProbe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using platform::LocalNetworkProbe;

// Polls every 5 ms and reads IsDone once more at the end, so an answer arriving during the last
// sleep still counts.
bool WaitDone(const platform::Ping& ping, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!ping.IsDone() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ping.IsDone();
}

TEST(NetworkProbeTest, AnEchoToLoopbackIsAnsweredWithoutPrivileges) {
    LocalNetworkProbe probe;
    const auto ping = probe.StartPing("127.0.0.1");
    ASSERT_TRUE(WaitDone(*ping, std::chrono::seconds(5)));
    EXPECT_GE(ping->Time(), 0);
}

TEST(NetworkProbeTest, AMalformedAddressIsNeverAnswered) {
    LocalNetworkProbe probe;
    for (const char* address : {"", "localhost", "1.2.3", "256.1.1.1", "127.0.0.1; ls", "::1"}) {
        SCOPED_TRACE(address);
        const auto ping = probe.StartPing(address);
        EXPECT_FALSE(WaitDone(*ping, std::chrono::milliseconds(50)));
        // -1 from Time means no answer, where an answered ping gives 0 or more.
        EXPECT_EQ(ping->Time(), -1);
    }
}

TEST(NetworkProbeTest, ReachabilityIsOneOfTheStates) {
    LocalNetworkProbe probe;
    const auto state = probe.Reachability();
    EXPECT_TRUE(state == platform::NetworkReachability::NotReachable ||
                state == platform::NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
