// Why the window could not open (no display, no font, no renderer): one line that names the
// way out. Thrown by the window's constructors; the app prints it and exits.
#pragma once

#include <stdexcept>

namespace platform {

class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
