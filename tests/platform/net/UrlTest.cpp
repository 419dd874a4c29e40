/*
 * Checks how Url splits and refuses addresses, which hosts count as loopback, and when NetSettings
 * lets unencrypted traffic leave the machine.
 */
#include "platform/net/Url.h"

#include <gtest/gtest.h>

#include "platform/net/NetSettings.h"

namespace {

using platform::NetSettings;
using platform::Url;

TEST(Url, ParsesAbsoluteAddresses) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        uint16_t port;
        const char* target;
        const char* hostHeader;
    };
    // Scheme and host come out in lower case, the fragment is dropped, and a query without a path
    // gets "/" in front. A missing port becomes 80 or 443 and stays out of the Host header. IPv6
    // brackets are removed from host but return in the header.
    const Case cases[] = {
        {"ws://127.0.0.1:3000?appId=x&platform=engine", "ws", "127.0.0.1", 3000,
         "/?appId=x&platform=engine", "127.0.0.1:3000"},
        {"wss://Example.COM:3001/a/b?q=1#frag", "wss", "example.com", 3001, "/a/b?q=1",
         "example.com:3001"},
        {"http://host", "http", "host", 80, "/", "host"},
        {"https://host/x", "https", "host", 443, "/x", "host"},
        {"ws://[::1]:9/p", "ws", "::1", 9, "/p", "[::1]:9"},
        {"HTTP://h:8090/morvi-resful-service/daily-wheel", "http", "h", 8090,
         "/morvi-resful-service/daily-wheel", "h:8090"},
    };
    for (const auto& c : cases) {
        auto url = Url::Parse(c.text);
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->scheme, c.scheme) << c.text;
        EXPECT_EQ(url->host, c.host) << c.text;
        EXPECT_EQ(url->port, c.port) << c.text;
        EXPECT_EQ(url->target, c.target) << c.text;
        EXPECT_EQ(url->HostHeader(), c.hostHeader) << c.text;
    }
}

TEST(Url, RefusesMalformedAddresses) {
    // Ports 0 and 65536 lie just outside the valid range of 1 to 65535. The line break matters
    // because the target goes into the request head, where it would start a new header line.
    for (const char* text :
         {"", "localhost:3000", "ftp://h/", "ws://", "ws://:80/", "ws://h:0/", "ws://h:65536/",
          "ws://h:12x/", "ws://user@h/", "ws://h /", "ws://h/\r\nX: y", "ws://[::1/"}) {
        EXPECT_FALSE(Url::Parse(text)) << text;
    }
}

TEST(Url, LoopbackHosts) {
    for (const char* host : {"localhost", "LOCALHOST", "127.0.0.1", "127.9.9.9", "::1"})
        EXPECT_TRUE(Url::IsLoopbackHost(host)) << host;
    // The whole name has to match, so a name that merely begins with "localhost" is remote.
    for (const char* host : {"10.0.0.1", "192.168.1.1", "example.com", "localhost.evil", "::2"})
        EXPECT_FALSE(Url::IsLoopbackHost(host)) << host;
}

TEST(NetSettings, PlainTrafficLeavesTheMachineOnlyWhenAllowed) {
    auto remote = *Url::Parse("ws://10.1.2.3:3000/");
    auto local = *Url::Parse("http://127.0.0.1:8090/");
    auto secure = *Url::Parse("wss://10.1.2.3:3001/");
    // An empty string means allowed; other text is the reason for the refusal.
    EXPECT_NE(NetSettings::CheckAllowed(remote), "");
    EXPECT_EQ(NetSettings::CheckAllowed(local), "");
    EXPECT_EQ(NetSettings::CheckAllowed(secure), "");
    NetSettings::SetAllowPlainRemote(true);
    EXPECT_EQ(NetSettings::CheckAllowed(remote), "");
    // This test has no fixture to restore the static switch. The checks above are EXPECTs, which
    // carry on after a failure, so this line is still reached.
    NetSettings::SetAllowPlainRemote(false);
}

}  // namespace
