// The baseline of the web-service round trips: a bare Beast WebSocket echo on loopback, a
// server thread that sends every text frame back and a synchronous client. Nothing of the app.
// One thread drives the client; the echo owns its server thread and joins it when destroyed.
#pragma once

#include <algorithm>
#include <array>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace bench {

class BeastEcho {
public:
    BeastEcho() : _acceptor(_serverIo, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
        _server = std::thread([this] { Serve(); });
        _client.next_layer().connect(_acceptor.local_endpoint());
        _client.next_layer().set_option(boost::asio::ip::tcp::no_delay(true));
        _client.handshake("127.0.0.1", "/");
        _client.text(true);
    }
    ~BeastEcho() {
        boost::beast::error_code ignored;
        _client.close(boost::beast::websocket::close_code::normal, ignored);
        _server.join();
    }
    BeastEcho(const BeastEcho&) = delete;
    BeastEcho& operator=(const BeastEcho&) = delete;

    // One frame out and its echo back.
    void RoundTrip(const std::string& frame) {
        _client.write(boost::asio::buffer(frame));
        _buffer.clear();
        _client.read(_buffer);
    }

    // Microseconds per round trip of that frame: the median of a few runs of count each.
    double MedianMicros(const std::string& frame, int count) {
        std::array<double, 5> runs{};
        for (double& run : runs) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < count; ++i) {
                RoundTrip(frame);
            }
            run =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count() /
                count;
        }
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2];
    }

private:
    void Serve() {
        boost::asio::ip::tcp::socket socket(_serverIo);
        _acceptor.accept(socket);
        socket.set_option(boost::asio::ip::tcp::no_delay(true));
        boost::beast::websocket::stream<boost::asio::ip::tcp::socket> ws(std::move(socket));
        ws.accept();
        boost::beast::flat_buffer buffer;
        boost::beast::error_code error;
        for (;;) {
            buffer.clear();
            ws.read(buffer, error);
            if (error) {
                return;
            }
            ws.text(ws.got_text());
            ws.write(buffer.data(), error);
            if (error) {
                return;
            }
        }
    }

    boost::asio::io_context _serverIo;
    boost::asio::ip::tcp::acceptor _acceptor;
    std::thread _server;
    boost::asio::io_context _clientIo;
    boost::beast::websocket::stream<boost::asio::ip::tcp::socket> _client{_clientIo};
    boost::beast::flat_buffer _buffer;
};

}  // namespace bench
