// The plain-HTTP side of the web-service backend: reads requests on an accepted socket until one
// asks for the WebSocket upgrade (then the socket becomes a WebServiceConnection), and answers
// the others from the asset bundles and the RESTful service. Serve runs on the server's I/O
// thread; Handle on whichever thread serves. Owned by the server, which it must not outlive.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>  // asio 1.74 awaitable.hpp needs std::exchange

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "devserver/webservice/RestfulService.h"

namespace devserver {

class WebServiceServer;

class WebServiceHttp {
public:
    WebServiceHttp(std::filesystem::path dataDir, WebServiceStore& store,
                   RestfulService::PushFunction push);

    static boost::asio::awaitable<void> Serve(WebServiceServer& server,
                                              boost::asio::ip::tcp::socket socket);

    // The answer to one plain request; a failing handler answers 500, never throws.
    [[nodiscard]] HttpAnswer Handle(const std::string& method, const std::string& target,
                                    const std::string& token, const std::string& body);

private:
    std::filesystem::path _dataDir;
    RestfulService _restful;
};

}  // namespace devserver
