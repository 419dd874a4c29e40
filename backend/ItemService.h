// The item types of reward and shop lists. Constants only.
#pragma once

namespace krvo {

// Item types of reward and shop lists.
class ItemService {
public:
    static constexpr const char* CHIP_ITEM = "CHIP";
    static constexpr const char* GEM_ITEM = "GEM";
    static constexpr const char* LUCKY_TICKET_ITEM = "LUCKY_TICKET";
};

}  // namespace krvo
