// Keeps one copy of each of a list of templates under a place, by item name, and hands out
// fresh copies of them. The last manager created is Instance(); its object is kept across
// scene loads. Set BaseInstantiateItems and InstantiatePlace before the creation hook (in the
// builder, or while the object is switched off). Main thread only; copies it hands out belong
// to the scene.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/InstantiateItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

class InstantiateManager : public engine::Component {
public:
    [[nodiscard]] static InstantiateManager* Instance() { return _instance.Get(); }

    // Templates whose root carries an InstantiateItem.
    std::vector<engine::Template> BaseInstantiateItems;
    // Where the held copies are placed; none: the scene root.
    engine::Ref<engine::SceneObject> InstantiatePlace;
    std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>> InstantiateItems;

    // A new copy, at the scene root, of the copy held under nameItem, and its T; null when
    // nothing is held under that name.
    template <class T>
    [[nodiscard]] T* GetObject(std::string_view nameItem);

protected:
    // A template without an InstantiateItem, or whose name is already held, is logged and its
    // copy destroyed: the first copy under a name stays.
    void OnCreate() override;

private:
    static inline engine::Ref<InstantiateManager> _instance;
};

template <class T>
T* InstantiateManager::GetObject(std::string_view nameItem) {
    const auto held = InstantiateItems.find(nameItem);
    if (held == InstantiateItems.end() || !held->second || !held->second->SourceTemplate()) {
        return nullptr;
    }
    return engine::Instantiate(*held->second->SourceTemplate()).GetComponent<T>();
}

}  // namespace krvo
