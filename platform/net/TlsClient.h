// The one TLS client setup every socket of the app uses: a context that checks the peer's chain
// against the trust settings of NetSettings, and per stream the server name (SNI) and the
// host-name check. Any thread; the caller owns the returned context and must keep it alive as
// long as any stream made with it.
#pragma once

#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/ssl/stream_base.hpp>
#include <memory>
#include <string>

#include <openssl/ssl.h>

namespace platform {

class TlsClient {
public:
    // TLS 1.2 or later. Without verifyPeer any certificate is accepted: only local test set-ups
    // ask for that.
    [[nodiscard]] static std::shared_ptr<boost::asio::ssl::context> MakeContext(
        bool verifyPeer = true);

    // Names the server (names only: SNI never carries an address literal) and, when verifying,
    // checks the certificate against host during the handshake. Call before the handshake on a
    // stream whose context came from MakeContext. Throws std::runtime_error when the name cannot
    // be set (longer than TLS allows).
    template <class TlsStream>
    static void Prepare(TlsStream& stream, const std::string& host, bool verifyPeer = true) {
        SetServerName(stream.native_handle(), host);
        if (verifyPeer) {
            stream.set_verify_mode(boost::asio::ssl::verify_peer);
            stream.set_verify_callback(boost::asio::ssl::host_name_verification(host));
        } else {
            stream.set_verify_mode(boost::asio::ssl::verify_none);
        }
    }

private:
    static void SetServerName(SSL* ssl, const std::string& host);
};

}  // namespace platform
