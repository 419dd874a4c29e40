// Hand-written clients for attacking the local backends: a loopback TCP socket that sends any
// bytes and reads with bounded waits, a realtime client speaking raw frames, and a WebSocket
// client that does the upgrade and then writes frames without ever reading.
#pragma once

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/realtime/ParamCodec.h"
#include "platform/realtime/RealtimeProtocol.h"

namespace rawclient {

class RawSocket {
public:
    // receiveBuffer > 0 shrinks the socket's receive buffer (a client that reads slowly).
    explicit RawSocket(uint16_t port, int receiveBuffer = 0) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (_fd < 0)
            return;
        // Set before connect, because TCP settles its window scaling during the handshake.
        if (receiveBuffer > 0)
            ::setsockopt(_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(_fd);
            // -1 makes Ok() report the failure and keeps the destructor from closing the same
            // descriptor number again.
            _fd = -1;
        }
    }
    ~RawSocket() {
        if (_fd >= 0)
            ::close(_fd);
    }
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    [[nodiscard]] bool Ok() const { return _fd >= 0; }

    bool Send(std::string_view bytes) {
        // send may accept only part of the data: of 10 bytes it may take 4, and the loop goes on
        // with the other 6. Empty input succeeds without a call. If the peer stops reading, the
        // call blocks once the buffers are full.
        while (!bytes.empty()) {
            // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise
            // SIGPIPE and end the test process.
            ssize_t sent = ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            bytes.remove_prefix(static_cast<size_t>(sent));
        }
        return true;
    }
    bool Send(const std::vector<uint8_t>& bytes) {
        return Send(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    // What arrives within the wait, appended to Pending(); false at the end of the stream.
    bool Receive(std::chrono::milliseconds wait) {
        pollfd p{_fd, POLLIN, 0};
        // A time-out and a failed poll both return true, so true means only that no end was seen;
        // callers keep a deadline of their own.
        if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0)
            return true;
        char buffer[65536];
        ssize_t got = ::recv(_fd, buffer, sizeof buffer, 0);
        // recv gives 0 after an orderly close and -1 on an error such as a reset; both count as
        // the end.
        if (got <= 0)
            return false;
        _pending.append(buffer, static_cast<size_t>(got));
        return true;
    }

    // Waits for the peer to close, reading and dropping whatever comes first.
    bool WaitClosed(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        auto end = std::chrono::steady_clock::now() + limit;
        for (auto now = std::chrono::steady_clock::now(); now < end;
             now = std::chrono::steady_clock::now()) {
            // Short waits let the limit be checked often. The added millisecond makes up for
            // duration_cast rounding down: 0.4 ms left becomes 1 ms, not a zero wait that would
            // spin.
            auto wait = std::min<std::chrono::milliseconds>(
                std::chrono::milliseconds(20),
                std::chrono::duration_cast<std::chrono::milliseconds>(end - now) +
                    std::chrono::milliseconds(1));
            if (!Receive(wait))
                return true;
            // Keeps a peer that sends a lot from growing the buffer; frames not yet taken are lost
            // too.
            _pending.clear();
        }
        return false;
    }

    std::string& Pending() { return _pending; }

private:
    int _fd = -1;
    std::string _pending;
};

// The realtime server's framing over a raw socket.
class RawRealtime {
public:
    explicit RawRealtime(uint16_t port) : _socket(port) {}

    bool Send(const platform::ParamObject& envelope, size_t maxBytes = 64 << 20) {
        return _socket.Send(platform::RealtimeProtocol::Frame(envelope, maxBytes));
    }
    bool SendBytes(std::string_view bytes) { return _socket.Send(bytes); }

    // The next message of the type, skipping others; none on close or after the wait.
    std::optional<platform::ParamObject> WaitFor(
        platform::MessageType type, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            // Takes the complete frames already buffered before reading more, since one read can
            // bring several. Skipped messages are gone for later calls; those behind the match
            // stay buffered.
            while (auto message = TakeFrame()) {
                if (platform::RealtimeProtocol::TypeOf(*message) == type)
                    return message;
            }
            if (!_socket.Receive(std::chrono::milliseconds(20)))
                return std::nullopt;
        }
        return std::nullopt;
    }

    // Logs in with a web-service session; true on LoginOk.
    bool Login(const std::string& accountId, const std::string& token) {
        using P = platform::RealtimeProtocol;
        platform::ParamObject login = P::Envelope(platform::MessageType::Login);
        login.PutUtfString(P::USER_NAME, accountId)
            .PutUtfString(P::PASSWORD, token)
            .PutUtfString(P::ZONE, "krvo");
        // A refusal is skipped like other messages, so once the login is sent, false comes when
        // the server closes or the ten seconds pass.
        return Send(login) && WaitFor(platform::MessageType::LoginOk).has_value();
    }

    // A ping answered: the server still serves this client.
    bool Answers() {
        using P = platform::RealtimeProtocol;
        platform::ParamObject ping = P::Envelope(platform::MessageType::Ping);
        ping.PutInt(P::PING_ID, ++_pings);
        return Send(ping) && WaitFor(platform::MessageType::Pong).has_value();
    }

    RawSocket& Socket() { return _socket; }

private:
    // Removes one whole frame from the front of the buffer and decodes it. An incomplete header or
    // body leaves the buffer untouched, to be tried again after the next read.
    std::optional<platform::ParamObject> TakeFrame() {
        std::string& pending = _socket.Pending();
        constexpr size_t header = platform::RealtimeProtocol::FRAME_HEADER_BYTES;
        if (pending.size() < header)
            return std::nullopt;
        std::array<uint8_t, header> head{};
        std::copy_n(pending.begin(), header, head.begin());
        const uint32_t length = platform::RealtimeProtocol::FrameLength(head);
        if (pending.size() < header + length)
            return std::nullopt;
        std::vector<uint8_t> body(pending.begin() + header, pending.begin() + header + length);
        // Erased before decoding, so a body that cannot be decoded is dropped and does not block
        // the frames behind it.
        pending.erase(0, header + length);
        platform::ParamDecodeResult decoded = platform::ParamCodec::Decode(body);
        return decoded ? std::optional<platform::ParamObject>(*decoded.object) : std::nullopt;
    }

    RawSocket _socket;
    int32_t _pings = 0;
};

// A WebSocket client that upgrades, then only writes (masked text frames).
class RawWebSocket {
public:
    explicit RawWebSocket(uint16_t port, int receiveBuffer = 0) : _socket(port, receiveBuffer) {
        _socket.Send(
            "GET /?appId=test HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
            "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
            "Sec-WebSocket-Version: 13\r\n\r\n");
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Stops at the blank line that ends the response headers, at a close, or after ten
        // seconds.
        while (_socket.Pending().find("\r\n\r\n") == std::string::npos &&
               std::chrono::steady_clock::now() < end) {
            if (!_socket.Receive(std::chrono::milliseconds(20)))
                break;
        }
        _upgraded = _socket.Pending().find(" 101 ") != std::string::npos;
        // Drops the response together with anything the server sent right behind it.
        _socket.Pending().clear();
    }

    [[nodiscard]] bool Upgraded() const { return _upgraded; }

    bool SendText(std::string_view text) {
        std::string frame;
        frame.push_back(static_cast<char>(0x81));
        // The length takes one of three forms, with 0x80 as the mask bit that client frames must
        // set. Up to 125 fits in the second byte itself; 300 is sent as 126 and then 0x01 0x2c;
        // 65536 and above as 127 and eight bytes, highest first.
        if (text.size() < 126) {
            frame.push_back(static_cast<char>(0x80 | text.size()));
        } else if (text.size() < 65536) {
            frame.push_back(static_cast<char>(0x80 | 126));
            frame.push_back(static_cast<char>(text.size() >> 8));
            frame.push_back(static_cast<char>(text.size() & 0xff));
        } else {
            frame.push_back(static_cast<char>(0x80 | 127));
            for (int shift = 56; shift >= 0; shift -= 8)
                frame.push_back(static_cast<char>((text.size() >> shift) & 0xff));
        }
        frame.append(4, '\0');  // a zero mask leaves the payload as it is
        frame.append(text);
        return _socket.Send(frame);
    }

    RawSocket& Socket() { return _socket; }

private:
    RawSocket _socket;
    bool _upgraded = false;
};

}  // namespace rawclient
