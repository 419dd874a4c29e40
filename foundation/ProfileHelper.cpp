#include "foundation/ProfileHelper.h"

#include "foundation/StringUtils.h"

namespace krvo {

std::string ProfileHelper::CutName(std::string_view name) {
    return StringUtils::CutString(name, NAME_LENGTH);
}

}  // namespace krvo
