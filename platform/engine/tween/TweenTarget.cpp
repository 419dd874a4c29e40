/*
 * Ties a target's life to its id, resolved afresh at each check.
 */
#include "platform/engine/tween/TweenTarget.h"

namespace engine {

TweenTarget TweenTarget::Of(const void* key, ObjectId id) {
    return TweenTarget(key, [id] { return detail::ResolveId(id) != nullptr; });
}

}  // namespace engine
