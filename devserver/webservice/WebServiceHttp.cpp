/*
 * Serves one accepted socket for its whole life. Plain requests are read, passed to Handle and
 * answered in turn while the client keeps the connection alive. An upgrade leaves that loop for
 * good: the stream moves into a WebServiceConnection and Serve waits for its end, so whoever waits
 * for Serve also covers WebSocket clients. Handle asks the asset bundles first and the RESTful
 * service only when they give no answer.
 */
#include "devserver/webservice/WebServiceHttp.h"

#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "devserver/webservice/AssetBundleHandlers.h"
#include "devserver/webservice/WebServiceConnection.h"
#include "devserver/webservice/WebServiceServer.h"
#include "platform/engine/Log.h"

namespace devserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

namespace {

// A longer body makes the read throw, which ends the connection without an answer.
constexpr size_t kMaxHttpBodyBytes = 64 * 1024;

}  // namespace

WebServiceHttp::WebServiceHttp(std::filesystem::path dataDir, WebServiceStore& store,
                               RestfulService::PushFunction push)
    : _dataDir(std::move(dataDir)), _restful(store, std::move(push)) {}

asio::awaitable<void> WebServiceHttp::Serve(WebServiceServer& server, tcp::socket socket) {
    beast::tcp_stream stream(std::move(socket));
    // Outside the loop because a read may already have taken in the start of the next request.
    beast::flat_buffer buffer;
    try {
        for (;;) {
            // A client that opens a socket and says nothing is not kept for ever.
            stream.expires_after(std::chrono::seconds(30));
            // A parser handles a single message, so each request needs a new one.
            http::request_parser<http::string_body> parser;
            parser.body_limit(kMaxHttpBodyBytes);
            co_await http::async_read(stream, buffer, parser, asio::use_awaitable);
            auto request = parser.release();
            if (websocket::is_upgrade(request)) {
                // The WebSocket stream has its own timeouts, set in Run, and the TCP stream's
                // timer must not run beside them.
                stream.expires_never();
                uint64_t id = ++server._nextConnectionId;
                auto connection =
                    std::make_shared<WebServiceConnection>(server, id, std::move(stream));
                // The stream has been moved from, so this path returns without reaching the
                // shutdown below.
                co_await WebServiceConnection::Run(connection, std::move(request));
                co_return;
            }
            HttpAnswer answer = server._http->Handle(std::string(request.method_string()),
                                                     std::string(request.target()),
                                                     std::string(request["token"]), request.body());
            http::response<http::string_body> res{static_cast<http::status>(answer.status),
                                                  request.version()};
            res.set(http::field::server, "krvo-devserver");
            res.set(http::field::content_type, "application/json");
            res.keep_alive(request.keep_alive());
            res.body() = std::move(answer.body);
            // Sets the content length from the body, so it must follow the assignment of the body.
            res.prepare_payload();
            co_await http::async_write(stream, res, asio::use_awaitable);
            if (!res.keep_alive())
                break;
        }
    } catch (const boost::system::system_error&) {
    }
    boost::system::error_code ignored;
    // Only the sending side is shut down, after the last answer has been written.
    stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
}

HttpAnswer WebServiceHttp::Handle(const std::string& method, const std::string& target,
                                  const std::string& token, const std::string& body) {
    try {
        if (auto bundle = AssetBundleHandlers::Handle(_dataDir, method, target))
            return *bundle;
        return _restful.Handle(method, target, token, body);
    } catch (const std::exception& e) {
        // The reason goes to the log only; the client gets a fixed text.
        engine::Log::Error(std::string("[Devserver] HTTP ") + target + " failed: " + e.what());
        return HttpAnswer{500, R"({"error":"server_error"})"};
    }
}

}  // namespace devserver
