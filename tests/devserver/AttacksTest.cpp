// Attacks on the local backends, one row each: hand-written clients against both servers
// started in-process with their limits scaled down, and what must hold afterwards (a bystander
// is still answered, memory and rows stay bounded, nothing is charged or granted).
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RawClients.h"
#include "WebServiceTestSupport.h"
#include "devserver/realtime/RealtimeServer.h"
#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/RoomBook.h"
#include "devserver/webservice/ServiceBooks.h"
#include "platform/engine/Log.h"

namespace {

using devserver::Json;
using platform::MessageType;
using platform::ParamArray;
using platform::ParamObject;
using P = platform::RealtimeProtocol;
using rawclient::RawRealtime;
using rawclient::RawSocket;
using rawclient::RawWebSocket;
using wstest::ErrorCode;
using wstest::Event;
using wstest::PumpUntil;
using wstest::Request;
using namespace std::chrono_literals;

// Reads the second field of statm, the resident pages of this process, and turns it into bytes
// with the page size. Both servers run inside the process, so their buffers are counted here. If
// the file cannot be read the result is 0.
size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Collected before either server exists, because both constructors take their options from here; a
// row can change a limit only at that point.
struct Limits {
    devserver::WebServiceOptions web;
    devserver::RealtimeServerSettings realtime;
};

class Attacks;

// One row of the table. The name becomes part of the gtest name, so it must be unique and hold
// letters, digits or underscores. An ASSERT that fails inside `run` leaves just that lambda;
// TearDown still follows.
struct Attack {
    const char* name;
    std::function<void(Limits&)> tune;  // may be empty
    std::function<void(Attacks&)> run;  // the attack and what must hold after it
};

class Attacks : public ::testing::TestWithParam<Attack> {
public:
    // A signed-in web connection with the id and access token from its login reply. The same pair
    // logs in to the realtime server.
    struct Signed {
        std::unique_ptr<wstest::Client> client;
        std::string id;
        std::string token;
    };

    // Order matters: the limits are settled first, then the web service starts, then the realtime
    // server that checks its logins with the web service's verifier, and last the bystander signs
    // in to both.
    void SetUp() override {
        engine::MainThread::BindToCurrentThread();
        // A fixed start time. Rows about ages and idle periods move it with AdvanceMs, and
        // TearDown hands the process back to the system clock.
        engine::Clock::Set(1'800'000'000'000);
        Limits limits;
        limits.web = testing_support::LocalBackendOptions(folder.Path() / "data");
        limits.web.maxConnections = 100;
        // The flood rows count on this number: 80 sockets and the bystander make 81 connections
        // from one address, so 21 have to go.
        limits.web.maxConnectionsPerAddress = 60;
        limits.web.maxQueuedBytes = 256 << 10;
        limits.web.maxHandledReplies = 50;
        limits.web.handledReplyAge = 60s;
        limits.web.loginFailuresPerAccount = 5;
        limits.web.loginFailuresPerAddress = 20;
        // High enough that rows about other limits are not refused for their rate. The row about
        // refusals lowers both values in its own `tune`.
        limits.web.requestsPerSecond = 10000;
        limits.web.requestBurst = 10000;
        // Port 0 lets the system pick a free port, which is why the rows ask the servers for
        // theirs.
        limits.realtime.port = 0;
        // Far shorter than the idle time-out below, so a connection closed within seconds was
        // closed for its unfinished frame and not for being idle.
        limits.realtime.frameTimeout = 300ms;
        limits.realtime.idleTimeout = 60s;
        limits.realtime.maxConnections = 100;
        limits.realtime.maxConnectionsPerAddress = 60;
        limits.realtime.maxRoomsPerUser = 3;
        limits.realtime.maxUserVariables = 64;
        limits.realtime.maxFindConditions = 8;
        // Runs after the values above so that a row's own limits win. The test is needed because
        // calling an empty std::function throws.
        if (GetParam().tune)
            GetParam().tune(limits);
        web = std::make_unique<devserver::WebServiceServer>(limits.web);
        web->Start();
        realtime = std::make_unique<devserver::RealtimeServer>(limits.realtime, web->Verifier());
        // If this fails gtest skips the test body but still calls TearDown.
        ASSERT_TRUE(realtime->Start());
        // Lets the web service ask whether a table exists as a realtime room. The lambda holds a
        // plain pointer, so it must be cleared before the realtime server goes away.
        web->SetTableDirectory(
            [rt = realtime.get()](const std::string& id) { return rt->HasRoom(id); });
        // The bystander connects before the row runs, so its connections are already in place when
        // a flood begins and take one slot on each server.
        bystander = SignIn("bystander-device");
        bystanderRealtime = std::make_unique<RawRealtime>(realtime->Port());
        ASSERT_TRUE(bystanderRealtime->Login(bystander.id, bystander.token));
    }

    // The reverse of SetUp: the lookup into the realtime server is dropped first, then that server
    // stops while the web service whose verifier it uses is still there.
    void TearDown() override {
        web->SetTableDirectory({});
        realtime->Stop();
        web->Stop();
        engine::Clock::UseSystem();
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
    // login the id and token are empty strings and the caller carries on with them.
    Signed SignIn(const std::string& device) {
        Signed s;
        s.client = std::make_unique<wstest::Client>(web->Port());
        Json login = s.client->DeviceLogin(device);
        EXPECT_EQ(ErrorCode(login), "") << login.dump();
        s.id = login.value("userId", std::string());
        s.token = login.value("accessToken", std::string());
        return s;
    }

    // The web client is destroyed on return; what stays is the realtime connection, logged in with
    // the token it obtained. Destroying the returned object is how a row makes the guest leave.
    std::unique_ptr<RawRealtime> RealtimeGuest(const std::string& device) {
        Signed s = SignIn(device);
        auto raw = std::make_unique<RawRealtime>(realtime->Port());
        EXPECT_TRUE(raw->Login(s.id, s.token));
        return raw;
    }

    // Both servers still answer someone who did nothing wrong.
    void ExpectBystanderServed() {
        Json reply = bystander.client->Call(Event("account_get"));
        EXPECT_EQ(ErrorCode(reply), "") << reply.dump();
        EXPECT_TRUE(bystanderRealtime->Answers());
    }

    // The id must belong to an existing account, because the lookup result is dereferenced
    // directly.
    int64_t Chips(const std::string& id) { return web->Store().AccountById(id)->chips; }
    int64_t Gems(const std::string& id) { return web->Store().AccountById(id)->gems; }
    // Writes the balances straight into the accounts table, past the service's own bookkeeping, so
    // a row can start from exact amounts. The database lock is held until the statement has run
    // and been destroyed.
    void SetBalances(const std::string& id, int64_t chips, int64_t gems) {
        auto& db = web->Store().Db();
        auto lock = db.Lock();
        devserver::Statement s(db, "UPDATE accounts SET chips = ?2, gems = ?3 WHERE id = ?1");
        s.Bind(1, id).Bind(2, chips).Bind(3, gems).Run();
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the web
    // service that keeps its data in it.
    testing_support::TempFolder folder;
    std::unique_ptr<devserver::WebServiceServer> web;
    std::unique_ptr<devserver::RealtimeServer> realtime;
    Signed bystander;
    std::unique_ptr<RawRealtime> bystanderRealtime;
};

// Builds one message with `count` variables named v0, v1 and so on. The names differ, so no entry
// can merely replace an earlier one.
ParamObject UserVariables(size_t count) {
    ParamArray variables;
    for (size_t i = 0; i < count; ++i)
        variables.AddParamObject(
            ParamObject().PutUtfString("n", "v" + std::to_string(i)).PutInt("v", 1));
    ParamObject message = P::Envelope(MessageType::SetUserVariables);
    message.PutParamArray(P::VARIABLES, std::move(variables));
    return message;
}

// With autoJoin false the creator stays outside the new room, which is then empty from the start.
ParamObject CreateRoom(const std::string& name, bool autoJoin) {
    platform::RoomSettings settings;
    settings.name = name;
    ParamObject message = P::Envelope(MessageType::CreateRoom);
    message.PutParamObject(P::SETTINGS, P::FromRoomSettings(settings))
        .PutBool(P::AUTO_JOIN, autoJoin);
    return message;
}

// Counts inside Execute, so the room list is read where the server lets it be read. `count` is
// captured by reference and returned right after, which relies on Execute coming back once the
// callback has run.
size_t RoomCount(devserver::RealtimeServer& server) {
    size_t count = 0;
    server.Execute([&](devserver::RealtimeServer& s) { count = s.Rooms("krvo").size(); });
    return count;
}

// How many of the sockets the server closes (waiting until at least 21 have, or a while).
size_t ClosedByTheServer(std::vector<std::unique_ptr<RawSocket>>& sockets) {
    // Remembers which sockets were already counted, so that a closed one is not counted again on
    // the next pass.
    std::vector<bool> closed(sockets.size(), false);
    size_t count = 0;
    auto end = std::chrono::steady_clock::now() + 10s;
    // The total is checked between passes, so the result can be above 21 when several sockets
    // close during one pass. After 10 seconds it returns whatever it has, and the caller's
    // EXPECT_GE fails.
    while (count < 21 && std::chrono::steady_clock::now() < end) {
        for (size_t i = 0; i < sockets.size(); ++i) {
            // The wait is short so that sockets that stay open hold up a pass over 80 of them by a
            // fraction of a second at most.
            if (!closed[i] && sockets[i]->WaitClosed(1ms)) {
                closed[i] = true;
                ++count;
            }
        }
    }
    return count;
}

// Lowers the descriptor limit for its life, so that the next accepts fail with EMFILE.
class DescriptorSqueeze {
public:
    // Counts the open descriptors and sets the limit `headroom` above that. The directory
    // iterator's own descriptor is in the count and is closed again after the loop: with 50 open
    // before, `open` is 51, a headroom of 12 gives a limit of 63, and 13 can still be opened.
    explicit DescriptorSqueeze(rlim_t headroom) {
        getrlimit(RLIMIT_NOFILE, &_saved);
        rlim_t open = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            (void)entry;
            ++open;
        }
        rlimit squeezed = _saved;
        // Lowers the soft limit and leaves the hard one alone, since a process without privileges
        // may raise its soft limit again only up to the hard one. The destructor depends on that.
        squeezed.rlim_cur = open + headroom;
        setrlimit(RLIMIT_NOFILE, &squeezed);
    }
    ~DescriptorSqueeze() { setrlimit(RLIMIT_NOFILE, &_saved); }
    // A copy would restore the saved limit when it died, ending the squeeze while the first object
    // still counts on it.
    DescriptorSqueeze(const DescriptorSqueeze&) = delete;
    DescriptorSqueeze& operator=(const DescriptorSqueeze&) = delete;

private:
    rlimit _saved{};
};

// Connects until the process runs out of descriptors: the server's accepts then fail; once the
// descriptors are back, the server accepts again, having logged the outage once.
void OutOfDescriptors(uint16_t port, const std::string& logged,
                      const std::function<void()> expectServed) {
    engine::LogCapture log;
    {
        // Declared before the squeeze, so on leaving the block the limit is restored first and the
        // sockets close after it. That holds as well when an ASSERT returns early.
        std::vector<std::unique_ptr<RawSocket>> sockets;
        DescriptorSqueeze squeeze(12);
        // Every accepted connection costs this process two descriptors, the client's end and the
        // server's, so a headroom of 12 is used up long before 40 connections.
        for (int i = 0; i < 40; ++i) {
            auto socket = std::make_unique<RawSocket>(port);
            if (!socket->Ok())
                break;
            sockets.push_back(std::move(socket));
        }
        // The last descriptor freed goes to one more connection, which the server then cannot
        // accept.
        ASSERT_FALSE(sockets.empty());
        sockets.pop_back();
        sockets.push_back(std::make_unique<RawSocket>(port));
        ASSERT_TRUE(PumpUntil([&] { return log.Contains(logged); }));
        // Retrying at once wrote millions of lines; backing off writes this one.
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(log.Count(logged), 1U);
    }
    // Runs outside the block above, with the old limit back and the sockets closed, so the server
    // has descriptors to accept with again.
    expectServed();
}

// Each row gets a fixture of its own, with fresh servers and a fresh folder, so rows can neither
// see each other's accounts nor depend on their order. The vector is defined above the
// instantiation that reads it, in the same file.
const std::vector<Attack> kAttacks = {
    {"RealtimeTooManyUserVariables",
     {},
     [](Attacks& f) {
         auto guest = f.RealtimeGuest("guest");
         // 35,000 variables in one frame under the frame limit: refused as a whole, in linear
         // time.
         const ParamObject many = UserVariables(35'000);
         // Framed with a 64 MiB allowance just to measure it. The frame must stay under the normal
         // maximum, otherwise the server could refuse it for its size and the limit of 64
         // variables would go untested.
         ASSERT_LT(P::Frame(many, 64 << 20).size(), P::DEFAULT_MAX_MESSAGE_BYTES);
         ASSERT_TRUE(guest->Send(many));
         EXPECT_TRUE(guest->Socket().WaitClosed());
         f.ExpectBystanderServed();
     }},
    {"RealtimeFindRoomsWithManyConditions",
     {},
     [](Attacks& f) {
         auto guest = f.RealtimeGuest("guest");
         ParamArray conditions;
         // 10,000 conditions against the limit of 8 set in SetUp. Each has its own name and value.
         for (int i = 0; i < 10'000; ++i)
             conditions.AddParamObject(ParamObject()
                                           .PutByte("l", 0)
                                           .PutUtfString("n", "v" + std::to_string(i))
                                           .PutByte("o", 0)
                                           .PutInt("v", i));
         ParamObject find = P::Envelope(MessageType::FindRooms);
         find.PutParamArray(P::EXPRESSION, std::move(conditions))
             .PutUtfString(P::GROUP_ID, "")
             .PutInt(P::LIMIT, 100);
         ASSERT_TRUE(guest->Send(find));
         EXPECT_TRUE(guest->Socket().WaitClosed());
         f.ExpectBystanderServed();
     }},
    {"RealtimeFrameThatNeverArrivesWhole",
     {},
     [](Attacks& f) {
         // This client never logs in, so the time-out has to cover connections without a user too.
         // The byte strings below are built with an explicit length because the header starts with
         // zero bytes, where a plain C string would end.
         RawRealtime slow(f.realtime->Port());
         // A header for 100 bytes and 10 of them; the idle time-out (60 s) is far off.
         ASSERT_TRUE(slow.SendBytes(std::string("\0\0\0\x64", 4) + std::string(10, 'x')));
         // Ten seconds lie well above the frame time-out of 300 ms and well below the idle
         // time-out of 60 s, so a close in this window comes from the unfinished frame.
         EXPECT_TRUE(slow.Socket().WaitClosed(10s));
         f.ExpectBystanderServed();
     }},
    {"RealtimeHeadersThatReserveMegabytes",
     {},
     [](Attacks& f) {
         // Taken before the senders connect, so that the difference below includes whatever their
         // connections cost.
         const size_t before = ResidentBytes();
         std::vector<std::unique_ptr<RawRealtime>> senders;
         // Forty senders and the bystander make 41 connections, under the 60 allowed per address,
         // so none is turned away for being one too many.
         for (int i = 0; i < 40; ++i) {
             senders.push_back(std::make_unique<RawRealtime>(f.realtime->Port()));
             // 1 MiB announced, 100 bytes sent.
             ASSERT_TRUE(
                 senders.back()->SendBytes(std::string("\0\x10\0\0", 4) + std::string(100, 'x')));
         }
         f.ExpectBystanderServed();
         // Reserved at once, 40 MiB; grown as bytes arrive, a few chunks.
         EXPECT_LT(ResidentBytes(), before + (16 << 20));
         // The announced bytes never come, so the frame time-out ends these connections as well.
         for (auto& sender : senders)
             EXPECT_TRUE(sender->Socket().WaitClosed());
     }},
    {"RealtimeRoomsCreatedWithoutJoining",
     {},
     [](Attacks& f) {
         {
             // The guest lives in this inner block, so its connection ends at the closing brace
             // and the clean-up below can be observed.
             auto guest = f.RealtimeGuest("guest");
             // Exactly maxRoomsPerUser. Waiting for RoomAdd after each request makes sure the
             // three exist before the fourth is tried.
             for (int i = 0; i < 3; ++i) {
                 ASSERT_TRUE(guest->Send(CreateRoom("room-" + std::to_string(i), false)));
                 ASSERT_TRUE(guest->WaitFor(MessageType::RoomAdd));
             }
             ASSERT_TRUE(guest->Send(CreateRoom("one-too-many", false)));
             auto refused = guest->WaitFor(MessageType::RoomCreateError);
             ASSERT_TRUE(refused);
             EXPECT_EQ(refused->GetShort(P::ERROR_CODE),
                       static_cast<int16_t>(platform::RealtimeErrorCode::TooManyRooms));
             EXPECT_EQ(RoomCount(*f.realtime), 3U);
         }
         // Its creator gone, nobody is left to empty them.
         EXPECT_TRUE(PumpUntil([&] { return RoomCount(*f.realtime) == 0; }));
         f.ExpectBystanderServed();
     }},
    {"RealtimeUserVariablesPastTheirBytes",
     [](Limits& l) { l.realtime.maxUserVariableBytes = 16 << 10; },
     [](Attacks& f) {
         // The limit is 16,384 bytes for this row. One value of 10,000 fits, two make 20,000, and
         // the differing names big0 and big1 make the second add to the first instead of replacing
         // it.
         auto guest = f.RealtimeGuest("guest");
         // Each frame small enough; together more than the user may keep.
         for (int i = 0; i < 2; ++i) {
             ParamArray one;
             one.AddParamObject(ParamObject()
                                    .PutUtfString("n", "big" + std::to_string(i))
                                    .PutUtfString("v", std::string(10'000, 'x')));
             ParamObject message = P::Envelope(MessageType::SetUserVariables);
             message.PutParamArray(P::VARIABLES, std::move(one));
             ASSERT_TRUE(guest->Send(message));
         }
         // The update shows that the first variable was accepted, so the close that follows
         // belongs to the second.
         ASSERT_TRUE(guest->WaitFor(MessageType::UserVariablesUpdate));
         EXPECT_TRUE(guest->Socket().WaitClosed());
         f.ExpectBystanderServed();
     }},
    {"RealtimeRoomWithHugeSettings", [](Limits& l) { l.realtime.maxRoomSettingsBytes = 16 << 10; },
     [](Attacks& f) {
         auto guest = f.RealtimeGuest("guest");
         platform::RoomSettings settings;
         settings.name = "heavy";
         // 30,000 characters against the 16,384 bytes this row allows. Unlike the oversized
         // variable messages, this is answered with an error code and leaves no room behind.
         settings.variables = {{"payload", platform::ParamValue(std::string(30'000, 'x'))}};
         ParamObject message = P::Envelope(MessageType::CreateRoom);
         message.PutParamObject(P::SETTINGS, P::FromRoomSettings(settings))
             .PutBool(P::AUTO_JOIN, true);
         ASSERT_TRUE(guest->Send(message));
         auto refused = guest->WaitFor(MessageType::RoomCreateError);
         ASSERT_TRUE(refused);
         EXPECT_EQ(refused->GetShort(P::ERROR_CODE),
                   static_cast<int16_t>(platform::RealtimeErrorCode::BadRoomSettings));
         EXPECT_EQ(RoomCount(*f.realtime), 0U);
         f.ExpectBystanderServed();
     }},
    {"RealtimeHugeCommandName",
     {},
     [](Attacks& f) {
         // Opened before the guest connects so that everything logged about it is captured. The
         // loop at the end requires short entries, which a 30,000-character command name copied
         // into the log would break.
         engine::LogCapture log;
         auto guest = f.RealtimeGuest("guest");
         ParamObject request = P::Envelope(MessageType::Extension);
         request.PutUtfString(P::CMD, std::string(30'000, 'c'))
             .PutParamObject(P::PARAMS, ParamObject());
         ASSERT_TRUE(guest->Send(request));
         EXPECT_TRUE(guest->Socket().WaitClosed());
         f.ExpectBystanderServed();
         for (const engine::LogEntry& entry : log.Entries())
             EXPECT_LT(entry.text.size(), 1000U);
     }},
    {"RealtimeConnectionFlood",
     {},
     [](Attacks& f) {
         std::vector<std::unique_ptr<RawSocket>> flood;
         for (int i = 0; i < 80; ++i)
             flood.push_back(std::make_unique<RawSocket>(f.realtime->Port()));
         // 80 sockets plus the bystander's connection less the 60 allowed leaves 21 to close.
         EXPECT_GE(ClosedByTheServer(flood), 21U);
         // 60 from one address at most, the bystander among them.
         f.ExpectBystanderServed();
     }},
    {"RealtimeOutOfDescriptors",
     {},
     [](Attacks& f) {
         OutOfDescriptors(f.realtime->Port(), "Realtime server: accept failed", [&] {
             // A new connection proves that accepting works again. It logs in with the bystander's
             // existing token, so no further web sign-in is involved.
             RawRealtime late(f.realtime->Port());
             EXPECT_TRUE(late.Login(f.bystander.id, f.bystander.token));
         });
     }},
    {"WebServiceOutOfDescriptors",
     {},
     [](Attacks& f) {
         OutOfDescriptors(f.web->Port(), "[Devserver] accept failed", [&] {
             // A new connection and a first login from an unused device, so both accepting and
             // account handling must have recovered.
             wstest::Client late(f.web->Port());
             EXPECT_EQ(ErrorCode(late.DeviceLogin("late-device")), "");
         });
     }},
    {"WebServiceClientsThatNeverRead",
     {},
     [](Attacks& f) {
         std::vector<std::unique_ptr<RawWebSocket>> readers;
         for (int i = 0; i < 10; ++i) {
             readers.push_back(std::make_unique<RawWebSocket>(f.web->Port(), 4096));
             ASSERT_TRUE(readers.back()->Upgraded());
         }
         const std::string config = Request(".ConfigRequest").dump();
         // 2,000 requests on each of ten connections, with nobody reading the replies. The result
         // of SendText is ignored because the server is expected to drop these connections while
         // the loop is still sending.
         for (int round = 0; round < 2000; ++round)
             for (auto& reader : readers)
                 reader->SendText(config);
         // Each is dropped once its unsent replies pass the limit.
         EXPECT_TRUE(PumpUntil([&] { return f.web->ConnectionCount() == 1; }));
         f.ExpectBystanderServed();
     }},
    {"WebServiceRepeatedRequestCache",
     {},
     [](Attacks& f) {
         for (int i = 0; i < 200; ++i)
             f.bystander.client->Send(Event("account_get"));
         // All 200 must be answered before the cache is measured, or a low count could simply mean
         // that few requests had been handled.
         ASSERT_TRUE(PumpUntil([&] { return f.bystander.client->frames.size() >= 200; }));
         EXPECT_LE(f.web->Store().HandledReplyCount(), 50U);
         // 61 s is just past the reply age of 60 s. The bystander's next request is then the
         // single one remembered, so the count below drops to 1.
         engine::Clock::AdvanceMs(61'000);
         f.ExpectBystanderServed();
         EXPECT_EQ(f.web->Store().HandledReplyCount(), 1U);
     }},
    {"WebServiceRefusalsCarryTheRequestId",
     [](Limits& l) {
         // One request per 1,000 seconds, so in practice nothing is refilled during the row and
         // the burst of 20 is all a connection gets.
         l.web.requestsPerSecond = 0.001;
         l.web.requestBurst = 20;
         l.web.floodCloseAfter = 30;
     },
     [](Attacks& f) {
         auto flooder = f.SignIn("flooder");
         std::vector<std::string> ids;
         for (int i = 0; i < 100; ++i) {
             Json request = Event("account_get");
             ids.push_back(request["requestId"]);
             flooder.client->Send(request);
         }
         // Required before counting: the expected numbers describe the state at the close. The
         // flood is 100 requests, about twice what is answered.
         ASSERT_TRUE(flooder.client->WaitClosed());
         // Every request up to the close is answered, refusals with their id.
         size_t refused = 0;
         for (size_t i = 0; i < ids.size(); ++i) {
             size_t answers = 0;
             for (const Json& frame : flooder.client->frames) {
                 if (frame.value("requestId", std::string()) == ids[i]) {
                     ++answers;
                     refused += ErrorCode(frame) == "rate_limited" ? 1 : 0;
                 }
             }
             // The sign-in took one of the burst of 20.
             EXPECT_EQ(answers, i < 49 ? 1U : 0U) << i;
         }
         EXPECT_EQ(refused, 30U);
         f.ExpectBystanderServed();
     }},
    {"WebServiceWrongPasswords", [](Limits& l) { l.web.passwordIterations = 20000; },
     [](Attacks& f) {
         wstest::Client owner(f.web->Port());
         ASSERT_EQ(ErrorCode(owner.Call(
                       Request(".RegistrationRequest",
                               {{"userName", "victim"}, {"password", "right-password"}}))),
                   "");
         std::vector<std::unique_ptr<wstest::Client>> guessers;
         std::vector<Json> guesses;
         // The guesses are sent from 40 connections without waiting for any reply, so they are
         // pending together. With the owner and the bystander that makes 42 connections, below the
         // limit of 60.
         for (int i = 0; i < 40; ++i) {
             guessers.push_back(std::make_unique<wstest::Client>(f.web->Port()));
             guesses.push_back(
                 Request(".AuthenticationRequest",
                         {{"userName", "victim"}, {"password", "guess-" + std::to_string(i)}}));
             guessers.back()->Send(guesses.back());
         }
         // Checked before any guess is read, so the bystander has to be served amid the password
         // checks.
         f.ExpectBystanderServed();
         size_t throttled = 0;
         for (size_t i = 0; i < guessers.size(); ++i) {
             auto reply = guessers[i]->WaitFor([&](const Json& frame) {
                 return frame.value("requestId", std::string()) == guesses[i]["requestId"];
             });
             ASSERT_TRUE(reply);
             std::string code = ErrorCode(*reply);
             EXPECT_TRUE(code == "password_not_correct" || code == "too_many_attempts") << code;
             throttled += code == "too_many_attempts" ? 1 : 0;
         }
         // Five failures are allowed per account, so of 40 guesses at one account at least 35 must
         // be throttled.
         EXPECT_GE(throttled, 35U);
         // The right password waits out the window too.
         EXPECT_EQ(ErrorCode(owner.Call(
                       Request(".AuthenticationRequest",
                               {{"userName", "victim"}, {"password", "right-password"}}))),
                   "too_many_attempts");
     }},
    {"WebServiceGiftsChargedInFull",
     {},
     [](Attacks& f) {
         // The web service accepts a table only if the realtime server runs it, so the host opens
         // table-1 and stays in it for the whole row.
         auto host = f.RealtimeGuest("host");
         ASSERT_TRUE(host->Send(CreateRoom("table-1", true)));
         ASSERT_TRUE(host->WaitFor(MessageType::RoomJoin));
         auto sender = f.SignIn("sender");
         auto receiver = f.SignIn("receiver");
         auto sit = [&](Attacks::Signed& who) {
             return ErrorCode(who.client->Call(
                 Event("room_join_new",
                       {{"tableId", "table-1"}, {"gameType", "krvo"}, {"tableType", "1"}})));
         };
         ASSERT_EQ(sit(sender), "");
         ASSERT_EQ(sit(receiver), "");
         auto gift = [&](const std::string& giftId) {
             return ErrorCode(sender.client->Call(
                 Event("room_gift_send",
                       {{"giftId", giftId}, {"toPlayerIds", Json::array({receiver.id})}})));
         };
         f.SetBalances(sender.id, 500, 0);
         // The sender has no gems either, yet the answer is about VIP: that check comes before the
         // price.
         EXPECT_EQ(gift("gift_ring"), "gift_vip_only");
         // Raises the VIP level directly in the stored profile, which moves the next refusal for
         // the same gift on to the gem balance.
         devserver::AccountProfiles profiles(f.web->Store().Db());
         Json profile = profiles.Get(sender.id);
         profile["vipLevel"] = 1;
         profiles.Put(sender.id, profile);
         EXPECT_EQ(gift("gift_ring"), "not_enough_gem");
         EXPECT_EQ(gift("gift_rose"), "not_enough_chip");
         EXPECT_EQ(f.Chips(sender.id), 500);
         EXPECT_EQ(f.Gems(sender.id), 0);
         EXPECT_TRUE(devserver::ServiceBooks::PlayerValue(f.web->Store(), "gift.held", receiver.id)
                         .empty());
         // Exactly enough for the ring: it succeeds, and 5 gems become 0.
         f.SetBalances(sender.id, 0, 5);
         EXPECT_EQ(gift("gift_ring"), "");
         EXPECT_EQ(f.Gems(sender.id), 0);
         f.ExpectBystanderServed();
     }},
    {"WebServiceTablesTheRealtimeServerDoesNotRun",
     {},
     [](Attacks& f) {
         auto player = f.SignIn("player");
         auto join = [&](const std::string& id) {
             return ErrorCode(player.client->Call(
                 Event("room_join_new", {{"tableId", id}, {"gameType", "krvo"}})));
         };
         EXPECT_EQ(join("no-such-table"), "table_not_found");
         // Another code than for an unknown table: an id this long is refused as malformed.
         EXPECT_EQ(join(std::string(60'000, 't')), "invalid_tableId");
         // The refused joins must not leave a seat behind; the chat request below confirms it
         // through the service.
         EXPECT_FALSE(devserver::RoomBook(f.web->Store()).SeatOf(player.id));
         EXPECT_EQ(ErrorCode(player.client->Call(Event("room_chat", {{"message", "hi"}}))),
                   "not_in_table");
         f.ExpectBystanderServed();
     }},
    {"WebServiceAnotherPlayersRecord",
     {},
     [](Attacks& f) {
         auto other = f.SignIn("other");
         Json theirs = other.client->Call(Event("account_get", {{"targetId", f.bystander.id}}));
         const Json& record = theirs["scriptData"]["accountData"];
         EXPECT_EQ(record["id"], f.bystander.id);
         EXPECT_TRUE(record.contains("name"));
         // Fields that belong to the owner alone. The id and name are checked above, so this
         // cannot pass on an empty or failed reply.
         for (const char* hidden : {"externalIds", "admin", "paidUser", "vipPoint", "newPlayer"})
             EXPECT_FALSE(record.contains(hidden)) << hidden;
         // The list request is a second way to the same record and has to hide the same data.
         Json all = other.client->Call(
             Event("account_get_all", {{"targetIds", Json::array({f.bystander.id})}}));
         EXPECT_FALSE(all["scriptData"]["accountDatas"][0].contains("externalIds"));
         // The counterpart: the owner does see externalIds, so its absence above is due to who
         // asks and not to the record lacking it.
         Json own = f.bystander.client->Call(Event("account_get"));
         EXPECT_TRUE(own["scriptData"]["accountData"].contains("externalIds"));
     }},
    {"WebServiceTokensThatShouldHaveEnded",
     [](Limits& l) { l.web.sessionIdlePeriod = 3'600'000ms; },
     [](Attacks& f) {
         auto idle = f.SignIn("idle");
         EXPECT_TRUE(f.web->Verifier().Verify(idle.token));
         // One millisecond past the idle period of an hour set for this row. The owner below
         // registers after this jump, so that session starts fresh.
         engine::Clock::AdvanceMs(3'600'001);
         EXPECT_FALSE(f.web->Verifier().Verify(idle.token));

         wstest::Client owner(f.web->Port());
         Json registered = owner.Call(Request(
             ".RegistrationRequest", {{"userName", "owner"}, {"password", "first-password"}}));
         const std::string before = registered.value("accessToken", std::string());
         ASSERT_TRUE(f.web->Verifier().Verify(before));
         // Changing the password returns a new access token. The old one must stop working at
         // once, although it has neither idled out nor been signed out.
         Json changed =
             owner.Call(Request(".ChangeUserDetailsRequest", {{"password", "second-password"},
                                                              {"oldPassword", "first-password"}}));
         ASSERT_EQ(ErrorCode(changed), "");
         EXPECT_FALSE(f.web->Verifier().Verify(before));
         EXPECT_TRUE(f.web->Verifier().Verify(changed.value("accessToken", std::string())));
     }},
    {"WebServiceConnectionFlood",
     {},
     [](Attacks& f) {
         std::vector<std::unique_ptr<RawSocket>> flood;
         for (int i = 0; i < 80; ++i)
             flood.push_back(std::make_unique<RawSocket>(f.web->Port()));
         // The same sum as on the realtime server: 80 and the bystander's connection, less 60.
         EXPECT_GE(ClosedByTheServer(flood), 21U);
         f.ExpectBystanderServed();
     }},
};

TEST_P(Attacks, LeaveTheServersServing) {
    GetParam().run(*this);
}

// Makes one test per row, called Table/Attacks.LeaveTheServersServing/ followed by the row's name,
// so a single row can be picked with a gtest filter.
INSTANTIATE_TEST_SUITE_P(Table, Attacks, ::testing::ValuesIn(kAttacks),
                         [](const ::testing::TestParamInfo<Attack>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
