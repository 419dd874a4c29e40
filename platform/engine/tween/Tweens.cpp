#include "platform/engine/tween/Tweens.h"

#include "platform/engine/Error.h"

namespace engine {

TweenManager& Tweens::Manager() {
    TweenManager* manager = TweenManager::Current();
    if (manager == nullptr) {
        throw Error("Tweens: no tween manager is running (create the Engine first)");
    }
    return *manager;
}

Sequence& Tweens::CreateSequence() {
    TweenManager& manager = Manager();
    return manager.Create<Sequence>(manager);
}

size_t Tweens::Kill(const void* targetKey, bool complete) {
    return Manager().Kill(targetKey, complete);
}

size_t Tweens::KillById(std::string_view id, bool complete) {
    return Manager().KillById(id, complete);
}

size_t Tweens::KillAll(bool complete) {
    return Manager().KillAll(complete);
}

bool Tweens::IsTweening(const void* targetKey) {
    TweenManager* manager = TweenManager::Current();
    return manager != nullptr && manager->IsTweening(targetKey);
}

}  // namespace engine
