// Element-wise comparison of two lists, either of which may be absent. Stateless; any thread.
#pragma once

#include <cstddef>
#include <vector>

namespace krvo {

class ArrayUtils {
public:
    ArrayUtils() = delete;

    // False when either list is absent or the lengths differ; otherwise true when every pair of
    // elements at the same index is equal (two absent elements, such as null pointers or empty
    // optionals, are equal).
    template <class T>
    [[nodiscard]] static bool Compare(const std::vector<T>* arrayA, const std::vector<T>* arrayB) {
        if (arrayA == nullptr || arrayB == nullptr || arrayA->size() != arrayB->size()) {
            return false;
        }
        for (size_t i = 0; i < arrayA->size(); ++i) {
            if (!((*arrayA)[i] == (*arrayB)[i])) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace krvo
