/*
 * Checks when a lock over a game variant stays visible, given the player's level, VIP level and
 * the configured tiers. Set-up logs in, then loads the configuration and the account, waiting for
 * each callback before going on. The cases then change the account in memory and build a new lock,
 * which judges those values as it starts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "backend/AccountManager.h"
#include "backend/ConfigManager.h"
#include "backend/ServiceTestSupport.h"
#include "platform/engine/SceneObject.h"
#include "ui/buttons/LevelLockObject.h"

namespace {

using krvo::AccountManager;
using krvo::LevelLockObject;

// The tiers come from the local backend's configuration: levels 0, 1, 3, 5, 10, 15.
class LevelLock : public backendtest::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        accountId = DeviceLogin();
        ASSERT_FALSE(accountId.empty());
        bool configured = false;
        krvo::ConfigManager::Instance().GetConfigs([&] { configured = true; }, {});
        ASSERT_TRUE(Pump([&] { return configured; }));
        bool loaded = false;
        AccountManager::Instance().UpdateMyAccount([&](const auto&) { loaded = true; }, {});
        ASSERT_TRUE(Pump([&] { return loaded; }));
    }

    // Whether a lock over the variant shows once its view has started.
    bool LockShown(std::optional<int32_t> variantId) {
        engine::SceneObject& object = engine::CreateObject("Lock");
        auto& lock = object.AddComponent<LevelLockObject>();
        // Without an id the lock keeps its own default variant.
        if (variantId) {
            lock.SetVariantId(*variantId);
        }
        // Steps of zero length let the view start and hide itself without moving the clock.
        for (int i = 0; i < 3; ++i) {
            engineLoop->Step(0);
        }
        const bool shown = object.ActiveSelf();
        engine::Destroy(object);
        // Completes the destruction, so no lock is left for the next case.
        engineLoop->Step(0);
        return shown;
    }

    std::string accountId;
};

// Variant 2 needs level 3: locked at 2, open at 3. VIP level 1 opens variant 5 even at level 0,
// while an unlisted variant stays locked even at level 99.
TEST_F(LevelLock, TheLockShowsOnlyOverAVariantThePlayerHasNotUnlocked) {
    const struct {
        const char* what;
        int32_t level;
        int32_t vipLevel;
        std::optional<int32_t> variantId;
        bool shown;
    } cases[] = {
        {"the default variant at its level", 1, 0, std::nullopt, false},
        {"the default variant below its level", 0, 0, std::nullopt, true},
        {"a variant below its level", 2, 0, 2, true},
        {"a variant at its level", 3, 0, 2, false},
        {"a VIP below the level", 0, 1, 5, false},
        {"a variant the configuration does not list", 99, 0, 6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        krvo::Account& me = AccountManager::Instance().MyAccount;
        me.experience.level = c.level;
        me.vipLevel = c.vipLevel;
        EXPECT_EQ(LockShown(c.variantId), c.shown);
    }
}

}  // namespace
