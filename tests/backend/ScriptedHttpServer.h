// A loopback HTTP server for the loader tests: it answers every request with one scripted
// status and body, or accepts and never answers. Runs on its own I/O thread.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/net/IoThread.h"

namespace backendtest {

class ScriptedHttpServer {
public:
    // status 0: read the request and never answer.
    ScriptedHttpServer(int status, std::string body);
    ~ScriptedHttpServer();

    [[nodiscard]] uint16_t Port() const { return _port; }
    [[nodiscard]] int Accepted() const { return _accepted; }

    struct Impl;

private:
    platform::IoThread _io;
    std::shared_ptr<Impl> _impl;
    uint16_t _port = 0;
    std::atomic<int> _accepted{0};
};

}  // namespace backendtest
