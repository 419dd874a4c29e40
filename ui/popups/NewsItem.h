// Placeholders of one news entry in a list and of the small news box; nothing fills them yet.
// Main thread only.
#pragma once

#include "platform/engine/Component.h"

namespace krvo {

class NewsItem : public engine::Component {};

class NewsMiniBox : public engine::Component {};

}  // namespace krvo
