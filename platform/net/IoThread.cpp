#include "platform/net/IoThread.h"

#include <openssl/crypto.h>
#include <openssl/ssl.h>

#include <exception>

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"

namespace platform {

IoThread::IoThread() : _work(boost::asio::make_work_guard(_context)) {
    _thread = std::thread([this] {
        for (;;) {
            try {
                _context.run();
                // TLS work on this thread leaves per-thread OpenSSL state behind; free it here.
                OPENSSL_thread_stop();
                return;
            } catch (const std::exception& e) {
                // A handler must never take the whole network layer down with it.
                engine::Log::Error(std::string("[Net] I/O handler failed: ") + e.what());
            }
        }
    });
}

IoThread::~IoThread() {
    Stop();
}

IoThread& IoThread::Shared() {
    // The main-thread inbox must outlive this thread, which may still post while the process
    // exits: posting once builds the inbox first, so it is destroyed after the thread stops.
    static const bool inboxReady = (engine::MainThread::Post([] {}), true);
    (void)inboxReady;
    // Likewise OpenSSL, whose exit-time clean-up must come after this thread has stopped.
    static const bool tlsReady = OPENSSL_init_ssl(0, nullptr) == 1;
    (void)tlsReady;
    static IoThread shared;
    return shared;
}

void IoThread::Stop() {
    _work.reset();
    _context.stop();
    if (_thread.joinable()) {
        if (IsIoThread()) {
            _thread.detach();
        } else {
            _thread.join();
        }
    }
}

}  // namespace platform
