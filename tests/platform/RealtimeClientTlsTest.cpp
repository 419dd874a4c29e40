/*
 * Runs the realtime client against a small TLS server on the loopback address and checks both
 * outcomes of certificate verification. With verification off, pings and pongs travel through the
 * encrypted stream; with the setting left at its default, the same self-signed certificate makes
 * the connection fail. The server uses blocking calls on a thread of its own, while the test
 * thread keeps calling ProcessEvents until the awaited result shows up in variables that the
 * handlers fill.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <array>
#include <chrono>
#include <memory>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>

#include "platform/realtime/ParamCodec.h"
#include "platform/realtime/RealtimeClient.h"

namespace platform {
namespace {

namespace asio = boost::asio;

// A loopback TLS peer with a fresh self-signed certificate that answers pings: enough to
// carry the client's framing over TLS without the game server.
class TlsPingServer {
public:
    TlsPingServer() : _context(asio::ssl::context::tls_server), _acceptor(_io) {
        // The smart pointers free the key and the certificate when the constructor ends. That is
        // fine for the context, because the SSL_CTX_use calls take references of their own.
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"),
                                                                &EVP_PKEY_free);
        std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), &X509_free);
        // The version field counts from zero, so 2 means X.509 version 3.
        X509_set_version(cert.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
        // The offset is in seconds: the certificate is valid for one hour from now.
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
        X509_set_pubkey(cert.get(), key.get());
        X509_NAME* name = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, which together with signing by its own key makes
        // the certificate self-signed.
        X509_set_issuer_name(cert.get(), name);
        // Has to follow the setters above, since the signature covers the fields they fill.
        X509_sign(cert.get(), key.get(), EVP_sha256());
        SSL_CTX_use_certificate(_context.native_handle(), cert.get());
        SSL_CTX_use_PrivateKey(_context.native_handle(), key.get());

        // Port 0 lets the system choose a free port, so parallel runs do not collide; Port() reads
        // back the real number.
        const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
        _acceptor.open(endpoint.protocol());
        _acceptor.bind(endpoint);
        _acceptor.listen();
        // Started last, when the members that Serve uses are ready. The socket is already
        // listening, so a client may connect as soon as the constructor returns, even before the
        // thread reaches accept.
        _thread = std::thread([this] { Serve(); });
    }

    ~TlsPingServer() {
        boost::system::error_code ignored;
        _acceptor.close(ignored);
        // Waits for Serve to return. The tests declare the client after the server, so the client
        // is destroyed before this join begins.
        _thread.join();
    }

    [[nodiscard]] uint16_t Port() const { return _acceptor.local_endpoint().port(); }

private:
    // One connection, then done; every failure just ends it.
    void Serve() {
        // The asio calls below report through this code and do not throw; an exception leaving the
        // thread function would end the process.
        boost::system::error_code error;
        asio::ssl::stream<asio::ip::tcp::socket> stream(_io, _context);
        _acceptor.accept(stream.next_layer(), error);
        if (error) {
            return;
        }
        stream.handshake(asio::ssl::stream_base::server, error);
        while (!error) {
            std::array<uint8_t, 4> header{};
            asio::read(stream, asio::buffer(header), error);
            if (error) {
                return;
            }
            // The four header bytes give the length of the body, and asio::read returns only when
            // the whole buffer is filled or an error occurs.
            std::vector<uint8_t> body(RealtimeProtocol::FrameLength(header));
            asio::read(stream, asio::buffer(body), error);
            const ParamDecodeResult decoded = ParamCodec::Decode(body);
            // The order matters: decoded.object is dereferenced only after the read and the
            // decoding have succeeded. Any message other than a ping ends the connection.
            if (error || !decoded ||
                RealtimeProtocol::TypeOf(*decoded.object) != MessageType::Ping) {
                return;
            }
            ParamObject pong = RealtimeProtocol::Envelope(MessageType::Pong);
            // The pong carries the id of the ping it answers.
            pong.PutLong(RealtimeProtocol::PING_ID,
                         decoded.object->GetLong(RealtimeProtocol::PING_ID));
            asio::write(stream, asio::buffer(RealtimeProtocol::Frame(pong)), error);
        }
    }

    asio::io_context _io;
    asio::ssl::context _context;
    asio::ip::tcp::acceptor _acceptor;
    std::thread _thread;
};

// Gives the client up to ten seconds, testing the condition after each round of events. A result
// that never comes makes the caller's assertion fail and does not hang the test.
bool PumpUntil(RealtimeClient& client, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        client.ProcessEvents();
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(RealtimeClientTls, FramesTravelOverTls) {
    TlsPingServer server;
    RealtimeClient client;
    std::vector<bool> connections;
    int pongs = 0;
    client.ConnectionHandler.Add([&](bool ok, const std::string&) { connections.push_back(ok); });
    client.PingPongHandler.Add([&](int32_t) { ++pongs; });
    RealtimeSettings settings;
    settings.port = server.Port();
    settings.useTls = true;
    settings.verifyTls = false;  // a throw-away self-signed certificate
    client.SetLagMonitor(true, std::chrono::milliseconds(10));
    client.Connect(settings);
    // Waiting for two pongs shows that the stream keeps working after the first exchange.
    ASSERT_TRUE(PumpUntil(client, [&] { return pongs >= 2; }));
    // The list records each report, so a repeated success or a later failure would also break the
    // comparison.
    EXPECT_EQ(connections, std::vector<bool>{true});
}

TEST(RealtimeClientTls, AnUntrustedCertificateIsRefused) {
    TlsPingServer server;
    RealtimeClient client;
    std::vector<bool> connections;
    client.ConnectionHandler.Add([&](bool ok, const std::string&) { connections.push_back(ok); });
    RealtimeSettings settings;
    settings.port = server.Port();
    settings.useTls = true;
    // verifyTls is left at its default here, in contrast to the test above.
    client.Connect(settings);
    // Waits for either outcome, so a wrongly accepted certificate shows at once as true in the
    // comparison below and not as a timeout.
    ASSERT_TRUE(PumpUntil(client, [&] { return !connections.empty(); }));
    EXPECT_EQ(connections, std::vector<bool>{false});
}

}  // namespace
}  // namespace platform
