// Scene loading (placeholder until the scene loader lands).
#pragma once

#include <optional>
#include <string>

#include "platform/engine/Event.h"

namespace krvo {

class SceneLoader {
public:
    static constexpr const char* EMPTY_SCENE = "Empty";
    [[nodiscard]] static const std::optional<std::string>& CurrentScene() {
        static const std::optional<std::string> none;
        return none;
    }
    static void LoadInstantly(const std::string& /*name*/) {}
    static inline engine::Event<> BeginLoadSceneHandler, EndLoadSceneHandler;
    static inline engine::Event<float> ProcessLoadSceneHandler;
    static inline engine::Event<const std::string&> OnLoadSceneCompletedHandler;
};

}  // namespace krvo
