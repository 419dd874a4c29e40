/*
 * Rebuilds the row on every valid SetData: the old copies are destroyed, then six new ones are
 * made from the source templates of the two hidden children.
 */
#include "minigames/LuckyTicketMatchingBox.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace krvo {

// Reads the refs that SetTemplates stores, so the templates must be set before this runs.
void LuckyTicketMatchingBox::OnCreate() {
    for (engine::SceneObject* base : {_baseEmpty.Get(), _baseFill.Get()}) {
        if (base != nullptr) {
            base->SetActive(false);
        }
    }
}

void LuckyTicketMatchingBox::SetData(int32_t winRank) {
    for (const engine::Ref<engine::SceneObject>& slot : _slots) {
        if (engine::SceneObject* object = slot.Get()) {
            engine::Destroy(*object);
        }
    }
    // Cleared before the rank check, so a bad rank leaves an empty row and not the previous one.
    _slots.clear();
    if (winRank < 0 || winRank > SLOT_COUNT) {
        engine::Log::Warning("LuckyTicketMatchingBox: no rank " + std::to_string(winRank));
        return;
    }
    for (int32_t i = 0; i < SLOT_COUNT; ++i) {
        // Rank 2 gives two empty slots and then four filled ones; rank 0 gives six filled, rank 6
        // six empty.
        const engine::SceneObject* base = i < winRank ? _baseEmpty.Get() : _baseFill.Get();
        if (base == nullptr || !base->SourceTemplate()) {
            engine::Log::Error("LuckyTicketMatchingBox: a slot template is missing");
            return;
        }
        engine::SceneObject& slot = engine::Instantiate(*base->SourceTemplate(), &Object(), true);
        _slots.emplace_back(&slot);
    }
}

}  // namespace krvo
