/*
 * Sets its own object's visibility from the unlock check; once hidden, it must be activated from
 * elsewhere to check again.
 */
#include "ui/buttons/LevelLockObject.h"

#include "backend/LevelUnlockHelper.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

void LevelLockObject::OnActive() {
    BaseView::OnActive();
    Object().SetActive(!LevelUnlockHelper::CheckLevelUnlock(_variantId));
}

}  // namespace krvo
