// A login of the plain-HTTP service: the account id and its token. Plain value.
#pragma once

#include <string>

#include "backend/QorvexHelper.h"

namespace krvo {

struct AuthDetail {
    std::string accountId;
    std::string token;

    void Reset() { token.clear(); }
};

inline void from_json(const Json& j, AuthDetail& d) {
    QorvexHelper::ReadMember(j, "accountId", d.accountId);
    QorvexHelper::ReadMember(j, "token", d.token);
}

}  // namespace krvo
