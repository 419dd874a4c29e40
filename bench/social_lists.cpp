// The social lists on the manual clock, with the screens' own templates and no backend: the
// friend list filled with 1,000 friends and one friend coming online among them, the inbox
// list refilled with 500 messages, and 200 world-chat lines pushed into the 30-row chat view.
// Time per frame and heap allocations per frame, counted by a replaced operator new.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "backend/FriendManager.h"
#include "backend/GlobalChatService.h"
#include "backend/WebserviceManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/ChatView.h"
#include "screens/FriendView.h"
#include "screens/InboxService.h"
#include "screens/InboxView.h"
#include "screens/ListFriendBox.h"
#include "screens/ScreenPopupTemplates.h"
#include "screens/SocialTemplates.h"
#include "ui/popups/CommonPopupTemplates.h"

namespace {

// A required service that is loaded at once, so that the chat view finds the services ready.
class ReadyService : public krvo::IRequireService {
public:
    void InitService(InitCallback callback) override { callback(true); }
    void ResetService() override {}
};

// Holds the engine for one benchmark. The member core is built before the constructor body runs,
// so the templates and services below are registered while an engine exists.
struct World {
    World() : core(engine::ClockKind::Manual) {
        engine::Log::SetEcho(false);
        // The templates belong to the engine run.
        krvo::RegisterCommonPopupTemplates();
        krvo::RegisterScreenPopupTemplates();
        // Static because the catalogue hands out a pointer to it, and the pointer must stay valid
        // after this constructor returns.
        static ReadyService ready;
        krvo::WebserviceManager::SetCatalogue([] {
            krvo::WebserviceManager::Catalogue catalogue;
            catalogue.required = {&ready};
            return catalogue;
        });
        krvo::WebserviceManager::Instance()->InitRequiteService();
        // Work that the set-up leaves for later frames gets three of them here, before a benchmark
        // builds its own scene.
        Frames(3);
    }
    // The body runs before the members are destroyed, so the engine is told to quit while it is
    // still whole.
    ~World() { core.Quit(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            core.Step();
        }
    }
    // Uses nothing of the World instance, hence static. The object comes back by reference because
    // the scene builders take it as their root and the inbox popup takes its address as its
    // parent.
    static engine::SceneObject& Canvas(const char* name) {
        engine::RectTransform& rect = engine::CreateUiObject(name);
        rect.SetSizeDelta({1280, 720});
        rect.Object().AddComponent<engine::Canvas>();
        return rect.Object();
    }
    engine::Engine core;
};

// Takes the total over the whole run and lets the library divide it by the iterations: 5,000
// allocations over 100 iterations are shown as 50. This is a figure per frame only because the
// callers step exactly one frame in each iteration.
void Count(benchmark::State& state, uint64_t allocations) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // The counter is written in either case, so the label is what tells a reader to disregard its
    // value.
    if (!bench::ALLOCATIONS_COUNTED) {
        state.SetLabel("allocations not counted in a sanitizer build");
    }
}

void FillAThousandFriends(benchmark::State& state) {
    World world;
    krvo::FriendManager& friends = krvo::FriendManager::Instance();
    // The list belongs to a single shared manager. Clearing it first makes the count exactly
    // 1,000, whatever it held before.
    friends.Friends.clear();
    for (int i = 0; i < 1000; ++i) {
        krvo::Friend f;
        f.id = "friend-" + std::to_string(i);
        f.who = "Friend " + std::to_string(i);
        // Friends 0, 7, 14 and so on up to 994 are online, which makes 143 online and 857 offline,
        // mixed through the list.
        f.isOnline = i % 7 == 0;
        friends.Friends.push_back(f);
    }
    // The scene is built after the friends are in place, and the five frames that follow run
    // outside the timed loop, so the first set-up of the screen is not measured.
    krvo::BuildFriendScene(World::Canvas("Friend"));
    world.Frames(5);
    krvo::ListFriendBox* box = engine::FindObjectOfType<krvo::ListFriendBox>();
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::Allocations();
        // Hiding first means that each Show starts from a hidden box, so the iterations repeat the
        // same work. Both calls and the frame after them fall inside the time and the allocation
        // count.
        box->Hide();
        box->Show();
        world.core.Step();
        allocations += bench::Allocations() - before;
    }
    Count(state, allocations);
    state.counters["rows"] = static_cast<double>(box->Rows().size());
}
BENCHMARK(FillAThousandFriends)->Unit(benchmark::kMillisecond);

void OneFriendComesOnlineAmongAThousand(benchmark::State& state) {
    World world;
    krvo::FriendManager& friends = krvo::FriendManager::Instance();
    friends.Friends.clear();
    for (int i = 0; i < 1000; ++i) {
        krvo::Friend f;
        f.id = "friend-" + std::to_string(i);
        f.who = "Friend " + std::to_string(i);
        friends.Friends.push_back(f);
    }
    krvo::BuildFriendScene(World::Canvas("Friend"));
    world.Frames(5);
    // A reference into the vector's storage: nothing may add or remove friends from here on, or it
    // would dangle. The friends are all pushed before it is taken.
    krvo::Friend& changed = friends.Friends[500];
    uint64_t allocations = 0;
    for (auto _ : state) {
        // Flipping the flag, not setting it, makes each event carry a real change; every second
        // iteration therefore takes the friend offline. The flip comes before the allocation count
        // starts.
        changed.isOnline = !changed.isOnline;
        const uint64_t before = bench::Allocations();
        friends.UpdateOnlineStatusFriendHandler.Raise(changed);
        world.core.Step();
        allocations += bench::Allocations() - before;
    }
    Count(state, allocations);
}
BENCHMARK(OneFriendComesOnlineAmongAThousand)->Unit(benchmark::kMicrosecond);

void RefillFiveHundredInboxRows(benchmark::State& state) {
    World world;
    krvo::InboxService& inbox = krvo::InboxService::Instance();
    inbox.Inboxes.clear();
    for (int i = 0; i < 500; ++i) {
        auto message = std::make_shared<krvo::InboxService::Inbox>();
        message->id = "inbox-" + std::to_string(i);
        message->title = "Message " + std::to_string(i);
        message->fromId = "admin";
        message->when = 1'800'000'000'000;
        inbox.Inboxes.push_back(message);
    }
    // The result of Load is dereferenced at once, so the popup template must be registered by now;
    // World's constructor registers the popup templates.
    engine::Instantiate(*engine::Resources::Load("Popups/InboxPopup"), &World::Canvas("Inbox"));
    world.Frames(5);
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::Allocations();
        // Raising the event by hand stands in for a finished load. The 500 messages stay the same
        // between iterations, so each one refills the list with equal data.
        inbox.OnLoadedInboxesHandler.Raise();
        world.core.Step();
        allocations += bench::Allocations() - before;
    }
    Count(state, allocations);
    state.counters["rows"] =
        static_cast<double>(engine::FindObjectOfType<krvo::InboxView>()->Rows().size());
}
BENCHMARK(RefillFiveHundredInboxRows)->Unit(benchmark::kMillisecond);

void TwoHundredChatPushesIntoThirtyRows(benchmark::State& state) {
    World world;
    krvo::GlobalChatService& chat = krvo::GlobalChatService::Instance();
    krvo::BuildChatScene(World::Canvas("Chat"));
    world.Frames(5);
    krvo::ChatView* view = engine::FindObjectOfType<krvo::ChatView>();
    krvo::GlobalChatService::MessageChatData line{"x", "player-2", "a line of chat", 0, "Bob"};
    // Thirty rows first, as a filled chat holds.
    for (int i = 0; i < 30; ++i) {
        chat.ReceiveChatMessageHandler.Raise(line);
    }
    world.Frames(2);
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::Allocations();
        // One iteration is 200 pushes with a frame after each, so the reported time is for 200
        // frames and not for one.
        for (int i = 0; i < 200; ++i) {
            chat.ReceiveChatMessageHandler.Raise(line);
            world.core.Step();
        }
        allocations += bench::Allocations() - before;
    }
    // Count would divide by the iterations alone, so the division by 200 is done here. With 4,000
    // allocations in 2 iterations, 4,000 / 200 is 20, and the library's average makes it 10 per
    // push and its frame.
    state.counters["allocs_per_push_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / 200.0, benchmark::Counter::kAvgIterations);
    // Read after the loop, to show how many rows the view holds after all the pushes.
    state.counters["rows"] = static_cast<double>(view ? view->Rows().size() : 0);
    if (!bench::ALLOCATIONS_COUNTED) {
        state.SetLabel("allocations not counted in a sanitizer build");
    }
}
BENCHMARK(TwoHundredChatPushesIntoThirtyRows)->Unit(benchmark::kMillisecond);

}  // namespace
