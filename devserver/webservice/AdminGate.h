// The one gate of the staff events: before each admin request it reads the signed-in account's
// staff right (the account record's isAdmin) from the store, never from the request or a copy
// kept earlier, and refuses a player with "not_allowed" before anything runs. Every request
// through it, allowed or refused, leaves one audit row (time, staff, event, target, outcome;
// never a password or other attribute). An allowed request that fails on a fault leaves
// nothing but its audit row. Only the server grants the right (SetStaff). Called on the server's
// I/O thread; SetStaff and AuditRows from any thread (the store's lock).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "devserver/webservice/Router.h"
#include "devserver/webservice/WebServiceStore.h"

namespace devserver {

class AdminGate {
public:
    static constexpr const char* NOT_ALLOWED = "not_allowed";
    static constexpr const char* OK = "ok";

    // The handler behind the gate, audited under the event's name.
    [[nodiscard]] static Router::Handler Wrap(std::string eventName, Router::Handler handler);

    // Grants or takes back the staff right of the account holding the user name; the account's
    // id, or none when no live account holds it.
    static std::optional<std::string> SetStaff(WebServiceStore& store, std::string_view userName,
                                               bool isStaff);

    // The audit rows, oldest first: {"when", "staffId", "event", "targetId", "outcome"}.
    [[nodiscard]] static Json AuditRows(WebServiceStore& store);
};

}  // namespace devserver
