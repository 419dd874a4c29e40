/*
 * Checks the order in which an event calls its subscribers and what happens when they are added,
 * removed or destroyed, above all while a raise is under way. Subscriptions come in three kinds:
 * plain ones ended by id, ones tied to an engine object that end with it, and scoped handles that
 * end theirs on reset or destruction. Most tests log calls into a vector or counter and compare it
 * after each raise. The tests with owners need a live Engine, which their fixture holds.
 */
#include "platform/engine/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace {

using engine::Event;
using engine::Subscription;

TEST(EventTest, RaiseCallsSubscribersInAddOrderWithArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    event.Add([&](int n, const std::string& s) {
        calls.push_back(std::string("a").append(std::to_string(n)).append(s));
    });
    event.Add([&](int n, const std::string& s) {
        calls.push_back(std::string("b").append(std::to_string(n)).append(s));
    });
    event.Raise(7, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x"}));
}

TEST(EventTest, RemoveAndCountTrackSubscriptions) {
    Event<> event;
    EXPECT_FALSE(event.HasSubscribers());
    int calls = 0;
    // Adding 1 and 10 lets the total tell which subscriber ran: 10 after the raise means only the
    // second did.
    const Subscription first = event.Add([&] { calls += 1; });
    const Subscription second = event.Add([&] { calls += 10; });
    EXPECT_NE(first, second);
    EXPECT_EQ(event.Count(), 2u);

    EXPECT_TRUE(event.Remove(first));
    EXPECT_FALSE(event.Remove(first));
    // An id this event never gave out is refused, not treated as an error.
    EXPECT_FALSE(event.Remove(12345));
    event.Raise();
    EXPECT_EQ(calls, 10);

    event.Clear();
    EXPECT_FALSE(event.HasSubscribers());
    event.Raise();
    EXPECT_EQ(calls, 10);
}

TEST(EventTest, SubscriptionIdsAreNotReusedAfterRemove) {
    Event<> event;
    const Subscription first = event.Add([] {});
    event.Remove(first);
    const Subscription second = event.Add([] {});
    EXPECT_NE(first, second);
    // With a reused id, this stale one would remove the second subscriber.
    EXPECT_FALSE(event.Remove(first));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, SubscriberAddedDuringRaiseWaitsForNextRaise) {
    Event<> event;
    int lateCalls = 0;
    bool added = false;
    event.Add([&] {
        // Adds just one extra subscriber, so the second raise must bring the count to exactly 1.
        if (!added) {
            added = true;
            event.Add([&] { ++lateCalls; });
        }
    });
    event.Raise();
    EXPECT_EQ(lateCalls, 0);
    event.Raise();
    EXPECT_EQ(lateCalls, 1);
}

TEST(EventTest, SubscriberRemovedDuringRaiseIsNotCalledLaterInIt) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared ahead because the first handler captures it by reference; the real id is filled in
    // before the raise.
    Subscription second = 0;
    event.Add([&] {
        calls.push_back("first");
        event.Remove(second);
    });
    second = event.Add([&] { calls.push_back("second"); });
    event.Add([&] { calls.push_back("third"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

TEST(EventTest, SubscriberRemovingItselfStillFinishesAndOthersRun) {
    Event<> event;
    std::vector<std::string> calls;
    Subscription self = 0;
    self = event.Add([&] {
        // Removes itself before it logs, so the push after it shows that the running handler and
        // its captures are still usable. The second raise then reaches only "other".
        event.Remove(self);
        calls.push_back("self");
    });
    event.Add([&] { calls.push_back("other"); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "other", "other"}));
}

TEST(EventTest, ClearDuringRaiseStopsTheRest) {
    Event<> event;
    int calls = 0;
    event.Add([&] {
        ++calls;
        // The second subscriber is still waiting its turn here, so a count of 1 shows that the
        // clear reaches the raise in progress.
        event.Clear();
    });
    event.Add([&] { ++calls; });
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(EventTest, OwnerDestroyedDuringRaiseDoesNotCrash) {
    struct Owner {
        Event<> changed;
    };
    auto owner = std::make_unique<Owner>();
    int calls = 0;
    owner->changed.Add([&] {
        ++calls;
        // Destroys the event from inside its own raise, which must then finish without using the
        // event's members.
        owner.reset();
    });
    owner->changed.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(owner, nullptr);
}

TEST(EventTest, EmptyHandlerIsIgnored) {
    Event<int> event;
    // Calling an empty std::function throws, so the raise must never get as far as calling this
    // one.
    event.Add(nullptr);
    EXPECT_NO_THROW(event.Raise(1));
}

TEST(EventTest, CopyHasItsOwnSubscriptions) {
    Event<> original;
    int calls = 0;
    const Subscription id = original.Add([&] { ++calls; });
    Event<> copy = original;
    // The copy keeps the same ids, so the original's id works on it, yet removing it there leaves
    // the original subscribed.
    EXPECT_TRUE(copy.Remove(id));
    original.Raise();
    EXPECT_EQ(calls, 1);
    copy.Raise();
    EXPECT_EQ(calls, 1);

    // Ids keep counting from where the original was, so they never collide with copied ones.
    EXPECT_NE(copy.Add([] {}), id);
}

// A component that subscribes for its lifetime and never removes itself: a call after it is
// freed would touch freed memory.
class Listener : public engine::Component {
public:
    void Listen(Event<int>& event) {
        // The owner passed first is what ends the subscription; the handler itself holds a bare
        // this pointer.
        event.Add(this, [this](int value) { _sum += value; });
    }
    int _sum = 0;
};

class OwnedEventTest : public testing::Test {
protected:
    // CreateObject and Destroy are called without naming an engine, so one must be alive for the
    // whole test.
    engine::Engine engine;
};

TEST_F(OwnedEventTest, SubscriberDestroyedWithoutRemovingItselfIsNeverCalled) {
    Event<int> event;
    int freeCalls = 0;
    event.Add([&](int) { ++freeCalls; });
    engine::SceneObject& object = engine::CreateObject("listener");
    Listener& listener = object.AddComponent<Listener>();
    listener.Listen(event);
    event.Raise(2);
    EXPECT_EQ(listener._sum, 2);
    EXPECT_EQ(event.Count(), 2u);

    engine::Destroy(object);
    // Gone from the moment of Destroy, before the end of the frame frees it.
    event.Raise(1);
    // The object is still in memory until the Step below, so its sum can be read: it stays at 2,
    // and only the free subscriber saw this raise. After the Step the reference must not be used.
    EXPECT_EQ(listener._sum, 2);
    EXPECT_EQ(event.Count(), 1u);

    engine.Step();  // frees the listener
    event.Raise(1);
    // The free subscriber ran in all three raises, before and after the listener went.
    EXPECT_EQ(freeCalls, 3);
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(OwnedEventTest, SlotOfAGoneOwnerIsDroppedWithoutARaise) {
    Event<> event;
    engine::SceneObject& object = engine::CreateObject("owner");
    for (int i = 0; i < 3; ++i) {
        event.Add(engine::Ref<engine::SceneObject>(object), [] {});
    }
    EXPECT_TRUE(event.HasSubscribers());
    engine::Destroy(object);
    // Asked straight after the Destroy, with no raise in between that could have swept out the
    // dead slots.
    EXPECT_FALSE(event.HasSubscribers());
    EXPECT_EQ(event.Count(), 0u);
}

TEST_F(OwnedEventTest, OwnerAlreadyGoneAddsNothing) {
    Event<> event;
    engine::SceneObject& object = engine::CreateObject("gone");
    const engine::Ref<engine::SceneObject> gone(object);
    engine::Destroy(object);
    int calls = 0;
    // A reference whose object is destroyed and an empty reference are treated alike: the handler
    // is dropped at once, not kept as an unowned one.
    event.Add(gone, [&] { ++calls; });
    event.Add(engine::Ref<engine::SceneObject>(), [&] { ++calls; });
    event.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(event.Count(), 0u);
}

TEST_F(OwnedEventTest, OwnerDestroyedEarlierInTheSameRaiseIsNotCalled) {
    Event<> event;
    engine::SceneObject& later = engine::CreateObject("later");
    std::vector<std::string> calls;
    event.Add([&] {
        calls.push_back("destroyer");
        engine::Destroy(later);
    });
    // Added after the destroyer, so its owner goes while its turn is still to come in the same
    // raise.
    event.Add(&later, [&] { calls.push_back("later"); });
    event.Add([&] { calls.push_back("free"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"destroyer", "free"}));
    // The destroyer and the free subscriber remain.
    EXPECT_EQ(event.Count(), 2u);
}

TEST(ScopedSubscriptionTest, EndsWhenDestroyedOrReset) {
    Event<> event;
    int calls = 0;
    {
        // The handle must be kept in a variable: as a discarded temporary it would end the
        // subscription at once.
        const engine::ScopedSubscription scoped = event.Subscribe([&] { ++calls; });
        EXPECT_TRUE(scoped.Active());
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 0u);

    engine::ScopedSubscription scoped = event.Subscribe([&] { ++calls; });
    scoped.Reset();
    EXPECT_FALSE(scoped.Active());
    scoped.Reset();  // a second reset is harmless
    event.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(ScopedSubscriptionTest, MoveCarriesItAndMoveAssignEndsTheOldOne) {
    Event<> event;
    std::vector<std::string> calls;
    engine::ScopedSubscription first = event.Subscribe([&] { calls.push_back("first"); });
    engine::ScopedSubscription carried(std::move(first));
    // Had the move left the subscription with both handles, this would end it and the raise below
    // would log nothing.
    first.Reset();  // the moved-from handle owns nothing
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));

    // Assigning over a handle in use ends its old subscription first, so this raise adds "second"
    // but no further "first".
    carried = event.Subscribe([&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(event.Count(), 1u);

    // Assigning an empty handle works like a reset.
    carried = engine::ScopedSubscription();
    event.Raise();
    EXPECT_EQ(event.Count(), 0u);
    EXPECT_EQ(calls.size(), 2u);
}

TEST(ScopedSubscriptionTest, OutlivingTheEventIsSafe) {
    auto event = std::make_unique<Event<>>();
    engine::ScopedSubscription scoped = event->Subscribe([] {});
    engine::Subscriptions bag;
    bag.Add(event->Subscribe([] {}));
    // The event goes first, so both the handle and the bag are left with nothing to end and must
    // not reach into it.
    event.reset();
    EXPECT_FALSE(scoped.Active());
    scoped.Reset();
    bag.Clear();
}

TEST(ScopedSubscriptionTest, FollowsTheEventItCameFromAcrossAMoveButNotACopy) {
    Event<> original;
    int calls = 0;
    engine::ScopedSubscription scoped = original.Subscribe([&] { ++calls; });
    const Event<> copy = original;
    Event<> moved = std::move(original);
    // The handle now acts on the moved event, whose raise therefore calls nothing. The copy was
    // made earlier and still holds its own subscription, which accounts for the single call.
    scoped.Reset();
    moved.Raise();
    EXPECT_EQ(calls, 0);
    copy.Raise();  // the copy's subscription is its own
    EXPECT_EQ(calls, 1);
}

TEST(ScopedSubscriptionTest, ResetDuringARaiseActsAsRemove) {
    Event<> event;
    std::vector<std::string> calls;
    // Both handles are declared before subscribing because the first handler captures them by
    // reference.
    engine::ScopedSubscription self;
    engine::ScopedSubscription later;
    self = event.Subscribe([&] {
        // Resets its own handle and that of a subscriber still waiting. The first raise logs
        // "self" and "other", the second only "other".
        self.Reset();
        later.Reset();
        calls.push_back("self");
    });
    later = event.Subscribe([&] { calls.push_back("later"); });
    event.Add([&] { calls.push_back("other"); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "other", "other"}));
}

TEST(SubscriptionsTest, ClearEndsEveryOneAndTheBagCanBeRefilled) {
    Event<int> numbers;
    Event<> ticks;
    int calls = 0;
    // One bag can hold subscriptions to events with different argument types.
    engine::Subscriptions bag;
    bag.Add(numbers.Subscribe([&](int) { ++calls; }));
    bag.Add(ticks.Subscribe([&] { ++calls; }));
    numbers.Raise(1);
    ticks.Raise();
    EXPECT_EQ(calls, 2);

    bag.Clear();
    EXPECT_TRUE(bag.Empty());
    numbers.Raise(1);
    ticks.Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(numbers.HasSubscribers());

    bag.Add(ticks.Subscribe([&] { ++calls; }));
    { const engine::Subscriptions ending = std::move(bag); }
    // The bag was moved into a local that ended with its block, so the subscription ended there
    // and not with the emptied bag.
    ticks.Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(ticks.HasSubscribers());
}

}  // namespace
