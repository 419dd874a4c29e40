/*
 * Holds the network policy in process-wide globals and checks addresses against it. The
 * plain-remote switch is a lone atomic, while the two trust values share a mutex so that
 * CurrentTrust copies a matching pair.
 */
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
    // With the switch off, ws to localhost passes, ws to another host gets the reason text, and
    // wss passes for any host.
    if (url.IsSecure() || AllowPlainRemote() || Url::IsLoopbackHost(url.host))
        return {};
    return "plain " + url.scheme + " is allowed only to the local machine: " + url.host;
}

NetSettings::Trust NetSettings::CurrentTrust() {
    std::lock_guard lock(g_mutex);
    return Trust{g_extraPem, g_useSystemStore};
}

}  // namespace platform
