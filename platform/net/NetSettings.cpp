#include "platform/net/NetSettings.h"

#include <atomic>
#include <mutex>

namespace platform {
namespace {

std::atomic<bool> g_allowPlainRemote{false};
std::mutex g_mutex;
std::string g_extraPem;
bool g_useSystemStore = true;

}  // namespace

void NetSettings::SetAllowPlainRemote(bool allow) {
    g_allowPlainRemote = allow;
}

bool NetSettings::AllowPlainRemote() {
    return g_allowPlainRemote;
}

void NetSettings::SetExtraTrustedCertificates(std::string pem) {
    std::lock_guard lock(g_mutex);
    g_extraPem = std::move(pem);
}

void NetSettings::SetUseSystemTrustStore(bool use) {
    std::lock_guard lock(g_mutex);
    g_useSystemStore = use;
}

std::string NetSettings::CheckAllowed(const Url& url) {
    if (url.IsSecure() || AllowPlainRemote() || Url::IsLoopbackHost(url.host))
        return {};
    return "plain " + url.scheme + " is allowed only to the local machine: " + url.host;
}

std::shared_ptr<boost::asio::ssl::context> NetSettings::MakeClientTlsContext() {
    namespace ssl = boost::asio::ssl;
    auto context = std::make_shared<ssl::context>(ssl::context::tls_client);
    context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                         ssl::context::no_sslv3 | ssl::context::no_tlsv1 |
                         ssl::context::no_tlsv1_1);
    context->set_verify_mode(ssl::verify_peer);
    std::string pem;
    bool useSystem = true;
    {
        std::lock_guard lock(g_mutex);
        pem = g_extraPem;
        useSystem = g_useSystemStore;
    }
    boost::system::error_code ec;
    if (useSystem)
        context->set_default_verify_paths(ec);
    if (!pem.empty()) {
        context->add_certificate_authority(boost::asio::buffer(pem), ec);
    }
    return context;
}

}  // namespace platform
