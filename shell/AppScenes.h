// The app's scenes: registers a builder for every scene the controller routes to, plus the
// blank scene, and their build order for the loads by index. "Config" builds the start-up view
// with its status line and loading bar; a scene whose screen is not built yet gets only a root
// view of its kind: a scene view (which ends the scene-change mark two frames after its start)
// or a plain view (which leaves the mark set). Main thread only; call once per engine run.
#pragma once

#include <span>

namespace krvo {

// What a scene's root object holds.
enum class SceneRootKind { Config, SceneView, View, Blank };

struct AppScene {
    const char* name;
    SceneRootKind kind;
};

// Every scene, in build order.
[[nodiscard]] std::span<const AppScene> AppSceneTable();

void RegisterAppScenes();

}  // namespace krvo
