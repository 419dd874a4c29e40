#include "screens/InboxService.h"

#include <algorithm>

#include "backend/MyQorvex.h"
#include "backend/QorvexHelper.h"
#include "backend/ReplyReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunScope.h"

namespace krvo {

InboxService& InboxService::Instance() {
    static engine::RunLocal<InboxService> instance;
    return instance.Get();
}

void InboxService::Send(QorvexRequest& request, SuccessHandler onSuccess,
                        InboxErrorCallback errorCallback) {
    std::string name = request.Class();
    request.Send([name, onSuccess = std::move(onSuccess),
                  errorCallback = std::move(errorCallback)](const QorvexResponse& response) {
        if (!QorvexHelper::IsOke(response)) {
            if (errorCallback) {
                errorCallback(response.error().value_or(QxData(Json::object())));
            }
            return;
        }
        try {
            onSuccess(response);
        } catch (const std::exception& e) {
            engine::Log::Error("[InboxService] cannot read the reply of " + name + ": " + e.what());
            if (errorCallback) {
                errorCallback(QxData(Json{{"code", INVALID_REPLY}}));
            }
        }
    });
}

void InboxService::GetInboxAll(std::function<void()> callback,
                               std::function<void(const QxData&)> errorCallback) {
    MyQorvex::LogEventRequest_inbox_get request;
    Send(
        request,
        [this, callback](const QorvexResponse& response) {
            // Read whole before anything changes, so a bad reply keeps the old list.
            auto inboxes = ReplyReader::Read<std::vector<Inbox>>(ScriptData(response), "inboxs");
            Inboxes.clear();
            for (Inbox& inbox : inboxes) {
                Inboxes.push_back(std::make_shared<Inbox>(std::move(inbox)));
            }
            if (callback) {
                callback();
            }
            OnLoadedInboxesHandler.Raise();
        },
        std::move(errorCallback));
}

void InboxService::SetRead(const std::string& inboxId, std::function<void()> callback,
                           InboxErrorCallback errorCallback) {
    InboxPtr inbox = FindInboxByInboxId(inboxId);
    if (!inbox || inbox->isRead) {
        if (callback) {
            callback();
        }
        return;
    }
    inbox->isRead = true;
    OnInboxReadUpdateHandler.Raise(inbox);
    MyQorvex::LogEventRequest_inbox_read request;
    request.set_inboxId(inboxId).set_isRead(true);
    Send(
        request,
        [callback](const QorvexResponse&) {
            if (callback) {
                callback();
            }
        },
        std::move(errorCallback));
}

void InboxService::Claim(const std::string& inboxId,
                         std::function<void(const std::vector<PackageData>&)> callback,
                         InboxErrorCallback errorCallback) {
    if (!FindInboxByInboxId(inboxId)) {
        engine::Log::Warning("[InboxService] claim of a message not in the list: " + inboxId);
        return;
    }
    MyQorvex::LogEventRequest_inbox_claim request;
    request.set_inboxId(inboxId);
    Send(
        request,
        [this, inboxId, callback](const QorvexResponse& response) {
            auto packages =
                ReplyReader::Read<std::vector<PackageData>>(ScriptData(response), "packages");
            // The list may have been reloaded meanwhile: the message is found again by id.
            InboxPtr inbox = FindInboxByInboxId(inboxId);
            if (inbox) {
                inbox->isClaim = true;
            }
            if (callback) {
                callback(packages);
            }
            if (inbox) {
                OnInboxClaimUpdateHandler.Raise(inbox);
            }
        },
        std::move(errorCallback));
}

int32_t InboxService::CountUnread() const {
    return static_cast<int32_t>(std::count_if(
        Inboxes.begin(), Inboxes.end(), [](const InboxPtr& inbox) { return !inbox->isRead; }));
}

InboxService::InboxPtr InboxService::FindInboxByInboxId(const std::string& inboxId) const {
    auto it = std::find_if(Inboxes.begin(), Inboxes.end(),
                           [&](const InboxPtr& inbox) { return inbox->id == inboxId; });
    return it != Inboxes.end() ? *it : nullptr;
}

void InboxService::OnQorvex_MessageHandler(const std::string& key, const QorvexMessage& message) {
    if (key != INBOX_ADD_INBOX_MESSAGE) {
        BaseServiceManager::OnQorvex_MessageHandler(key, message);
        return;
    }
    if (message.data.IsNothing() || !message.data.Node().is_object()) {
        engine::Log::Error(std::string("[InboxService] ") + key + " without data");
        return;
    }
    auto inbox = std::make_shared<Inbox>(QorvexHelper::ConvertTo<Inbox>(message.data));
    Inboxes.insert(Inboxes.begin(), inbox);
    OnReceiveNewInboxHandler.Raise(inbox);
}

}  // namespace krvo
