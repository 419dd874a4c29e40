// How the realtime server checks a zone login: the password is a web-service session token,
// and the account behind it gives the user's name, chips and gems. The web-service backend
// implements it; the realtime server calls it on its own thread, so implementations must be
// safe to call from there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

struct VerifiedAccount {
    std::string id;
    std::string name;
    int64_t chips = 0;
    int64_t gems = 0;
};

class SessionVerifier {
public:
    virtual ~SessionVerifier() = default;
    // The account of a live session token, or nothing.
    [[nodiscard]] virtual std::optional<VerifiedAccount> Verify(std::string_view token) = 0;
};

}  // namespace devserver
