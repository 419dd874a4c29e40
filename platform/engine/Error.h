// The exception the engine throws when it is used wrongly (a missing key, a bad argument).
// Any thread may throw or catch it.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
