// A URL opener that only writes down what it was asked to open, for tests of what a button
// opens. Main thread only; the list is the test's.
#pragma once

#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"

namespace testsupport {

class RecordingUrlOpener final : public platform::IUrlOpener {
public:
    explicit RecordingUrlOpener(std::vector<std::string>& opened) : _opened(opened) {}
    bool Open(const std::string& url) override {
        _opened.push_back(url);
        return true;
    }

private:
    std::vector<std::string>& _opened;
};

}  // namespace testsupport
