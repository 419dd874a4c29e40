// The exception the app throws when one of its classes is used wrongly or refuses to work.
// Any thread may throw or catch it; asynchronous failures travel through callbacks instead.
#pragma once

#include <stdexcept>
#include <string>

namespace krvo {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace krvo
