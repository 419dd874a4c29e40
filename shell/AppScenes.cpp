/*
 * Declares the app's scenes in one table and builds each scene's object tree on demand.
 * RegisterAppScenes gives the engine one builder per row and passes the names to SceneLoader; when
 * a builder runs, Build first looks for a dedicated screen through ScreenOf and otherwise makes a
 * plain root according to the row's kind. A new scene therefore needs a row in SCENES, and a
 * branch in ScreenOf if it has its own screen.
 */
#include "shell/AppScenes.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "economy/AgencyTemplates.h"
#include "economy/ShopTemplates.h"
#include "foundation/BaseSceneView.h"
#include "foundation/BaseView.h"
#include "foundation/SceneConfig.h"
#include "foundation/SceneLoader.h"
#include "minigames/BauCuaScenes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/HomeTemplates.h"
#include "screens/LobbyTemplates.h"
#include "screens/RewardTemplates.h"
#include "screens/RoadInScenes.h"
#include "screens/SocialTemplates.h"
#include "shell/ConfigView.h"
#include "table/InGameScene.h"
#include "ui/buttons/Common_OpenOptionBackKey.h"

namespace krvo {

namespace {

// The row order is also the order given to SceneLoader, with CONFIG at index 0 and the empty scene
// at 20. The size is written out: an extra row fails to compile, but a missing one leaves a
// value-initialised entry that would still be registered, so change the number together with the
// rows. The kind matters only for names ScreenOf does not know, such as LUCKY_TICKET or LEVEL.
constexpr std::array<AppScene, 21> SCENES{{
    {SceneConfig::CONFIG, SceneRootKind::Config},
    {SceneConfig::LOGIN, SceneRootKind::SceneView},
    {SceneConfig::HOME, SceneRootKind::SceneView},
    {SceneConfig::LOBBY, SceneRootKind::SceneView},
    {SceneConfig::IN_GAME, SceneRootKind::SceneView},
    {SceneConfig::AGENCY, SceneRootKind::View},
    {SceneConfig::SETUP, SceneRootKind::View},
    {SceneConfig::BAU_CUA_HOME, SceneRootKind::SceneView},
    {SceneConfig::BAU_CUA_INGAME, SceneRootKind::SceneView},
    {SceneConfig::DAILY_WHEEL, SceneRootKind::SceneView},
    {SceneConfig::LUCKY_TICKET, SceneRootKind::SceneView},
    {SceneConfig::LEVEL, SceneRootKind::View},
    {SceneConfig::VIP, SceneRootKind::SceneView},
    {SceneConfig::CHAT, SceneRootKind::SceneView},
    {SceneConfig::LANGUAGE, SceneRootKind::View},
    {SceneConfig::POLICY, SceneRootKind::View},
    {SceneConfig::LEADERBOARD, SceneRootKind::SceneView},
    {SceneConfig::FRIEND, SceneRootKind::SceneView},
    {SceneConfig::MESSAGE, SceneRootKind::View},
    {SceneConfig::BORDER_SHOP, SceneRootKind::SceneView},
    {SceneLoader::EMPTY_SCENE, SceneRootKind::Blank},
}};

// A full-screen canvas named after the scene, holding the scene's root view.
engine::SceneObject& BuildRoot(const std::string& name) {
    engine::RectTransform& rect = engine::CreateUiObject(name);
    // Anchors at opposite corners with zero offsets make the rectangle follow its parent: in a
    // 1920 by 1080 parent it is 1920 by 1080, and it resizes along with it.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    rect.Object().AddComponent<engine::Canvas>();
    return rect.Object();
}

// Builds the loading scene by hand: a status line and, 60 units lower, a progress bar. Both
// widgets are created first, as the view needs pointers to them; they are children of the same
// root as the view.
void BuildConfig() {
    engine::SceneObject& root = BuildRoot(SceneConfig::CONFIG);
    engine::RectTransform& status = engine::CreateUiObject("StatusText", &root);
    status.SetAnchoredPosition({0, -200});
    status.SetSizeDelta({800, 60});
    engine::Text& text = status.Object().AddComponent<engine::Text>();
    text.SetAlignment(engine::TextAlignment::MiddleCenter);
    engine::RectTransform& barRect = engine::CreateUiObject("LoadingBar", &root);
    barRect.SetAnchoredPosition({0, -260});
    barRect.SetSizeDelta({600, 24});
    engine::Image& bar = barRect.Object().AddComponent<engine::Image>();
    // The fill amount applies to the Filled type; starting at 0 shows an empty bar until progress
    // is reported.
    bar.SetType(engine::ImageType::Filled);
    bar.SetFillAmount(0.0f);
    ConfigView& view = root.AddComponent<ConfigView>();
    view.SetStatusText(&text);
    view.SetLoadingBar(&bar);
}

// The scenes whose screens are built; the others get the root view of their kind.
using ScreenBuilder = void (*)(engine::SceneObject& root);
// Compares the characters of the names, not pointers, because the left side is a string_view. Null
// is a normal result and means that Build falls back to the row's kind, so a name left out here
// still gives a working but bare scene.
ScreenBuilder ScreenOf(std::string_view name) {
    if (name == SceneConfig::LOGIN) {
        return BuildLoginScreen;
    }
    if (name == SceneConfig::LANGUAGE) {
        return BuildLanguageScreen;
    }
    if (name == SceneConfig::POLICY) {
        return BuildPolicyScreen;
    }
    if (name == SceneConfig::SETUP) {
        return BuildSetupScreen;
    }
    if (name == SceneConfig::AGENCY) {
        return AgencyTemplates::BuildAgencyScene;
    }
    if (name == SceneConfig::VIP) {
        return ShopTemplates::BuildVipScene;
    }
    if (name == SceneConfig::IN_GAME) {
        return BuildInGameScene;
    }
    if (name == SceneConfig::CHAT) {
        return BuildChatScene;
    }
    if (name == SceneConfig::FRIEND) {
        return BuildFriendScene;
    }
    if (name == SceneConfig::BAU_CUA_HOME) {
        return BuildBauCuaHomeScene;
    }
    if (name == SceneConfig::BAU_CUA_INGAME) {
        return BuildBauCuaInGameScene;
    }
    if (name == SceneConfig::LOBBY) {
        return BuildLobbyScreen;
    }
    if (name == SceneConfig::HOME) {
        return BuildHomeScreen;
    }
    if (name == SceneConfig::DAILY_WHEEL) {
        return RewardTemplates::BuildDailyWheelScene;
    }
    if (name == SceneConfig::LEADERBOARD) {
        return RewardTemplates::BuildLeaderboardScene;
    }
    return nullptr;
}

// The dedicated screen wins over the kind: HOME is marked SceneView, yet it gets only the root
// from BuildRoot and then whatever BuildHomeScreen adds, not the components of the switch below. A
// component that such a scene needs must come from its own builder.
void Build(const AppScene& scene) {
    if (ScreenBuilder screen = ScreenOf(scene.name)) {
        screen(BuildRoot(scene.name));
        return;
    }
    switch (scene.kind) {
        case SceneRootKind::Config:
            BuildConfig();
            break;
        case SceneRootKind::SceneView: {
            engine::SceneObject& root = BuildRoot(scene.name);
            root.AddComponent<BaseSceneView>();
            // The player's screens open the options on the back key; the login has none.
            if (std::string_view(scene.name) != SceneConfig::LOGIN) {
                root.AddComponent<Common_OpenOptionBackKey>();
            }
            break;
        }
        case SceneRootKind::View:
            BuildRoot(scene.name).AddComponent<BaseView>();
            break;
        // The empty scene gets no root object at all.
        case SceneRootKind::Blank:
            break;
    }
}

}  // namespace

// The span points into the static table, so it stays valid for the whole run and callers need no
// copy.
std::span<const AppScene> AppSceneTable() {
    return SCENES;
}

void RegisterAppScenes() {
    std::vector<std::string> order;
    for (const AppScene& scene : SCENES) {
        // The builder runs later, after this loop has ended. Capturing by reference works because
        // scene refers to an element of the static SCENES; if the loop variable were a copy, the
        // reference would dangle.
        engine::Scenes::Register(scene.name, [&scene] { Build(scene); });
        order.emplace_back(scene.name);
    }
    // Called after the loop, when the list is complete and each name in it has a registered
    // builder.
    SceneLoader::SetBuildScenes(std::move(order));
}

}  // namespace krvo
