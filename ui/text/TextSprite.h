// Puts a text mesh into a sprite sorting layer at a given order, once at its start, so that the
// text draws among the sprites around it. Main thread only; the object owns it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ref.h"

namespace krvo {

class TextSprite : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> MeshRenderer;

    void SetSortingLayerNames(std::string name) { _sortingLayerNames = std::move(name); }
    void SetOrderLayer(int32_t order) { _orderLayer = order; }

protected:
    void OnFirstFrame() override;

private:
    std::string _sortingLayerNames;
    int32_t _orderLayer = 0;
};

}  // namespace krvo
