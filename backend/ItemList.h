// A plain-HTTP answer that is a JSON array, read as a record: ServiceResponse puts a top-level
// array under "items". Plain value.
#pragma once

#include <tuple>
#include <vector>

#include "backend/QorvexRecord.h"

namespace krvo {

template <class T>
struct ItemList {
    std::vector<T> items;

    static constexpr auto Fields() { return std::tuple{RecordField("items", &ItemList::items)}; }
};

}  // namespace krvo
