// The write side of one connection: messages leave in the order they were pushed, with at most
// one asynchronous write in flight, so that no two writes ever interleave on the stream. The
// queue owns each message until its write has completed. Held until Start (the transport is
// ready); after a failed write it drops what is queued, reports the error once and takes no
// more messages (the stream cannot be trusted with another write).
// Bound to one io_context: every call runs on its thread (checked in debug builds). Owned by
// the connection whose stream the writer uses.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/system/error_code.hpp>
#include <cassert>
#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace platform {

template <class Message>
class WriteQueue {
public:
    using Done = std::function<void(const boost::system::error_code&)>;
    // Starts one asynchronous write of the message and calls done exactly once when it has
    // completed. It must keep the queue's owner alive until then (capture a shared pointer to
    // it in the write's handler): the message stays where it is until done.
    using Writer = std::function<void(const Message& message, Done done)>;
    using ErrorHandler = std::function<void(const boost::system::error_code&)>;

    WriteQueue(boost::asio::io_context& context, Writer writer, ErrorHandler onError = {})
        : _context(context), _writer(std::move(writer)), _onError(std::move(onError)) {}
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    // Lets queued messages leave, now and from then on.
    void Start() {
        CheckThread();
        _started = true;
        WriteNext();
    }

    void Push(Message message) {
        CheckThread();
        if (_failed)
            return;
        _bytes += message.size();
        _queue.push_back(std::move(message));
        WriteNext();
    }

    // Drops every message not yet on its way; a write in flight completes (its buffer stays).
    void Clear() {
        CheckThread();
        while (_queue.size() > (_writing ? 1u : 0u)) {
            _bytes -= _queue.back().size();
            _queue.pop_back();
        }
    }

    [[nodiscard]] bool Writing() const { return _writing; }
    // Bytes waiting or in flight: a peer that does not read shows here.
    [[nodiscard]] size_t QueuedBytes() const { return _bytes; }
    [[nodiscard]] size_t Size() const { return _queue.size(); }

private:
    void CheckThread() const {
        assert(_context.get_executor().running_in_this_thread() &&
               "WriteQueue used outside its io_context's thread");
    }

    void WriteNext() {
        if (_writing || !_started || _queue.empty())
            return;
        _writing = true;
        _writer(_queue.front(), [this](const boost::system::error_code& ec) { Written(ec); });
    }

    void Written(const boost::system::error_code& ec) {
        _writing = false;
        if (ec) {
            _failed = true;
            _queue.clear();
            _bytes = 0;
            if (_onError)
                _onError(ec);
            return;
        }
        _bytes -= _queue.front().size();
        _queue.pop_front();
        WriteNext();
    }

    boost::asio::io_context& _context;
    Writer _writer;
    ErrorHandler _onError;
    std::deque<Message> _queue;  // the front is in flight while _writing
    size_t _bytes = 0;
    bool _writing = false;
    bool _started = false;
    bool _failed = false;
};

}  // namespace platform
