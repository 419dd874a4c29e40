/*
 * Moves requests from the waiting queue to the in-flight list and on to their replies.
 * PushRequestAsync queues a request, UpdateQueueRequest sends it when the socket and the pace
 * allow, and PullResponse takes it out again by the id in the reply. A resume request skips the
 * queue and the pace. On a close, both lists are sorted into requests to keep and requests to
 * answer with a local error. Init has to supply the socket before anything can go out.
 */
#include "backend/QorvexRequestController.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "backend/Qorvex.h"
#include "foundation/Error.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GuardedCall.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunScope.h"
#include "platform/net/JsonScan.h"
#include "platform/net/WebSocketClient.h"

namespace krvo {
namespace {

const char* const RESUME_CLASS = ".ReconnectRequest";
const char* const EVENT_CLASS = ".LogEventRequest";

QxData NoConnectionReply() {
    return QxData(Json{{"error", {{"code", "no_connection"}}}});
}

QxData InvalidReply() {
    return QxData(Json{{"error", {{"code", "invalid_reply"}}}});
}

// Answers dropped requests after the lists are settled, so that a callback that sends again
// finds a consistent client.
void AnswerDropped(const std::vector<std::shared_ptr<QorvexRequest>>& dropped) {
    for (const auto& request : dropped) {
        if (request->Class() == RESUME_CLASS)
            continue;  // internal: nobody waits on it
        engine::GuardedCall("[Qorvex Error]", [&] {
            QorvexRequestController::Instance().ProceedRequestAfterDisconnect(*request);
        });
    }
}

}  // namespace

QorvexRequestController& QorvexRequestController::Instance() {
    static engine::RunLocal<QorvexRequestController> instance;
    return instance.Get();
}

// Without a socket nothing is written, yet a request already listed as in flight stays there until
// a reply, a close or a reset removes it.
void QorvexRequestController::Send(QorvexRequest& request) {
    std::string json = request.Data().JSON();
    Qorvex::ShowDebug(json);
    if (_ws)
        _ws->SendBinary(json);
}

void QorvexRequestController::PushRequestAsync(std::shared_ptr<QorvexRequest> request) {
    if (request->Class() == RESUME_CLASS) {
        _requests.push_back(request);
        Send(*request);
        return;
    }
    Qorvex* qorvex = Qorvex::Instance();
    // Either condition is enough: an open socket lets a login go out before any token exists, and
    // a token lets requests wait while the connection is down.
    bool open = _ws && _ws->State() == platform::SocketState::Open;
    bool session = qorvex && !qorvex->AccessToken().empty();
    if (open || session) {
        _queues.push_back(std::move(request));
        return;
    }
    ProceedRequestAfterDisconnect(*request);
}

void QorvexRequestController::SetPacing(double perSecond, double burst) {
    _perSecond = perSecond;
    _burst = burst;
    // Lowering the burst cuts the saved allowance at once; raising it adds nothing until time
    // refills it. A burst below 1 would hold the queue for good, since a send costs 1.
    _allowance = std::min(_allowance, burst);
}

bool QorvexRequestController::TakeSend() {
    auto now = engine::Clock::Monotonic();
    double seconds = std::chrono::duration<double>(now - _refilled).count();
    // The time is moved on even when no send results, because the fraction earned stays in the
    // allowance. At 40 a second and 60 frames a second a frame earns about 0.67: from zero, the
    // first frame refuses, the second reaches 1.33, sends and keeps 0.33.
    _refilled = now;
    _allowance = std::min(_burst, _allowance + seconds * _perSecond);
    if (_allowance < 1.0)
        return false;
    _allowance -= 1.0;
    return true;
}

void QorvexRequestController::UpdateQueueRequest() {
    // TakeSend comes last because it spends allowance; earlier, it would charge for frames that
    // have nothing to send or no open socket.
    if (!_ws || _ws->State() != platform::SocketState::Open || _queues.empty() || !TakeSend())
        return;
    auto request = _queues.front();
    _queues.pop_front();
    _requests.push_back(request);
    Send(*request);
}

void QorvexRequestController::ProceedRequestAfterDisconnect(const QorvexRequest& request) {
    request.ProceedResponse(NoConnectionReply());
}

std::shared_ptr<QorvexRequest> QorvexRequestController::findAndRemoveRequest(
    std::string_view requestId) {
    for (auto it = _requests.begin(); it != _requests.end(); ++it) {
        if ((*it)->RequestId() == requestId) {
            // The pointer is copied before erase, which invalidates the iterator and drops the
            // list's share of the request.
            auto found = *it;
            _requests.erase(it);
            return found;
        }
    }
    return nullptr;
}

void QorvexRequestController::PullResponse(std::string_view json) {
    Qorvex::ShowDebug(json);
    std::optional<QxData> parsed;
    try {
        parsed.emplace(QxData::Parse(json));
    } catch (const std::exception& e) {
        // Only a parsing failure leads to AnswerUnreadable. Errors thrown further down are just
        // logged.
        engine::Log::Error(std::string("[Qorvex Error]: ") + e.what());
        AnswerUnreadable(json);
        return;
    }
    try {
        const QxData& frame = *parsed;
        const Json& object = frame.Node();
        if (!object.is_object())
            throw Error("the frame is not a JSON object");
        auto cls = object.find("@class");
        if (cls == object.end())
            return;
        if (cls->is_string() && cls->get_ref<const std::string&>() == ".ScriptMessage") {
            if (!Qorvex::OnScriptMessageHandler.HasSubscribers())
                return;
            QorvexMessage message;
            message.messageKey = frame.GetString("messageKey").value_or("");
            // A push without "data" is still raised, with the default QxData; a "data" of another
            // kind, null included, throws and the message is not raised.
            auto data = object.find("data");
            if (data != object.end()) {
                if (!data->is_object())
                    throw Error("pushed \"data\" is not an object");
                message.data = frame.GetQxData("data");
            }
            Qorvex::OnScriptMessageHandler.Raise(message);
            return;
        }
        // Taken after the push branch, so subscribers to script messages run without the lock.
        std::lock_guard lock(_lock);
        auto id = object.find("requestId");
        if (id == object.end() || !id->is_string())
            return;
        // The request leaves the list before its callback runs, so a second reply with the same id
        // finds nothing and is ignored.
        auto request = findAndRemoveRequest(id->get_ref<const std::string&>());
        if (!request)
            return;
        // The token is stored before the callback, so a request sent from inside the callback
        // already counts as having a session.
        auto token = object.find("accessToken");
        if (token != object.end() && token->is_string()) {
            if (Qorvex* qorvex = Qorvex::Instance())
                qorvex->SetAccessToken(token->get<std::string>());
        }
        // The callback runs with the lock held; the mutex is recursive, so it can re-enter the
        // locking methods on this thread.
        request->ProceedResponse(frame);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Qorvex Error]: ") + e.what());
    }
}

void QorvexRequestController::AnswerUnreadable(std::string_view json) {
    std::optional<std::string> id = platform::JsonScan::TopLevelString(json, "requestId");
    if (!id)
        return;
    std::shared_ptr<QorvexRequest> request;
    {
        // The lock covers only the search and is released before the callback runs.
        std::lock_guard lock(_lock);
        request = findAndRemoveRequest(*id);
    }
    if (!request)
        return;
    engine::GuardedCall("[Qorvex Error]", [&] { request->ProceedResponse(InvalidReply()); });
}

void QorvexRequestController::Reset() {
    // The copies keep the requests alive once the lists are cleared and fix the answering order:
    // in flight first, then queued. Requests pushed by the callbacks land in the emptied lists and
    // stay.
    std::vector<std::shared_ptr<QorvexRequest>> dropped(_requests.begin(), _requests.end());
    dropped.insert(dropped.end(), _queues.begin(), _queues.end());
    _requests.clear();
    _queues.clear();
    AnswerDropped(dropped);
}

void QorvexRequestController::DiscardAll() {
    _requests.clear();
    _queues.clear();
}

void QorvexRequestController::ProceedLogEventRequestWhenDisconnect() {
    std::vector<std::shared_ptr<QorvexRequest>> dropped;
    {
        std::lock_guard lock(_lock);
        std::vector<std::shared_ptr<QorvexRequest>> gathered(_requests.begin(), _requests.end());
        gathered.insert(gathered.end(), _queues.begin(), _queues.end());
        _requests.clear();
        _queues.clear();
        Qorvex* qorvex = Qorvex::Instance();
        bool session = qorvex && !qorvex->AccessToken().empty();
        for (auto& request : gathered) {
            // With a session, events A in flight and C queued become the queue A, C, ids
            // unchanged, while other requests are answered as dropped. Without one, events are
            // dropped too.
            if (session && request->Class() == EVENT_CLASS) {
                _queues.push_back(std::move(request));
            } else {
                dropped.push_back(std::move(request));
            }
        }
    }
    AnswerDropped(dropped);
}

}  // namespace krvo
