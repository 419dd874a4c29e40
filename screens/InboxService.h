// The player's inbox: the messages the backend addresses to the signed-in player (staff
// notices, messages from players, gifts to claim), loaded as a whole, marked read and claimed
// one at a time, and grown at the front by pushed messages. The records belong to the service
// and are shared with the views that show them, so a flag it changes shows everywhere. Single
// instance made on first use, kept for the whole run. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "backend/BaseServiceManager.h"
#include "backend/PackageData.h"
#include "backend/QxData.h"
#include "platform/engine/Event.h"
#include "platform/engine/RunScope.h"

namespace krvo {

class InboxService : public BaseServiceManager {
public:
    static constexpr const char* INBOX_ADD_INBOX_MESSAGE = "inbox_add_inbox_message";
    // The sender id of staff notices.
    static constexpr const char* ADMIN = "admin";

    struct Inbox {
        std::string id;
        std::string title;
        std::string message;
        std::string fromId;  // may be empty
        std::string toId;
        bool isRead = false;
        bool isClaim = false;
        std::vector<PackageData> packages;
        int64_t when = 0;  // milliseconds since the Unix epoch

        static constexpr auto Fields() {
            return std::tuple{
                RecordField("id", &Inbox::id),           RecordField("title", &Inbox::title),
                RecordField("message", &Inbox::message), RecordField("fromId", &Inbox::fromId),
                RecordField("toId", &Inbox::toId),       RecordField("isRead", &Inbox::isRead),
                RecordField("isClaim", &Inbox::isClaim), RecordField("packages", &Inbox::packages),
                RecordField("when", &Inbox::when)};
        }
    };
    using InboxPtr = std::shared_ptr<Inbox>;
    // Receives the reply's error object; its "code" member names the failure.
    using InboxErrorCallback = std::function<void(const QxData&)>;

    [[nodiscard]] static InboxService& Instance();

    // In the order the server sent them; pushed messages at the front.
    std::vector<InboxPtr> Inboxes;

    engine::Event<> OnLoadedInboxesHandler;
    engine::Event<const InboxPtr&> OnReceiveNewInboxHandler;
    engine::Event<const InboxPtr&> OnInboxReadUpdateHandler;
    engine::Event<const InboxPtr&> OnInboxClaimUpdateHandler;

    // "inbox_get": replaces Inboxes with the reply's list, then calls back and raises
    // OnLoadedInboxesHandler. On failure the list keeps its content. Both callbacks may be empty.
    void GetInboxAll(std::function<void()> callback,
                     std::function<void(const QxData&)> errorCallback);
    // Marks the message read at once and tells the backend; a message already read (or not in
    // the list) sends nothing and calls back at once. The local flag stays whatever the answer.
    void SetRead(const std::string& inboxId, std::function<void()> callback,
                 InboxErrorCallback errorCallback);
    // "inbox_claim": on success the message is marked claimed, the callback gets the packages
    // granted and OnInboxClaimUpdateHandler is raised; nothing changes before the answer. A
    // message not in the list sends nothing and calls nothing.
    void Claim(const std::string& inboxId,
               std::function<void(const std::vector<PackageData>&)> callback,
               InboxErrorCallback errorCallback);

    [[nodiscard]] int32_t CountUnread() const;
    [[nodiscard]] InboxPtr FindInboxByInboxId(const std::string& inboxId) const;

    void OnQorvex_MessageHandler(const std::string& key, const QorvexMessage& message) override;

private:
    friend class engine::RunLocal<InboxService>;
    InboxService() = default;

    // The service reply rule with the error object handed on whole.
    static void Send(QorvexRequest& request, SuccessHandler onSuccess,
                     InboxErrorCallback errorCallback);
};

}  // namespace krvo
