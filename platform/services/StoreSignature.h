// Ed25519 signatures of store receipts (OpenSSL): the local store signs with its private key,
// the backend checks with the public key only. Keys travel as PEM text, signatures as
// lower-case hex. Pure functions; any thread.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class StoreSignature {
public:
    struct KeyPair {
        std::string privatePem;
        std::string publicPem;
    };

    // A fresh pair. Throws std::runtime_error when OpenSSL fails.
    [[nodiscard]] static KeyPair Generate();
    // Throws std::runtime_error on a key that is not an Ed25519 private key.
    [[nodiscard]] static std::string Sign(std::string_view privatePem, std::string_view data);
    // False on a bad key, a malformed signature or a mismatch; never throws.
    [[nodiscard]] static bool Verify(std::string_view publicPem, std::string_view data,
                                     std::string_view signatureHex);
};

}  // namespace platform
