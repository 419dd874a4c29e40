/*
 * Changes scenes by name through SceneLoader and keeps two things between calls: the loading mark
 * and the scene to return to after a language change. Goto and GotoIngame set the mark, and it
 * holds until EndLoadScene is called. The language detour loads its scenes directly and leaves the
 * mark alone.
 */
#include "shell/controller/SceneRoutes.h"

#include "foundation/EngineUtils.h"
#include "foundation/LanguageManager.h"
#include "foundation/SceneConfig.h"
#include "foundation/SceneLoader.h"
#include "screens/FriendView.h"
#include "shell/KRVO_Controller.h"

namespace krvo {

namespace {

constexpr float INGAME_DELAY = 0.5f;

}  // namespace

void SceneRoutes::Goto(std::string_view scene) {
    const auto& current = SceneLoader::CurrentScene();
    if (current && *current == scene) {
        return;
    }
    // Set only past the early return: with no load to follow, a mark set there could stay on.
    _isLoadingScene = true;
    SceneLoader::LoadInstantly(std::string(scene));
}

void SceneRoutes::GotoFriend(int32_t indexTab) {
    FriendView::DefaultTab = indexTab;
    Goto(SceneConfig::FRIEND);
}

void SceneRoutes::GotoIngame() {
    _isLoadingScene = true;
    EngineUtils::RunDelay(
        _controller, [] { SceneLoader::LoadInstantly(SceneConfig::IN_GAME); }, INGAME_DELAY);
}

void SceneRoutes::ChangeLanguage(int32_t systemLanguage) {
    // Read before the language scene loads, as afterwards the current scene would no longer be the
    // one to go back to.
    _sceneBeforeChangeLanguage = SceneLoader::CurrentScene().value_or("");
    _controller.AppData().language = systemLanguage;
    // Any value other than VIETNAMESE selects English here, while the app data keeps the number as
    // given.
    LanguageManager::Instance().Setlanguage(systemLanguage == LanguageManager::VIETNAMESE
                                                ? LanguageManager::VIETNAMESE
                                                : LanguageManager::ENGLISH);
    _controller.SaveAppData();
    const auto& current = SceneLoader::CurrentScene();
    if (!current || *current != SceneConfig::LANGUAGE) {
        SceneLoader::LoadInstantly(SceneConfig::LANGUAGE);
    }
}

void SceneRoutes::GoBackSceneAfterChangeLanguage() {
    const auto& current = SceneLoader::CurrentScene();
    // An empty name means there was no scene to remember.
    if (_sceneBeforeChangeLanguage.empty() || (current && *current == _sceneBeforeChangeLanguage)) {
        return;
    }
    SceneLoader::LoadInstantly(_sceneBeforeChangeLanguage);
}

}  // namespace krvo
