// A small Beast server on a free loopback port for the client tests: WebSocket echo with a few
// scripted behaviours, HTTP paths that answer a given status, echo or never answer, and TLS
// with the test certificate when asked. Runs on its own I/O thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/net/IoThread.h"

namespace nettest {

// WebSocket: every message is echoed with its own type, except these texts:
//   "close:<code>:<reason>"  the server closes cleanly with that code and reason
//   "drop"                   the server drops the TCP connection
//   "push:<n>"               the server sends n text frames "m0".."m<n-1>"
// Target "/silent" accepts TCP and never answers the upgrade.
// HTTP: "/status/<n>" answers status n with body "status <n>"; "/echo" answers 200 with
// "<method> <content-type> <token header> <body>"; "/hang" never answers.
class LoopbackServer {
public:
    explicit LoopbackServer(bool tls = false);
    ~LoopbackServer();

    [[nodiscard]] uint16_t Port() const { return _port; }
    [[nodiscard]] int Accepted() const { return _accepted; }

    class Impl;

private:
    platform::IoThread _io;
    std::shared_ptr<Impl> _impl;
    uint16_t _port = 0;
    std::atomic<int> _accepted{0};
};

}  // namespace nettest
