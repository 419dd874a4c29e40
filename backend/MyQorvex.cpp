/*
 * Expands the event table into data, where the header expands it into classes, so both follow one
 * source. Each attribute becomes a name and kind, grouped under its event's key; the list is built
 * on the first call and then shared.
 */
#include "backend/MyQorvex.h"

namespace krvo {

const std::vector<MyQorvex::EventInfo>& MyQorvex::Events() {
#define KRVO_ATTR(name, kind) Attribute{#name, AttributeKind::kind},
#define KRVO_A_S(name) KRVO_ATTR(name, String)
#define KRVO_A_F(name) KRVO_ATTR(name, Float)
#define KRVO_A_L(name) KRVO_ATTR(name, Long)
#define KRVO_A_B(name) KRVO_ATTR(name, Bool)
#define KRVO_A_SL(name) KRVO_ATTR(name, StringList)
#define KRVO_A_O(name) KRVO_ATTR(name, Object)
#define KRVO_EVENT_INFO(key, attributes) EventInfo{#key, {attributes}},
    static const std::vector<EventInfo> events = {KRVO_QORVEX_EVENTS(
        KRVO_EVENT_INFO, KRVO_A_S, KRVO_A_F, KRVO_A_L, KRVO_A_B, KRVO_A_SL, KRVO_A_O)};
#undef KRVO_EVENT_INFO
#undef KRVO_A_S
#undef KRVO_A_F
#undef KRVO_A_L
#undef KRVO_A_B
#undef KRVO_A_SL
#undef KRVO_A_O
#undef KRVO_ATTR
    return events;
}

}  // namespace krvo
