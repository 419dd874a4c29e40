// Who a Facebook access token belongs to. The local stand-in of the Facebook graph service
// issues its own tokens (the local sign-in hands them out) and answers only for those, each for
// its lifetime; the local backend checks every token it is given here and never takes a client's
// word for a Facebook id. Thread-safe; results are copies.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct FacebookUser {
    std::string id;
    std::string name;
};

class IFacebookGraph {
public:
    virtual ~IFacebookGraph() = default;
    // The user of a valid token; none when the token is unknown, revoked or expired.
    [[nodiscard]] virtual std::optional<FacebookUser> Me(std::string_view accessToken) = 0;
};

class LocalFacebookGraph : public IFacebookGraph {
public:
    static constexpr int64_t DEFAULT_LIFETIME_MS = 60LL * 60 * 1000;

    // The one stand-in of the process.
    [[nodiscard]] static LocalFacebookGraph& Shared();

    // A fresh unguessable token for the user, valid for the lifetime from now
    // (engine::Clock).
    [[nodiscard]] std::string IssueToken(FacebookUser user,
                                         int64_t lifetimeMs = DEFAULT_LIFETIME_MS);
    void Revoke(std::string_view accessToken);
    [[nodiscard]] std::optional<FacebookUser> Me(std::string_view accessToken) override;

private:
    struct Grant {
        FacebookUser user;
        int64_t expiresAtMs;
    };
    std::mutex _mutex;
    std::map<std::string, Grant, std::less<>> _grants;
};

}  // namespace platform
