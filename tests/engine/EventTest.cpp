#include "platform/engine/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
    const Subscription first = event.Add([&] { calls += 1; });
    const Subscription second = event.Add([&] { calls += 10; });
    EXPECT_NE(first, second);
    EXPECT_EQ(event.Count(), 2u);

    EXPECT_TRUE(event.Remove(first));
    EXPECT_FALSE(event.Remove(first));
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
    EXPECT_FALSE(event.Remove(first));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, SubscriberAddedDuringRaiseWaitsForNextRaise) {
    Event<> event;
    int lateCalls = 0;
    bool added = false;
    event.Add([&] {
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
        owner.reset();
    });
    owner->changed.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(owner, nullptr);
}

TEST(EventTest, EmptyHandlerIsIgnored) {
    Event<int> event;
    event.Add(nullptr);
    EXPECT_NO_THROW(event.Raise(1));
}

TEST(EventTest, CopyHasItsOwnSubscriptions) {
    Event<> original;
    int calls = 0;
    const Subscription id = original.Add([&] { ++calls; });
    Event<> copy = original;
    EXPECT_TRUE(copy.Remove(id));
    original.Raise();
    EXPECT_EQ(calls, 1);
    copy.Raise();
    EXPECT_EQ(calls, 1);

    // Ids keep counting from where the original was, so they never collide with copied ones.
    EXPECT_NE(copy.Add([] {}), id);
}

}  // namespace
