/*
 * Steps the top-level tweens once a frame and frees the ended ones. Killing only marks a tween;
 * Collect erases marked tweens and empty slots before and after the walk in Update, while
 * _updating is zero. Callbacks run from a step may therefore create, kill or release tweens
 * without shifting the slots being walked. The kill calls share KillWhere, and the list of live
 * managers decides which one is current.
 */
#include "platform/engine/tween/TweenManager.h"

#include <algorithm>
#include <string>

#include "platform/engine/GuardedCall.h"

namespace engine {
namespace {

// Live managers, newest last; the newest is current. Kept as a list so that managers may end
// in any order without leaving a dangling current one.
std::vector<TweenManager*>& Live() {
    static std::vector<TweenManager*> live;
    return live;
}

}  // namespace

TweenManager::TweenManager() {
    Live().push_back(this);
}

TweenManager::~TweenManager() {
    for (auto& tween : _tweens) {
        if (tween) {
            tween->MarkKilled();
        }
    }
    _tweens.clear();
    // With A made before B, ending A first leaves B current, while ending B first makes A current
    // again.
    std::erase(Live(), this);
}

TweenManager* TweenManager::Current() {
    return Live().empty() ? nullptr : Live().back();
}

void TweenManager::Update(double deltaTime, double unscaledDeltaTime) {
    Collect();
    ++_updating;
    // The count is fixed here and slots are read by index, because a callback may append a tween
    // and make the vector reallocate.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* tween = _tweens[i].get();
        if (tween == nullptr || tween->IsKilled()) {
            continue;
        }
        // This comes before the step, so that a tween whose target has died does not reach its
        // setter from here.
        if (!tween->Target().IsAlive()) {
            tween->MarkKilled();
            continue;
        }
        const double dt = tween->IsUnscaledTime() ? unscaledDeltaTime : deltaTime;
        // A step that fails kills only its own tween, and the walk goes on with the next.
        if (!GuardedCall("Tween: a callback failed", [&] { tween->Step(dt); })) {
            tween->MarkKilled();
        }
        if (tween->IsComplete()) {
            tween->MarkKilled();
        }
    }
    --_updating;
    Collect();
}

template <class Match>
size_t TweenManager::KillWhere(Match match, bool complete) {
    // Completion callbacks may create or kill tweens: work on a list of serials.
    std::vector<uint64_t> serials;
    for (const auto& tween : _tweens) {
        if (tween && !tween->IsKilled() && match(*tween)) {
            serials.push_back(tween->Serial());
        }
    }
    size_t killed = 0;
    for (uint64_t serial : serials) {
        // An earlier completion callback may already have killed this one: if three match and the
        // first one's callback kills the second, the result is 2.
        if (Tween* tween = Tween::Find(serial)) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

size_t TweenManager::Kill(const void* targetKey, bool complete) {
    if (targetKey == nullptr) {
        return 0;
    }
    return KillWhere([targetKey](const Tween& t) { return t.Target().Key() == targetKey; },
                     complete);
}

size_t TweenManager::KillById(std::string_view id, bool complete) {
    if (id.empty()) {
        return 0;
    }
    return KillWhere([id](const Tween& t) { return t.Id() == id; }, complete);
}

size_t TweenManager::KillAll(bool complete) {
    return KillWhere([](const Tween&) { return true; }, complete);
}

bool TweenManager::IsTweening(const void* targetKey) const {
    return targetKey != nullptr &&
           std::any_of(_tweens.begin(), _tweens.end(), [targetKey](const auto& tween) {
               return tween && !tween->IsKilled() && tween->Target().Key() == targetKey;
           });
}

size_t TweenManager::PlayingCount() const {
    return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(),
                                             [](const auto& t) { return t && !t->IsKilled(); }));
}

std::unique_ptr<Tween> TweenManager::Release(Tween& tween) {
    auto it = std::find_if(_tweens.begin(), _tweens.end(),
                           [&tween](const auto& owned) { return owned.get() == &tween; });
    if (it == _tweens.end()) {
        return nullptr;
    }
    std::unique_ptr<Tween> owned = std::move(*it);
    // During a walk the emptied slot stays until Collect. Erasing slot 1 of 3 while it is being
    // stepped would move slot 2 down, so the walk would skip that tween and then read past the
    // end.
    if (_updating == 0) {
        _tweens.erase(it);
    }
    return owned;
}

void TweenManager::Collect() {
    if (_updating != 0) {
        return;
    }
    std::erase_if(_tweens, [](const auto& tween) { return !tween || tween->IsKilled(); });
}

}  // namespace engine
