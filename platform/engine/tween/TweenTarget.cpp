#include "platform/engine/tween/TweenTarget.h"

namespace engine {

TweenTarget TweenTarget::Of(const Tracked& target) {
    const ObjectId id = target.Id();
    return TweenTarget(&target, [id] { return detail::ResolveId(id) != nullptr; });
}

}  // namespace engine
