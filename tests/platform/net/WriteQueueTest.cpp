#include "platform/net/WriteQueue.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/IoThread.h"

namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using platform::IoThread;
using platform::WriteQueue;

// A connected loopback pair: the queue writes to `out` on the I/O thread, the test reads `in`
// synchronously on its own thread.
struct SocketPair {
    explicit SocketPair(asio::io_context& context) : out(context), in(context) {
        tcp::acceptor acceptor(context, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
        out.connect(acceptor.local_endpoint());
        acceptor.accept(in);
    }
    tcp::socket out;
    tcp::socket in;
};

// Runs f on the I/O thread and waits for it.
template <class F>
void OnIo(IoThread& io, F f) {
    std::promise<void> done;
    asio::post(io.Context(), [&] {
        f();
        done.set_value();
    });
    done.get_future().get();
}

// Until the write in flight, if any, has completed on the I/O thread.
void WaitIdle(IoThread& io, const WriteQueue<std::string>& queue) {
    for (;;) {
        bool idle = false;
        OnIo(io, [&] { idle = !queue.Writing(); });
        if (idle)
            return;
        std::this_thread::yield();
    }
}

// The queue under test with a writer on a real socket that counts the writes in flight.
struct Sender {
    Sender(IoThread& io, tcp::socket& socket)
        : queue(
              io.Context(),
              [this, &socket](const std::string& message, WriteQueue<std::string>::Done done) {
                  maxInFlight = std::max(maxInFlight.load(), ++inFlight);
                  ++writes;
                  asio::async_write(socket, asio::buffer(message),
                                    [this, done](const boost::system::error_code& ec, size_t) {
                                        --inFlight;
                                        done(ec);
                                    });
              },
              [this](const boost::system::error_code&) { ++errors; }) {}

    WriteQueue<std::string> queue;
    std::atomic<int> inFlight{0};
    std::atomic<int> maxInFlight{0};
    std::atomic<int> writes{0};
    std::atomic<int> errors{0};
};

// thread, sequence number, payload length, then the payload: a torn or interleaved write shows
// as a bad header or payload on the reading side.
std::string Message(uint32_t thread, uint32_t seq) {
    const uint32_t length = (seq * 37) % 3000;
    std::string text(12 + length, static_cast<char>(seq % 251));
    const std::array<uint32_t, 3> header{thread, seq, length};
    std::memcpy(text.data(), header.data(), 12);
    return text;
}

TEST(WriteQueueTest, SendsFromManyThreadsLeaveInOrderWithOneWriteInFlight) {
    constexpr uint32_t kThreads = 4;
    constexpr uint32_t kPerThread = 400;
    IoThread io;
    SocketPair pair(io.Context());
    Sender sender(io, pair.out);
    // Held until Start: what is pushed before waits, and still leaves first.
    OnIo(io, [&] { sender.queue.Push(Message(kThreads, 0)); });
    EXPECT_EQ(sender.writes, 0);
    OnIo(io, [&] { sender.queue.Start(); });

    std::vector<std::thread> threads;
    for (uint32_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (uint32_t seq = 0; seq < kPerThread; ++seq)
                asio::post(io.Context(), [&, t, seq] { sender.queue.Push(Message(t, seq)); });
        });
    }

    std::vector<uint32_t> next(kThreads + 1, 0);
    for (uint32_t received = 0; received < kThreads * kPerThread + 1; ++received) {
        std::array<uint32_t, 3> header{};
        asio::read(pair.in, asio::buffer(header));
        ASSERT_LE(header[0], kThreads);
        ASSERT_EQ(header[1], next[header[0]]) << "from thread " << header[0];
        ASSERT_EQ(header[2], (header[1] * 37) % 3000);
        std::string payload(header[2], '\0');
        asio::read(pair.in, asio::buffer(payload));
        ASSERT_EQ(payload, std::string(header[2], static_cast<char>(header[1] % 251)));
        ++next[header[0]];
    }
    for (auto& thread : threads)
        thread.join();
    WaitIdle(io, sender.queue);
    EXPECT_EQ(next[kThreads], 1u);
    EXPECT_EQ(sender.maxInFlight, 1);
    EXPECT_EQ(sender.errors, 0);
    OnIo(io, [&] { EXPECT_EQ(sender.queue.QueuedBytes(), 0u); });
    io.Stop();
}

TEST(WriteQueueTest, AFailedWriteDropsTheRestReportsOnceAndTakesNoMore) {
    IoThread io;
    SocketPair pair(io.Context());
    Sender sender(io, pair.out);
    pair.out.close();  // every write now fails
    OnIo(io, [&] {
        for (int i = 0; i < 3; ++i)
            sender.queue.Push("frame " + std::to_string(i));
        sender.queue.Start();
    });
    WaitIdle(io, sender.queue);
    OnIo(io, [&] {
        EXPECT_EQ(sender.errors, 1);
        EXPECT_EQ(sender.queue.Size(), 0u);
        EXPECT_EQ(sender.queue.QueuedBytes(), 0u);
        sender.queue.Push("after the failure");
        EXPECT_EQ(sender.queue.Size(), 0u);
    });
    EXPECT_EQ(sender.writes, 1);
    io.Stop();
}

}  // namespace
