// A loopback HTTP server for download tests: it answers the targets it was given (path and
// query) with 200 and their body, anything else with 404, one request per connection, on a free
// port and its own thread.
#pragma once

#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <map>
#include <string>
#include <thread>
#include <utility>

namespace testing_support {

class LoopbackFileServer {
public:
    explicit LoopbackFileServer(std::map<std::string, std::string> files)
        : _files(std::move(files)),
          _acceptor(_io, Endpoint(boost::asio::ip::make_address("127.0.0.1"), 0)) {
        // Started in the body, once every member is built. The acceptor is already listening on
        // the port the system picked for 0, so a client may connect as soon as the constructor
        // returns.
        _thread = std::thread([this] { Serve(); });
    }
    ~LoopbackFileServer() {
        // The flag must be set before the connection below. Serve blocks in accept, and the
        // connection wakes it to find the flag true; without that, join could wait forever.
        _stop = true;
        boost::system::error_code ignored;
        Socket poke(_io);
        poke.connect(_acceptor.local_endpoint(), ignored);
        _thread.join();
    }
    LoopbackFileServer(const LoopbackFileServer&) = delete;
    LoopbackFileServer& operator=(const LoopbackFileServer&) = delete;

    [[nodiscard]] std::string Url(const std::string& path = {}) const {
        return "http://127.0.0.1:" + std::to_string(_acceptor.local_endpoint().port()) + path;
    }
    // Counts answered requests, 404s included, but not connections whose request could not be
    // read.
    [[nodiscard]] int Served() const { return _served; }

private:
    using Socket = boost::asio::ip::tcp::socket;
    using Endpoint = boost::asio::ip::tcp::endpoint;

    void Serve() {
        namespace http = boost::beast::http;
        while (!_stop) {
            Socket socket(_io);
            boost::system::error_code error;
            _acceptor.accept(socket, error);
            if (error || _stop) {
                return;
            }
            boost::beast::flat_buffer buffer;
            http::request<http::string_body> request;
            http::read(socket, buffer, request, error);
            if (error) {
                continue;
            }
            http::response<http::string_body> response;
            response.version(11);
            // The whole target must match, so "/a?x=1" is not found under "/a".
            auto found = _files.find(std::string(request.target()));
            response.result(found == _files.end() ? http::status::not_found : http::status::ok);
            response.body() = found == _files.end() ? "" : found->second;
            // Sets the content length from the body, so it must come after the body is assigned.
            response.prepare_payload();
            http::write(socket, response, error);
            socket.shutdown(Socket::shutdown_both, error);
            ++_served;
        }
    }

    // The serving thread reads this without a lock, which holds only while nothing changes it
    // after construction.
    std::map<std::string, std::string> _files;
    boost::asio::io_context _io;
    boost::asio::ip::tcp::acceptor _acceptor;
    std::atomic<bool> _stop{false};
    std::atomic<int> _served{0};
    // Joined in the destructor before any member it uses is destroyed.
    std::thread _thread;
};

}  // namespace testing_support
