// A minimal object pool for copies of one template-built object: Pull reuses the oldest waiting
// copy or makes a new one; Push parks a copy under a hidden "Pool" holder. Parked and new copies
// sit under the holder (inactive in the hierarchy) until the caller moves them, so their enable
// hook runs again each time they come back into use. Owned by its user; main thread only. The
// holder and the copies belong to the user's object.
#pragma once

#include <vector>

#include "foundation/Error.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

class PoolHelper {
public:
    // Makes the holder under parent's object on the first call. Throws krvo::Error when
    // baseItem's object was not built from a template.
    void Init(engine::Component& parent, engine::Component& baseItem);
    // Throws krvo::Error before Init.
    engine::SceneObject& Pull();
    // The pulled object's T; null when it has none.
    template <class T>
    T* Pull() {
        return Pull().GetComponent<T>();
    }
    void Push(engine::Component& item);
    // Destroys every waiting object; objects in use are not touched.
    void Clear();

    [[nodiscard]] size_t WaitingCount() const { return _pools.size(); }
    [[nodiscard]] engine::SceneObject* Holder() const { return _placePool.Get(); }

private:
    engine::Ref<engine::SceneObject> _placePool;
    engine::Ref<engine::SceneObject> _baseItem;
    std::vector<engine::Ref<engine::SceneObject>> _pools;
};

}  // namespace krvo
