#include "shell/AppScenes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/BaseSceneView.h"
#include "foundation/BaseView.h"
#include "foundation/FrameFixture.h"
#include "foundation/SceneConfig.h"
#include "foundation/SceneLoader.h"
#include "minigames/BauCuaScenes.h"
#include "platform/TempFolder.h"
#include "platform/engine/Scenes.h"
#include "platform/prefs/PreferenceStore.h"
#include "screens/ScreenPopupTemplates.h"
#include "shell/ConfigView.h"
#include "shell/KRVO_Controller.h"
#include "ui/popups/CommonPopupTemplates.h"

using krvo::SceneConfig;
using krvo::SceneLoader;
using krvo::SceneRootKind;

namespace {

// Every scene registered, with the first scene's controller (which goes to "Config") over an
// empty device.
class AppScenesTest : public foundationtest::FrameFixture {
protected:
    void SetUp() override {
        platform::PreferenceStore::UseFile(folder.Path() / "prefs.sqlite");
        // The screens open their popups and load their steps at start.
        krvo::RegisterCommonPopupTemplates();
        krvo::RegisterScreenPopupTemplates();
        // The dice scenes copy their effects from these.
        krvo::RegisterBauCuaTemplates();
        krvo::RegisterAppScenes();
        engine::CreateObject("Controller").AddComponent<krvo::KRVO_Controller>();
        Frames(2);
    }

    krvo::KRVO_Controller& Controller() { return *krvo::KRVO_Controller::Instance(); }

    testing_support::TempFolder folder;
};

TEST_F(AppScenesTest, EverySceneNameIsRegisteredOnce) {
    const std::set<std::string> expected = {
        SceneConfig::HOME,         SceneConfig::IN_GAME,        SceneConfig::LOBBY,
        SceneConfig::CONFIG,       SceneConfig::DAILY_WHEEL,    SceneConfig::LEADERBOARD,
        SceneConfig::LOGIN,        SceneConfig::MESSAGE,        SceneConfig::POLICY,
        SceneConfig::FRIEND,       SceneConfig::LANGUAGE,       SceneConfig::SETUP,
        SceneConfig::CHAT,         SceneConfig::BORDER_SHOP,    SceneConfig::LUCKY_TICKET,
        SceneConfig::BAU_CUA_HOME, SceneConfig::BAU_CUA_INGAME, SceneConfig::LEVEL,
        SceneConfig::VIP,          SceneConfig::AGENCY,         SceneLoader::EMPTY_SCENE};
    std::set<std::string> names;
    for (const krvo::AppScene& scene : krvo::AppSceneTable()) {
        EXPECT_TRUE(names.insert(scene.name).second) << scene.name;
        EXPECT_TRUE(engine::Scenes::Exists(scene.name)) << scene.name;
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(engine::Scenes::ActiveName(), SceneConfig::CONFIG);
}

// A scene view ends the scene-change mark two frames after its start; a plain view and the
// blank scene leave it set until a scene view starts.
TEST_F(AppScenesTest, EachSceneHasTheRootViewOfItsKind) {
    for (const krvo::AppScene& scene : krvo::AppSceneTable()) {
        SCOPED_TRACE(scene.name);
        Controller().BeginLoadScene();
        SceneLoader::LoadInstantly(scene.name);
        Frames(3);  // loaded, started, one frame on
        ASSERT_EQ(engine::Scenes::ActiveName(), scene.name);
        EXPECT_TRUE(Controller().IsLoaddingScene());
        Frame();
        const bool sceneView =
            scene.kind == SceneRootKind::SceneView || scene.kind == SceneRootKind::Config;
        EXPECT_EQ(Controller().IsLoaddingScene(), !sceneView);
        Frames(10);
        EXPECT_EQ(Controller().IsLoaddingScene(), !sceneView);

        const std::vector<krvo::BaseView*> views = engine::FindObjectsOfType<krvo::BaseView>();
        size_t rootViews = 0;
        for (krvo::BaseView* view : views) {
            // The views of a screen's widgets, steps and popups lie below its root.
            if (view != &Controller() && view->Object().Parent() == nullptr &&
                !view->Object().IsPersistent()) {
                ++rootViews;
                EXPECT_EQ(view->Object().Name(), scene.name);
                EXPECT_EQ(dynamic_cast<krvo::BaseSceneView*>(view) != nullptr, sceneView);
                EXPECT_EQ(dynamic_cast<krvo::ConfigView*>(view) != nullptr,
                          scene.kind == SceneRootKind::Config);
            }
        }
        EXPECT_EQ(rootViews, scene.kind == SceneRootKind::Blank ? 0u : 1u);
        Controller().EndLoadScene();
    }
}

TEST_F(AppScenesTest, TheBuildOrderIsTheTableOrder) {
    SceneLoader::Load(1);
    for (int i = 0; i < 10 && engine::Scenes::ActiveName() != krvo::AppSceneTable()[1].name; ++i) {
        Frame();
    }
    EXPECT_EQ(engine::Scenes::ActiveName(), SceneConfig::LOGIN);
}

}  // namespace
