/*
 * Passes text and word list on to the platform filter and returns its result.
 */
#include "foundation/ChatHelper.h"

#include "platform/services/WordFilter.h"

namespace krvo {

std::string ChatHelper::Filter(std::string_view input, const std::vector<std::string>& badWords) {
    return platform::WordFilter::Mask(input, badWords);
}

}  // namespace krvo
