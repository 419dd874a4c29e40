/*
 * Runs the skin button and the coin display as live components and compares what they show with
 * what their managers hold. A tap goes through the engine button to the skin manager, which flips
 * the skin, stores it and tells its listeners, and the two icons follow. A coin change moves the
 * value box's target at once, while the displayed number counts up to it over later frames. Both
 * managers are shared instances, so the tests set the skin first or compare with the manager's own
 * balance.
 */
#include <gtest/gtest.h>

#include "foundation/StorageManager.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/UiKitTestSupport.h"
#include "ui/boxes/CoinBox.h"
#include "ui/boxes/ValueBox.h"
#include "ui/skin/DarkLightSkinButtonControl.h"
#include "ui/skin/DarkLightSkinManager.h"
#include "ui/state/CoinManager.h"

namespace uitest {
namespace {

class SkinButton : public UiKitTest {
protected:
    krvo::DarkLightSkinButtonControl& PlaceButton() {
        engine::SceneObject& object = Place([](engine::SceneObject& root) {
            root.AddComponent<engine::Button>();
            engine::RectTransform& light = engine::CreateUiObject("Light", &root);
            engine::RectTransform& dark = engine::CreateUiObject("Dark", &root);
            root.AddComponent<krvo::DarkLightSkinButtonControl>().SetIcons(&light.Object(),
                                                                           &dark.Object());
        });
        return *object.GetComponent<krvo::DarkLightSkinButtonControl>();
    }
    // The click is handed straight to the button component, so no screen position or hit test
    // takes part.
    static void Tap(krvo::DarkLightSkinButtonControl& button) {
        engine::PointerEventData event;
        button.Object().GetComponent<engine::Button>()->OnPointerClick(event);
    }
    static bool IconShown(const krvo::DarkLightSkinButtonControl& button, const char* name) {
        return button.Object().FindChild(name)->ActiveSelf();
    }
};

TEST_F(SkinButton, TwoTapsReturnToTheFirstSkinStoringEachAndTheIconsFollow) {
    // Starting from dark makes the first tap go to light, whatever skin was set before.
    krvo::DarkLightSkinManager::Instance().SetIsDark(true);
    auto& button = PlaceButton();
    core.Step();
    EXPECT_TRUE(IconShown(button, "Dark"));
    EXPECT_FALSE(IconShown(button, "Light"));
    std::vector<bool> heard;
    krvo::DarkLightSkinManager::Instance().UpdateSkinHandler.Add(
        [&](bool dark) { heard.push_back(dark); });
    Tap(button);
    EXPECT_FALSE(krvo::DarkLightSkinManager::Instance().IsDark());
    // The fallback of -1 is neither skin's value, so a key that was never stored fails here
    // instead of passing as light.
    EXPECT_EQ(krvo::StorageManager::LoadInt("BWSkinIsDarkKey", -1), 0);
    EXPECT_TRUE(IconShown(button, "Light"));
    EXPECT_FALSE(IconShown(button, "Dark"));
    Tap(button);
    EXPECT_TRUE(krvo::DarkLightSkinManager::Instance().IsDark());
    EXPECT_EQ(krvo::StorageManager::LoadInt("BWSkinIsDarkKey", -1), 1);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

class CoinDisplay : public UiKitTest {};

TEST_F(CoinDisplay, ShowsTheBalanceAndCountsToEveryChange) {
    krvo::CoinManager& coins = krvo::CoinManager::Instance();
    coins.Add(1200);
    engine::SceneObject& object = Place([](engine::SceneObject& root) {
        auto& label = root.AddComponent<engine::Text>();
        auto& value = root.AddComponent<krvo::ValueBox>();
        value.SetLabels(&label, nullptr);
        root.AddComponent<krvo::CoinBox>().SetValueBox(&value);
    });
    auto* value = object.GetComponent<krvo::ValueBox>();
    core.Step();
    EXPECT_EQ(value->ToValue(), coins.Coin());
    coins.Add(800);
    // No frame has run since the coins were added: the target moves with the change itself, and
    // only the shown value needs the 0.6 seconds below.
    EXPECT_EQ(value->ToValue(), coins.Coin());
    core.Advance(0.6);
    EXPECT_EQ(value->CurrentValue(), coins.Coin());
    object.SetActive(false);
    coins.Take(100);
    // The hidden box does not follow the change, so its target stays at the balance before the 100
    // were taken.
    EXPECT_EQ(value->ToValue(), coins.Coin() + 100);
}

}  // namespace
}  // namespace uitest
