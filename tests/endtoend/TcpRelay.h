// A TCP relay on a free local port that passes every connection through to a target port, on
// its own thread, so that a test can cut the connections it carries (both ends closed, as a
// broken network would) while the processes at either end run on. Cut() may be called from any
// thread; the rest from the test thread.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace endtoend {

// Listens on a loopback port the system picks and, once Start has launched the thread, runs one
// poll loop that accepts clients, opens a matching connection to the target for each and copies
// bytes both ways. Other threads never touch the sockets of a pair: they set an atomic flag and
// write to a pipe, which ends the wait so that the loop sees the flag. The port is bound in the
// constructor, so Port() can be handed out before Start. The destructor stops and joins the thread
// before it closes what is left.
class TcpRelay {
public:
    TcpRelay() {
        _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The zeroed address leaves the port at 0, which makes bind choose a free one; getsockname
        // below then reads back which it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (_listener < 0 || bind(_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(_listener, 16) != 0 ||
            getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
            pipe2(_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
            throw std::runtime_error("the relay cannot listen");
        }
        _port = ntohs(address.sin_port);
    }
    ~TcpRelay() {
        // Set before the wake, so the woken loop finds it. The join must come before the closes,
        // as the thread polls these descriptors and edits _pairs until it ends.
        _stop = true;
        Wake();
        // Not joinable when Start was never called.
        if (_thread.joinable()) {
            _thread.join();
        }
        for (const Pair& pair : _pairs) {
            close(pair.client);
            close(pair.server);
        }
        close(_listener);
        close(_wake[0]);
        close(_wake[1]);
    }
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    [[nodiscard]] uint16_t Port() const { return _port; }

    // Starts passing connections through to the target port.
    void Start(uint16_t target) {
        // Written before the thread exists, so it needs no atomic. Call Start once: assigning over
        // a running std::thread ends the process.
        _target = target;
        _thread = std::thread([this] { Run(); });
    }
    // Closes every connection carried so far; later ones pass as before.
    void CutAll() {
        // Only asks for the cut; the loop does it afterwards, so a caller that needs it done must
        // wait for CutCount to rise. Calls made before the loop looks merge into one cut.
        _cut = true;
        Wake();
    }
    [[nodiscard]] int Accepted() const { return _accepted.load(); }
    [[nodiscard]] int CutCount() const { return _cutCount.load(); }

private:
    struct Pair {
        int client;
        int server;
    };

    void Wake() const {
        // The value is not looked at. If the pipe is full the write fails without blocking, and
        // the bytes already in it wake the loop anyway.
        const char byte = 1;
        (void)!write(_wake[1], &byte, 1);
    }

    // Opens a new connection to the target on loopback, or returns -1 with nothing left open.
    int Connect() const {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(_target);
        if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            return fd;
        }
        if (fd >= 0) {
            close(fd);
        }
        return -1;
    }

    void Run() {
        while (!_stop) {
            // Reads and clears the flag in one step, so a request that arrives during the cut
            // stays set for the next round.
            if (_cut.exchange(false)) {
                for (const Pair& pair : _pairs) {
                    shutdown(pair.client, SHUT_RDWR);
                    close(pair.client);
                    close(pair.server);
                    ++_cutCount;
                }
                _pairs.clear();
            }
            // Rebuilt each round. Slot 0 is the pipe, slot 1 the listener, and pair i sits at 2 +
            // 2i (client) and 3 + 2i (server), which the loop below relies on.
            std::vector<pollfd> fds{{_wake[0], POLLIN, 0}, {_listener, POLLIN, 0}};
            for (const Pair& pair : _pairs) {
                fds.push_back({pair.client, POLLIN, 0});
                fds.push_back({pair.server, POLLIN, 0});
            }
            // A failed wait, such as one interrupted by a signal, leaves no results to use, so the
            // flags are checked again and the wait restarts.
            if (poll(fds.data(), fds.size(), -1) < 0) {
                continue;
            }
            if (fds[0].revents != 0) {
                char drain[64];
                // Empties the pipe until the non-blocking read fails; a byte left behind would
                // make each later poll return at once.
                while (read(_wake[0], drain, sizeof drain) > 0) {
                }
            }
            // The pairs polled; one accepted below waits for the next round.
            const size_t polled = _pairs.size();
            if (fds[1].revents != 0) {
                const int client = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
                // If the target refuses, the client is closed and not counted.
                const int server = client >= 0 ? Connect() : -1;
                if (server >= 0) {
                    _pairs.push_back({client, server});
                    ++_accepted;
                } else if (client >= 0) {
                    close(client);
                }
            }
            std::vector<size_t> closed;
            for (size_t i = 0; i < polled; ++i) {
                const pollfd& from_client = fds[2 + 2 * i];
                const pollfd& from_server = fds[3 + 2 * i];
                // Hang-ups and errors also set revents, and the read in Pass then reports them as
                // an end. After a failure from the client, the server side is not read.
                const bool ok =
                    (from_client.revents == 0 || Pass(_pairs[i].client, _pairs[i].server)) &&
                    (from_server.revents == 0 || Pass(_pairs[i].server, _pairs[i].client));
                if (!ok) {
                    closed.push_back(i);
                }
            }
            // Goes from the back so that the indexes still to come stay right: with 0 and 2
            // closed, erasing 0 first would move pair 2 to index 1.
            for (auto it = closed.rbegin(); it != closed.rend(); ++it) {
                close(_pairs[*it].client);
                close(_pairs[*it].server);
                _pairs.erase(_pairs.begin() + static_cast<std::ptrdiff_t>(*it));
            }
        }
    }

    // One read passed on whole; false when either end has closed.
    static bool Pass(int from, int to) {
        char buffer[16384];
        const ssize_t got = read(from, buffer, sizeof buffer);
        if (got <= 0) {
            return false;
        }
        for (ssize_t sent = 0; sent < got;) {
            // A write may take only part: of 10000 bytes read, 6000 may go first and the other
            // 4000 on the next turn.
            const ssize_t n = write(to, buffer + sent, static_cast<size_t>(got - sent));
            if (n <= 0) {
                return false;
            }
            sent += n;
        }
        return true;
    }

    int _listener = -1;
    int _wake[2] = {-1, -1};
    uint16_t _port = 0;
    uint16_t _target = 0;
    std::thread _thread;
    // Used by the relay thread alone while it runs, and by the destructor after the join, hence no
    // lock.
    std::vector<Pair> _pairs;
    std::atomic<bool> _stop{false};
    std::atomic<bool> _cut{false};
    std::atomic<int> _accepted{0};
    std::atomic<int> _cutCount{0};
};

}  // namespace endtoend
