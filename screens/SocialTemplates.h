// Registers the templates of the social screens: the inbox and inbox-detail popups with the
// inbox row, the world-chat popup around its chat view, the chat, friend and request rows, and
// the toasts. Laid out for the 1280x720 canvas. Main thread only; call once per engine run,
// before the first one opens.
#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace krvo {

void RegisterSocialTemplates();
// The scene "Chat": the chat view over the whole canvas with a home button.
void BuildChatScene(engine::SceneObject& root);
// The scene "Friend": tab 0 the friend list, tab 1 the requests, tab 2 the invite content.
void BuildFriendScene(engine::SceneObject& root);

}  // namespace krvo
