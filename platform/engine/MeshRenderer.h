// The renderer of a mesh drawn among sprites (text meshes): which sorting layer it belongs to
// and its order inside that layer. Headless nothing is drawn; the values are what a renderer
// would sort by. Main thread only; the object owns it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace engine {

class MeshRenderer : public Component {
public:
    [[nodiscard]] const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }
    [[nodiscard]] int32_t SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int32_t order) { _sortingOrder = order; }

private:
    std::string _sortingLayerName = "Default";
    int32_t _sortingOrder = 0;
};

}  // namespace engine
