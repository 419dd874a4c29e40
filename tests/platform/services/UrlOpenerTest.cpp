/*
 * Feeds XdgUrlOpener addresses it must refuse and checks that each refusal returns false and is
 * logged.
 */
#include "platform/services/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Log.h"

namespace {

// Only refusals run here: an accepted address would start the desktop's browser.
TEST(UrlOpener, AnythingButAWebAddressIsRefusedWithoutStartingAProgram) {
    engine::Log::SetEcho(false);
    // The explicit length 11 keeps the NUL inside the last address instead of ending it there.
    const std::string refused[] = {"fb://page/100000000000000",
                                   "file:///etc/passwd",
                                   "javascript:alert(1)",
                                   "--help",
                                   "HTTP:/x",
                                   "",
                                   std::string("https://a\0b", 11)};
    platform::XdgUrlOpener opener;
    for (const std::string& url : refused) {
        // A new capture for each address, so an earlier refusal cannot satisfy the check.
        engine::LogCapture log;
        EXPECT_FALSE(opener.Open(url)) << url;
        EXPECT_TRUE(log.Contains("refused")) << url;
    }
    engine::Log::SetEcho(true);
}

}  // namespace
