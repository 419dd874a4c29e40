// Process-wide network policy: whether plain (unencrypted) ws/http may leave the machine, and
// extra certificate authorities to trust besides the system's. Thread-safe.
#pragma once

#include <string>

#include "platform/net/Url.h"

namespace platform {

class NetSettings {
public:
    // Off by default: plain ws and http go only to loopback hosts.
    static void SetAllowPlainRemote(bool allow);
    [[nodiscard]] static bool AllowPlainRemote();

    // PEM text of certificate authorities trusted in addition to the system store; empty clears.
    static void SetExtraTrustedCertificates(std::string pem);
    // When off, only the extra certificates are trusted (tests that must refuse a server).
    static void SetUseSystemTrustStore(bool use);

    // Empty when the address may be used; otherwise the reason it is refused.
    [[nodiscard]] static std::string CheckAllowed(const Url& url);

    // The trust settings of this moment (TlsClient builds its contexts from them).
    struct Trust {
        std::string extraPem;
        bool useSystemStore = true;
    };
    [[nodiscard]] static Trust CurrentTrust();
};

}  // namespace platform
