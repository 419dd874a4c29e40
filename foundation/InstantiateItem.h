// Marks the root of a template that InstantiateManager keeps a copy of, under NameItem.
// Set NameItem in the template's builder. Main thread only.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace krvo {

class InstantiateItem : public engine::Component {
public:
    std::string NameItem;
};

}  // namespace krvo
