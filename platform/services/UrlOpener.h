// Opens an address outside the app (the browser, or the app that handles the address).
// Main thread only.
//
// XdgUrlOpener hands http and https addresses to xdg-open as one argument, never through a
// shell; any other scheme (app links such as fb://) is refused with a log line, since no app
// here handles it.
#pragma once

#include <string>

namespace platform {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // False when the address was refused or could not be handed on.
    virtual bool Open(const std::string& url) = 0;
};

class XdgUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
};

}  // namespace platform
