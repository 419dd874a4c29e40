/*
 * Hands out copies of a template-built object and takes them back for reuse. Init must come first,
 * as it supplies the holder and the object whose template is copied; after that Pull and Push move
 * copies out of and into a first-in, first-out list of weak handles.
 */
#include "ui/scroll/PoolHelper.h"

#include "platform/engine/Resources.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

void PoolHelper::Init(engine::Component& parent, engine::Component& baseItem) {
    if (!baseItem.Object().SourceTemplate()) {
        throw Error("PoolHelper.Init: '" + baseItem.Object().Name() +
                    "' was not built from a template, so it cannot be copied");
    }
    if (!_placePool) {
        engine::RectTransform& holder = engine::CreateUiObject("Pool", &parent.Object());
        holder.Object().SetActive(false);
        holder.SetLocalPosition({0, 0, 0});
        holder.SetLocalScale({1, 1, 1});
        _placePool = &holder.Object();
    }
    // A repeated Init keeps the holder and the waiting copies; only copies made from now on follow
    // the new template.
    _baseItem = &baseItem.Object();
}

engine::SceneObject& PoolHelper::Pull() {
    while (!_pools.empty()) {
        engine::Ref<engine::SceneObject> oldest = _pools.front();
        // Push appends, so the front has waited longest. With A, B and C parked and A destroyed,
        // this loop drops A and returns B.
        _pools.erase(_pools.begin());
        // A parked object destroyed from outside is skipped.
        if (engine::SceneObject* object = oldest.Get()) {
            return *object;
        }
    }
    engine::SceneObject* holder = _placePool.Get();
    const engine::SceneObject* base = _baseItem.Get();
    if (holder == nullptr || base == nullptr) {
        throw Error("PoolHelper.Pull: the pool has no holder or template (Init not called?)");
    }
    return engine::Instantiate(*base->SourceTemplate(), holder);
}

void PoolHelper::Push(engine::Component& item) {
    engine::SceneObject* holder = _placePool.Get();
    if (holder == nullptr) {
        throw Error("PoolHelper.Push: the pool has no holder (Init not called?)");
    }
    engine::SceneObject& object = item.Object();
    object.SetParent(holder, false);
    // Position and scale are reset for the next user; whatever else was changed on the copy stays
    // changed.
    object.GetTransform().SetLocalPosition({0, 0, 0});
    object.GetTransform().SetLocalScale({1, 1, 1});
    _pools.emplace_back(&object);
}

void PoolHelper::Clear() {
    for (const engine::Ref<engine::SceneObject>& waiting : _pools) {
        if (engine::SceneObject* object = waiting.Get()) {
            engine::Destroy(*object);
        }
    }
    _pools.clear();
}

}  // namespace krvo
