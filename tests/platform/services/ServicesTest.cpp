/*
 * Exercises the global Services registry and its local implementations: clipboard, headless screen
 * capture and analytics. Callers reach a service through a static accessor that returns a
 * reference to one shared object. SetAnalytics swaps that object and Reset brings back fresh
 * defaults, which is why the fixture resets before and after each test.
 */
#include "platform/services/Services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Error.h"
#include "platform/engine/Log.h"

namespace {

using platform::HeadlessScreenCapture;
using platform::Rgba;
using platform::Services;

class ServicesTest : public testing::Test {
protected:
    void SetUp() override { Services::Reset(); }
    void TearDown() override { Services::Reset(); }
};

TEST_F(ServicesTest, ClipboardKeepsTheLastTextExactly) {
    auto& clipboard = Services::Clipboard();
    EXPECT_EQ(clipboard.GetText(), "");
    // The explicit length 3 keeps the NUL and the b; built from the bare literal, the string would
    // end after the a. The empty text comes last, so it has to overwrite a non-empty one.
    const std::string texts[] = {"ABC-123", "Mã quà: TẾT2025 🎴", std::string("a\0b", 3), ""};
    for (const std::string& text : texts) {
        clipboard.SetText(text);
        EXPECT_EQ(Services::Clipboard().GetText(), text);
    }
}

TEST_F(ServicesTest, HeadlessCaptureIsTheFrameInTheClearColour) {
    HeadlessScreenCapture capture(3, 2, Rgba{10, 20, 30, 255});
    const platform::Texture texture = capture.Capture();
    EXPECT_EQ(texture.width, 3);
    EXPECT_EQ(texture.height, 2);
    ASSERT_EQ(texture.rgba.size(), 3u * 2u * 4u);
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 3; ++x) {
            EXPECT_EQ(texture.PixelAt(x, y), (Rgba{10, 20, 30, 255}));
        }
    }
    // Valid columns are 0 to 2, so 3 is the first one outside; it throws instead of reading the
    // next row's pixel.
    EXPECT_THROW((void)texture.PixelAt(3, 0), engine::Error);
    EXPECT_THROW((void)texture.PixelAt(0, -1), engine::Error);
}

TEST_F(ServicesTest, HeadlessCaptureFollowsSizeAndColourChanges) {
    HeadlessScreenCapture capture;
    const platform::Texture first = capture.Capture();
    EXPECT_EQ(first.width, HeadlessScreenCapture::DEFAULT_WIDTH);
    EXPECT_EQ(first.height, HeadlessScreenCapture::DEFAULT_HEIGHT);
    EXPECT_EQ(first.PixelAt(0, 0), (Rgba{0, 0, 0, 255}));

    capture.SetFrameSize(1, 1);
    capture.SetClearColor(Rgba{1, 2, 3, 4});
    const platform::Texture second = capture.Capture();
    // One pixel gives four bytes, in the order of the colour's components.
    EXPECT_EQ(second.rgba, (std::vector<uint8_t>{1, 2, 3, 4}));

    // A zero side is a valid frame without pixels; a negative one is refused by both the setter
    // and the constructor.
    capture.SetFrameSize(0, 5);
    EXPECT_TRUE(capture.Capture().rgba.empty());
    EXPECT_THROW(capture.SetFrameSize(-1, 5), engine::Error);
    EXPECT_THROW(HeadlessScreenCapture(4, -4, Rgba{}), engine::Error);
}

TEST_F(ServicesTest, LocalAnalyticsLogsStartOnceAndCountsEveryCall) {
    engine::LogCapture log;
    platform::LocalAnalytics analytics;
    EXPECT_FALSE(analytics.IsStarted());
    analytics.Initialize();
    analytics.Initialize();
    analytics.Initialize();
    EXPECT_EQ(analytics.InitializeCount(), 3u);
    EXPECT_EQ(log.Count("Analytics started"), 1u);
}

// Counts into an int owned by the test, because the object itself moves into Services. The int
// must outlive the registration.
struct CountingAnalytics final : platform::IAnalytics {
    explicit CountingAnalytics(int& calls) : calls(calls) {}
    void Initialize() override { ++calls; }
    int& calls;
};

TEST_F(ServicesTest, ReplacedServiceIsTheOneCallersReach) {
    int calls = 0;
    Services::SetAnalytics(std::make_unique<CountingAnalytics>(calls));
    Services::Analytics().Initialize();
    Services::Analytics().Initialize();
    EXPECT_EQ(calls, 2);

    // Null puts the local implementation back.
    engine::LogCapture log;
    Services::SetAnalytics(nullptr);
    Services::Analytics().Initialize();
    // Still 2: the call went to the restored local object.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(log.Contains("Analytics started"));
}

TEST_F(ServicesTest, EachServiceHasOneOwnerUntilReset) {
    Services::Clipboard().SetText("kept");
    EXPECT_EQ(&Services::Clipboard(), &Services::Clipboard());
    EXPECT_EQ(Services::Clipboard().GetText(), "kept");
    EXPECT_EQ(&Services::ScreenCapture(), &Services::ScreenCapture());
    EXPECT_EQ(&Services::Analytics(), &Services::Analytics());

    Services::Reset();
    EXPECT_EQ(Services::Clipboard().GetText(), "");
}

}  // namespace
