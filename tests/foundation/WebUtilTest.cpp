/*
 * Sends real HTTP requests over loopback to a small server running on a thread of its own. Fetch
 * starts a request and then drains the main-thread queue until the callback has delivered its
 * result, so the calling thread must first be bound as the main thread, which the fixture does.
 * The tests cover plain success, the border between good and bad statuses, a refused connection
 * and a malformed address.
 */
#include "foundation/WebUtil.h"

#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"

namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

// Answers "/ok" with 200 and "/status/<n>" with status n, one request per connection, on a
// free loopback port.
class TinyHttpServer {
public:
    // Port 0 lets the system pick a free port, which Url reads back. The acceptor already listens
    // when the constructor returns, so a request sent before the thread reaches accept simply
    // waits.
    TinyHttpServer() : _acceptor(_io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
        _thread = std::thread([this] { Serve(); });
    }
    // Serve blocks in accept, so setting the flag is not enough: the throwaway connection wakes
    // it, and it then sees the flag and returns. The flag must come first, or the connection would
    // be taken for a request. The join has to finish before the members the thread uses are
    // destroyed.
    ~TinyHttpServer() {
        _stop = true;
        boost::system::error_code ignored;
        tcp::socket poke(_io);
        poke.connect(_acceptor.local_endpoint(), ignored);
        _thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_acceptor.local_endpoint().port()) + path;
    }

private:
    void Serve() {
        while (!_stop) {
            tcp::socket socket(_io);
            boost::system::error_code error;
            _acceptor.accept(socket, error);
            if (error || _stop) {
                return;
            }
            boost::beast::flat_buffer buffer;
            http::request<http::string_body> request;
            http::read(socket, buffer, request, error);
            // A client that hangs up or sends something unreadable costs only its own connection.
            if (error) {
                continue;
            }
            std::string target(request.target());
            http::response<http::string_body> response;
            response.version(11);
            if (target.rfind("/status/", 0) == 0) {
                // The prefix "/status/" is 8 characters long, so "/status/404" leaves "404".
                response.result(std::stoi(target.substr(8)));
                response.body() = "body of " + target.substr(8);
            } else {
                response.result(http::status::ok);
                response.body() = "hello text";
            }
            // Sets the content length from the body, so it must follow the body and precede the
            // write.
            response.prepare_payload();
            http::write(socket, response, error);
            socket.shutdown(tcp::socket::shutdown_both, error);
        }
    }

    asio::io_context _io;
    tcp::acceptor _acceptor;
    // Written by the test's thread and read by the server's, hence atomic.
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

struct Fetched {
    bool ok;
    std::string text;
};

// Gives nothing when no callback came within ten seconds, which keeps a lost answer apart from a
// failed one, where ok is false.
std::optional<Fetched> Fetch(const std::string& url) {
    std::optional<Fetched> fetched;
    krvo::WebUtil::GetText(url, [&](bool ok, const std::string& text) { fetched = {ok, text}; });
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fetched && std::chrono::steady_clock::now() < end) {
        // The callback runs in here, on this thread, so the result needs no lock.
        engine::MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return fetched;
}

class WebUtilTest : public ::testing::Test {
protected:
    void SetUp() override { engine::MainThread::BindToCurrentThread(); }
};

TEST_F(WebUtilTest, ATextArrivesWithTrue) {
    TinyHttpServer server;
    auto fetched = Fetch(server.Url("/ok"));
    ASSERT_TRUE(fetched);
    EXPECT_TRUE(fetched->ok);
    EXPECT_EQ(fetched->text, "hello text");
}

struct StatusCase {
    int status;
    bool ok;
};

class WebUtilStatusTest : public WebUtilTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(WebUtilStatusTest, AnHttpErrorIsFalseWithTheBodyAndALogLine) {
    TinyHttpServer server;
    engine::LogCapture log;
    auto fetched = Fetch(server.Url("/status/" + std::to_string(GetParam().status)));
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->ok, GetParam().ok);
    EXPECT_EQ(fetched->text, "body of " + std::to_string(GetParam().status));
    // The log line must appear for the failures and be missing for the successes; 399 and 400 sit
    // on either side of the border.
    EXPECT_EQ(log.Contains("WebUtil: HTTP " + std::to_string(GetParam().status)), !GetParam().ok);
}

INSTANTIATE_TEST_SUITE_P(Statuses, WebUtilStatusTest,
                         ::testing::Values(StatusCase{200, true}, StatusCase{201, true},
                                           StatusCase{399, true}, StatusCase{400, false},
                                           StatusCase{404, false}, StatusCase{500, false}),
                         [](const auto& info) { return std::to_string(info.param.status); });

TEST_F(WebUtilTest, ANetworkErrorIsFalseWithALogLine) {
    // A port that was free a moment ago: nothing listens there.
    uint16_t port = 0;
    {
        // The probe lives only in this block: leaving it closes the acceptor and gives the port up
        // before the request is made.
        asio::io_context io;
        tcp::acceptor probe(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
        port = probe.local_endpoint().port();
    }
    engine::LogCapture log;
    auto fetched = Fetch("http://127.0.0.1:" + std::to_string(port) + "/ok");
    ASSERT_TRUE(fetched);
    EXPECT_FALSE(fetched->ok);
    EXPECT_EQ(fetched->text, "");
    EXPECT_TRUE(log.Contains("WebUtil: "));
}

// The failure still has to come through the callback; an exception or silence would leave a caller
// waiting.
TEST_F(WebUtilTest, AnAddressThatIsNotAUrlIsFalseNotACrash) {
    auto fetched = Fetch("not a url");
    ASSERT_TRUE(fetched);
    EXPECT_FALSE(fetched->ok);
}

}  // namespace
