/*
 * Both calls use the current Engine's queue; without an Engine, posting throws while counting
 * gives 0.
 */
#include "platform/engine/Input.h"

#include "platform/engine/Engine.h"

namespace engine {

void Input::Post(InputEvent event) {
    Engine::Require()._input.push_back(std::move(event));
}

size_t Input::PendingCount() {
    const Engine* e = Engine::Current();
    return e ? e->_input.size() : 0;
}

}  // namespace engine
