// Loads the icon templates of reward items ("Items/" + id) under a parent. Main thread only;
// the new object belongs to the parent.
#pragma once

#include <string>

#include "platform/engine/SceneObject.h"

namespace krvo {

class ItemStorage {
public:
    ItemStorage() = delete;

    // A fresh copy of the item's template under parent with its transform reset; null, with a
    // log line, for an unsafe id or one without a template.
    static engine::SceneObject* LoadItem(const std::string& id, engine::SceneObject* parent);
};

}  // namespace krvo
