// The generated event requests: one class per server event, LogEventRequest_<eventKey>, with
// "eventKey" as its third member and one set_<attribute> setter per attribute, all made from
// the one table in MyQorvexEvents.inc. Main thread only; requests are sent with Send().
#pragma once

#include <string>
#include <vector>

#include "backend/MyQorvexEvents.inc"
#include "backend/QorvexRequest.h"

namespace krvo {

class MyQorvex {
public:
    enum class AttributeKind { String, Float, Long, Bool, StringList, Object };
    struct Attribute {
        const char* name;
        AttributeKind kind;
    };
    struct EventInfo {
        const char* key;
        std::vector<Attribute> attributes;
    };

    // Every event of the table, in table order.
    static const std::vector<EventInfo>& Events();

#define KRVO_SET_S(name)                     \
    auto& set_##name(std::string v) {        \
        data.AddString(#name, std::move(v)); \
        return *this;                        \
    }
#define KRVO_SET_F(name)          \
    auto& set_##name(float v) {   \
        data.AddNumber(#name, v); \
        return *this;             \
    }
#define KRVO_SET_L(name)          \
    auto& set_##name(int64_t v) { \
        data.AddNumber(#name, v); \
        return *this;             \
    }
#define KRVO_SET_B(name)          \
    auto& set_##name(bool v) {    \
        data.AddBoolen(#name, v); \
        return *this;             \
    }
#define KRVO_SET_SL(name)                          \
    auto& set_##name(std::vector<std::string> v) { \
        data.AddStringList(#name, std::move(v));   \
        return *this;                              \
    }
#define KRVO_SET_O(name)                       \
    auto& set_##name(const QxDataRequest& v) { \
        data.AddQxDataRequest(#name, v);       \
        return *this;                          \
    }
#define KRVO_EVENT_CLASS(key, attributes)                             \
    class LogEventRequest_##key : public QorvexRequest {              \
    public:                                                           \
        LogEventRequest_##key() : QorvexRequest(".LogEventRequest") { \
            data.AddString("eventKey", #key);                         \
        }                                                             \
        attributes                                                    \
    };

    KRVO_QORVEX_EVENTS(KRVO_EVENT_CLASS, KRVO_SET_S, KRVO_SET_F, KRVO_SET_L, KRVO_SET_B,
                       KRVO_SET_SL, KRVO_SET_O)

#undef KRVO_EVENT_CLASS
#undef KRVO_SET_S
#undef KRVO_SET_F
#undef KRVO_SET_L
#undef KRVO_SET_B
#undef KRVO_SET_SL
#undef KRVO_SET_O
};

}  // namespace krvo
