/*
 * Builds the TLS context for a client stream and sets the server name sent in its handshake.
 * MakeContext copies the trust settings once, so a later change to them affects only contexts made
 * afterwards.
 */
#include "platform/net/TlsClient.h"

#include <boost/asio/ip/address.hpp>
#include <stdexcept>

#include "platform/net/NetSettings.h"

namespace platform {

std::shared_ptr<boost::asio::ssl::context> TlsClient::MakeContext(bool verifyPeer) {
    namespace ssl = boost::asio::ssl;
    auto context = std::make_shared<ssl::context>(ssl::context::tls_client);
    context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                         ssl::context::no_sslv3 | ssl::context::no_tlsv1 |
                         ssl::context::no_tlsv1_1);
    if (!verifyPeer) {
        context->set_verify_mode(ssl::verify_none);
        // Returns before any trust settings are read, since verify_none does not act on the result
        // of a chain check.
        return context;
    }
    context->set_verify_mode(ssl::verify_peer);
    const NetSettings::Trust trust = NetSettings::CurrentTrust();
    // A missing system store or a bad extra certificate leaves less trusted, never more: the
    // handshake then fails with a verification error the caller reports.
    boost::system::error_code ignored;
    // With the system store off and no extra PEM, no authority is loaded and verification has
    // nothing to accept a chain by.
    if (trust.useSystemStore)
        context->set_default_verify_paths(ignored);
    if (!trust.extraPem.empty())
        context->add_certificate_authority(boost::asio::buffer(trust.extraPem), ignored);
    return context;
}

void TlsClient::SetServerName(SSL* ssl, const std::string& host) {
    boost::system::error_code notAddress;
    boost::asio::ip::make_address(host, notAddress);
    // No error means host parsed as an IPv4 or IPv6 literal, so the name is left out.
    if (!notAddress)
        return;
    if (SSL_set_tlsext_host_name(ssl, host.c_str()) != 1)
        throw std::runtime_error("cannot set the TLS server name: " + host);
}

}  // namespace platform
