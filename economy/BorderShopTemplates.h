// The border store's templates, laid out for 1280x720: the store item, the popup
// "BorderDetailPopup" and the builder of the scene "BorderShop" under its full-screen root.
// Main thread only; call Register once per engine run, before the store opens.
#pragma once

#include "platform/engine/SceneObject.h"

namespace krvo {

class BorderShopTemplates {
public:
    static constexpr const char* STORE_ITEM = "Items/AvatarBorderStoreItem";

    static void Register();
    static void BuildBorderShopScene(engine::SceneObject& root);
};

}  // namespace krvo
