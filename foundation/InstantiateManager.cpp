/*
 * On creation, instantiates each listed template and files the copy under its NameItem. GetObject
 * later looks up that name and instantiates the held copy's source template, not the held copy
 * itself.
 */
#include "foundation/InstantiateManager.h"

#include "platform/engine/Log.h"

namespace krvo {

void InstantiateManager::OnCreate() {
    _instance = this;
    Object().SetPersistent(true);
    for (const engine::Template& item : BaseInstantiateItems) {
        engine::SceneObject& copy = engine::Instantiate(item, InstantiatePlace.Get());
        // The name is read from the copy's component, so a template is instantiated before it can
        // be judged, and a rejected copy has to be destroyed.
        const InstantiateItem* named = copy.GetComponent<InstantiateItem>();
        if (!named) {
            engine::Log::Warning("InstantiateManager: '" + item.Path() +
                                 "' has no InstantiateItem; not kept");
            engine::Destroy(copy);
        } else if (InstantiateItems.contains(named->NameItem)) {
            engine::Log::Warning("InstantiateManager: a copy named '" + named->NameItem +
                                 "' is already kept; '" + item.Path() + "' is not");
            engine::Destroy(copy);
        } else {
            InstantiateItems.emplace(named->NameItem, engine::Ref<engine::SceneObject>(copy));
        }
    }
}

}  // namespace krvo
