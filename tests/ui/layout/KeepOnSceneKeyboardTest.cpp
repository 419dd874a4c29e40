/*
 * Drives a scene-persistent object and the mobile keyboard reader through simulated frames. Scene
 * loads and key actions are acted on in the frames that follow, so the tests act, step, and then
 * look at the singleton, the received text or the open keyboard.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/EngineTestSupport.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/ui/TouchScreenKeyboard.h"
#include "ui/layout/KeepOnScene.h"
#include "ui/layout/KeyboardMobile.h"

namespace krvo {
namespace {

class KeepOnSceneKeyboard : public enginetest::EngineTest {};

TEST_F(KeepOnSceneKeyboard, SceneLoadedAgainKeepsTheFirstCopyOnly) {
    engine::Scenes::Register("Keep",
                             [] { engine::CreateObject("kept").AddComponent<KeepOnScene>(); });
    engine::Scenes::Load("Keep");
    Frame();
    KeepOnScene* first = KeepOnScene::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Object().IsPersistent());

    // The persistent first object survives this load, which builds a second one; the extra frame
    // lets the duplicate disappear before the objects are counted.
    engine::Scenes::Load("Keep");
    Frame();
    Frame();
    EXPECT_EQ(KeepOnScene::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<KeepOnScene>().size(), 1u);
}

TEST_F(KeepOnSceneKeyboard, DoneHandsTheTextWithoutLineBreaks) {
    // An optional tells a callback that has not run from one that delivered an empty text.
    std::optional<std::string> received;
    KeyboardMobile::Instance()->Show([&](const std::string& text) { received = text; });
    engine::TouchScreenKeyboard* keyboard = engine::TouchScreenKeyboard::Current();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->Text(), "");

    keyboard->Type("Xin\nchào");
    Frame();
    EXPECT_FALSE(received.has_value()) << "still typing";
    keyboard->Done();
    Frame();
    EXPECT_EQ(received, "Xinchào");
    EXPECT_EQ(KeyboardMobile::Instance()->LastText(), "Xinchào");
    EXPECT_EQ(engine::TouchScreenKeyboard::Current(), nullptr) << "closed after reading";
}

TEST_F(KeepOnSceneKeyboard, CancelEndsTheWaitWithoutCallback) {
    int calls = 0;
    KeyboardMobile::Instance()->Show([&](const std::string&) { ++calls; });
    engine::TouchScreenKeyboard::Current()->Cancel();
    Frame();
    Frame();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine::TouchScreenKeyboard::Current(), nullptr);
    // A routine still counted here would be one that keeps polling the cancelled keyboard.
    EXPECT_EQ(core.RoutineCount(), 0u) << "the read does not wait for ever";
}

}  // namespace
}  // namespace krvo
