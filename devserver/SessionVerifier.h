// Looks up a web-service session token for the local realtime server: the account behind it,
// with name and balances taken from the backend's own records, never from the client.
// Implementations are thread-safe; the result is a copy owned by the caller.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

struct SessionAccount {
    std::string id, name;
    int64_t chips, gems;
};

class SessionVerifier {
public:
    virtual ~SessionVerifier() = default;
    virtual std::optional<SessionAccount> Verify(std::string_view token) = 0;
};

}  // namespace devserver
