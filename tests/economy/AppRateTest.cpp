// The store page helper: a set-up fault without its component, the web page of the store for
// the app's id, and the first copy kept across a second.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/AppRate.h"
#include "foundation/Error.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/Services.h"
#include "platform/services/UrlOpener.h"

namespace {

// Stands in for the platform's opener and notes each address without opening it. It holds a
// reference because the services take ownership of the recorder, while the test still has to read
// the list.
class Recorder final : public platform::IUrlOpener {
public:
    explicit Recorder(std::vector<std::string>& urls) : _urls(urls) {}
    bool Open(const std::string& url) override {
        _urls.push_back(url);
        return true;
    }

private:
    std::vector<std::string>& _urls;
};

class AppRateTest : public ::testing::Test {
protected:
    AppRateTest() { platform::Services::SetUrlOpener(std::make_unique<Recorder>(urls)); }
    // Drops the recorder in the destructor's body, which runs before the members are destroyed, so
    // its reference to urls never outlives the list.
    ~AppRateTest() override { platform::Services::Reset(); }

    engine::Engine core{engine::ClockKind::Manual};
    std::vector<std::string> urls;
};

// No object with the component is created here. The empty list shows that OpenRating throws before
// it reaches the opener.
TEST_F(AppRateTest, WithoutItsComponentEveryCallIsASetUpFault) {
    EXPECT_THROW(krvo::AppRate::OpenRating(), krvo::Error);
    EXPECT_THROW((void)krvo::AppRate::LinkApp(), krvo::Error);
    EXPECT_THROW((void)krvo::AppRate::BundleIndentifier(), krvo::Error);
    EXPECT_TRUE(urls.empty());
}

TEST_F(AppRateTest, TheRatingPageIsTheStorePageOfTheFirstPlacedId) {
    // Both ids are set before the first Step, so each copy already has its own when the frame
    // runs. The address then carries "vn.krvo", not "other".
    engine::CreateObject("AppRate").AddComponent<krvo::AppRate>()._bundleIndentifier = "vn.krvo";
    engine::SceneObject& second = engine::CreateObject("AppRate2");
    second.AddComponent<krvo::AppRate>()._bundleIndentifier = "other";
    core.Step();
    EXPECT_EQ(krvo::AppRate::BundleIndentifier(), "vn.krvo");
    krvo::AppRate::OpenRating();
    EXPECT_EQ(urls,
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=vn.krvo"}));
}

}  // namespace
