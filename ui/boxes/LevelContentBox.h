// The level title of a level ("[" + tier name + "]"), hidden when there is none.
// Main thread only.
#pragma once

#include <cstdint>

#include "ui/boxes/ContentBox.h"

namespace krvo {

class LevelContentBox : public ContentBox {
public:
    void SetLevel(int32_t level);
};

}  // namespace krvo
