// Queues the requests of the web-service client, sends at most one per frame, keeps those in
// flight and matches each reply to its request by id, keeping a returned session token.
// One instance per engine run (Instance()). Main thread only; the lock guards the reply
// matching and the close handling as the client's contract asks, and never waits.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "backend/QorvexRequest.h"

namespace platform {
class WebSocketClient;
}

namespace krvo {

class QorvexRequestController {
public:
    static QorvexRequestController& Instance();

    // Sends a resume at once; queues others while a connection or a session exists; otherwise
    // answers {"error":{"code":"no_connection"}} before returning.
    void PushRequestAsync(std::shared_ptr<QorvexRequest> request);
    // The per-frame pump: one queued request out when the socket is open and the pace allows.
    void UpdateQueueRequest();
    // The pace of queued requests: a burst, then this many a second (real time), kept under
    // the backend's own limit so that a long queue is not refused.
    void SetPacing(double perSecond, double burst);
    // One text frame from the server. A frame that is refused (beyond QxData's limits) or
    // does not parse answers the request it names, if any, with the "invalid_reply" error.
    void PullResponse(std::string_view json);
    // Empties both lists without calling back.
    void Reset();
    // On a close: with a session, event requests in flight then queued go back to the queue;
    // everything else is dropped. Each dropped request is answered "no_connection" locally.
    void ProceedLogEventRequestWhenDisconnect();
    void ProceedRequestAfterDisconnect(const QorvexRequest& request);
    std::shared_ptr<QorvexRequest> findAndRemoveRequest(std::string_view requestId);
    // Answers the request that an unreadable frame names (found without parsing it).
    void AnswerUnreadable(std::string_view json);
    void Init(platform::WebSocketClient* ws) { _ws = ws; }
    // Forgets every request without answering: for the end of the process (and of a test),
    // when no callback may run any more.
    void DiscardAll();

    [[nodiscard]] size_t InFlightCount() const { return _requests.size(); }
    [[nodiscard]] size_t QueuedCount() const { return _queues.size(); }

private:
    void Send(QorvexRequest& request);
    // Takes one send from the pace's allowance; false when none is left yet.
    bool TakeSend();

    std::vector<std::shared_ptr<QorvexRequest>> _requests;
    std::deque<std::shared_ptr<QorvexRequest>> _queues;
    std::recursive_mutex _lock;
    platform::WebSocketClient* _ws = nullptr;
    double _perSecond = 40;
    double _burst = 80;
    double _allowance = 80;
    std::chrono::steady_clock::time_point _refilled = std::chrono::steady_clock::now();
};

}  // namespace krvo
