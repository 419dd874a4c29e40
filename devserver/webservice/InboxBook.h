// The players' inbox messages kept by the local backend: each addressed to one account, with
// its gift packages and its read and claimed flags. Staff add messages; the inbox handlers
// read them for their receiver only. Thread-safe through the store's database lock; results
// are copies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/webservice/Router.h"
#include "devserver/webservice/WebServiceStore.h"

namespace devserver {

class WebServiceServer;

class InboxBook {
public:
    explicit InboxBook(WebServiceStore& store);

    // Stores a new unread message and returns it as the client reads it.
    Json Add(std::string_view toId, std::string_view fromId, std::string_view title,
             std::string_view message, const Json& packages);
    // Add, then the new message pushed as "inbox_add_inbox_message" to the receiver's clients
    // when the receiver is online.
    static Json Deliver(WebServiceServer& server, std::string_view toId, std::string_view fromId,
                        std::string_view title, std::string_view message, const Json& packages);
    // The account's messages, newest first.
    [[nodiscard]] std::vector<Json> ForAccount(std::string_view accountId);
    // The message when it exists and is addressed to the account; none otherwise.
    [[nodiscard]] std::optional<Json> Find(std::string_view inboxId, std::string_view accountId);
    void SetRead(std::string_view inboxId, std::string_view accountId, bool isRead);
    // Marks the account's unclaimed message claimed and returns its packages; none when the
    // message is not the account's or was claimed before. Check and mark are one step.
    std::optional<Json> TakeClaim(std::string_view inboxId, std::string_view accountId);

private:
    WebServiceStore& _store;
};

}  // namespace devserver
