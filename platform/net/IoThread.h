// The one thread that runs network I/O: an Asio io_context driven by a dedicated std::thread.
// Clients post their work onto Context(); nothing here touches the scene or the main thread.
// Shared() is made on first use and lives until process exit; tests may own private instances.
#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <thread>

namespace platform {

class IoThread {
public:
    IoThread();
    ~IoThread();
    IoThread(const IoThread&) = delete;
    IoThread& operator=(const IoThread&) = delete;

    // The process-wide I/O thread used by the clients unless they are given another.
    static IoThread& Shared();

    [[nodiscard]] boost::asio::io_context& Context() { return _context; }
    [[nodiscard]] bool IsIoThread() const { return std::this_thread::get_id() == _thread.get_id(); }

    // Stops the loop and joins the thread; pending operations are abandoned. Idempotent.
    void Stop();

private:
    boost::asio::io_context _context{1};
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> _work;
    std::thread _thread;
};

}  // namespace platform
