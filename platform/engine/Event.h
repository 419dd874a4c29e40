// An ordered multicast event: subscribers run in the order they were added.
// Main thread only. A raise calls a snapshot, so subscribers added during a raise wait for the
// next one, and a subscriber removed during a raise is not called later in it.
//
// A subscription belongs to its owner: Add(owner, fn) lasts as long as the owner (a raise skips
// and drops it once the owner is gone); Subscribe(fn) returns a ScopedSubscription that ends the
// subscription when it is destroyed or reset. Add(fn) without an owner is for subscribers that
// live as long as the event.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <source_location>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/engine/Ref.h"

namespace engine {

using Subscription = uint64_t;

namespace detail {
// What a ScopedSubscription keeps of its event: the list its slot is in, held weakly.
class SlotList {
public:
    virtual ~SlotList() = default;
    virtual void Remove(Subscription id) = 0;
};
}  // namespace detail

// Ends one subscription when destroyed, reset or assigned over. Move-only; safe to outlive its
// event. Main thread only.
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(std::weak_ptr<detail::SlotList> list, Subscription id)
        : _list(std::move(list)), _id(id) {}
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ScopedSubscription(ScopedSubscription&& other) noexcept
        : _list(std::move(other._list)), _id(std::exchange(other._id, 0)) {}
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _list = std::move(other._list);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    ~ScopedSubscription() { Reset(); }

    void Reset(std::source_location where = std::source_location::current()) {
        if (_id == 0) {
            return;
        }
        AssertMainThread(where);
        if (const std::shared_ptr<detail::SlotList> list = _list.lock()) {
            list->Remove(_id);
        }
        _list.reset();
        _id = 0;
    }

    // Subscribed and the event still exists (the subscriber may still be removed by Clear).
    [[nodiscard]] bool Active() const { return _id != 0 && !_list.expired(); }

private:
    std::weak_ptr<detail::SlotList> _list;
    Subscription _id = 0;
};

// The subscriptions of one owner that end together: a view adds them when it is switched on and
// clears them when it is switched off. Destroying the bag ends them all. Main thread only.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    Subscriptions(Subscriptions&&) noexcept = default;
    Subscriptions& operator=(Subscriptions&&) noexcept = default;
    ~Subscriptions() = default;

    void Add(ScopedSubscription subscription) { _subscriptions.push_back(std::move(subscription)); }
    // Ends every subscription, the latest first.
    void Clear() {
        std::vector<ScopedSubscription> ending = std::move(_subscriptions);
        _subscriptions.clear();
        while (!ending.empty()) {
            ending.pop_back();
        }
    }
    [[nodiscard]] size_t Size() const { return _subscriptions.size(); }
    [[nodiscard]] bool Empty() const { return _subscriptions.empty(); }

private:
    std::vector<ScopedSubscription> _subscriptions;
};

template <class... A>
class Event {
public:
    using Handler = std::function<void(A...)>;

    Event() = default;
    // A copy has its own subscriptions (same ids, owners and handlers): removing from one never
    // silences the other, and a ScopedSubscription ends only the one it came from.
    Event(const Event& other) : _list(other.CopyList()) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            Clear();
            _list = other.CopyList();
        }
        return *this;
    }
    // A move takes the subscriptions along, scoped ones included.
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    ~Event() = default;

    // A subscriber that lives as long as the event; the id is for Remove.
    Subscription Add(Handler handler,
                     std::source_location where = std::source_location::current()) {
        AssertMainThread(where);
        return Ensure().Append(std::move(handler), ObjectId{}, false);
    }

    // A subscriber that lasts as long as its owner (a scene object or component): once the owner
    // is destroyed it is never called, and its slot is dropped. An owner already gone adds
    // nothing.
    template <class T>
    requires std::is_base_of_v<Tracked, T>
    void Add(const Ref<T>& owner, Handler handler,
             std::source_location where = std::source_location::current()) {
        AssertMainThread(where);
        if (owner.Get(where) != nullptr) {
            Ensure().Append(std::move(handler), owner.Id(), true);
        }
    }
    template <class T>
    requires std::is_base_of_v<Tracked, T>
    void Add(T* owner, Handler handler,
             std::source_location where = std::source_location::current()) {
        Add(Ref<T>(owner), std::move(handler), where);
    }

    // A subscriber that ends when the returned handle is destroyed or reset.
    [[nodiscard]] ScopedSubscription Subscribe(
        Handler handler, std::source_location where = std::source_location::current()) {
        AssertMainThread(where);
        const Subscription id = Ensure().Append(std::move(handler), ObjectId{}, false);
        return ScopedSubscription(_list, id);
    }

    bool Remove(Subscription id, std::source_location where = std::source_location::current()) {
        AssertMainThread(where);
        return _list && _list->Erase(id);
    }

    // Subscribers whose owner is gone are dropped first and not counted.
    [[nodiscard]] bool HasSubscribers() const { return Count() > 0; }
    [[nodiscard]] size_t Count() const {
        if (!_list) {
            return 0;
        }
        _list->PruneGoneOwners();
        return _list->slots.size();
    }

    // The snapshot keeps each handler alive even if a subscriber clears or destroys the
    // event mid-raise; nothing of *this is touched after the snapshot is taken.
    void Raise(A... args, std::source_location where = std::source_location::current()) const {
        AssertMainThread(where);
        if (!_list) {
            return;
        }
        const std::shared_ptr<Slots> list = _list;
        const std::vector<std::shared_ptr<Slot>> snapshot = list->slots;
        for (const auto& slot : snapshot) {
            if (slot->removed) {
                continue;
            }
            if (slot->owned && detail::ResolveId(slot->owner) == nullptr) {
                list->Erase(slot->id);
                continue;
            }
            if (slot->handler) {
                slot->handler(args...);
            }
        }
    }

    void Clear() {
        if (_list) {
            _list->EraseAll();
        }
    }

private:
    struct Slot {
        Subscription id = 0;
        Handler handler;
        ObjectId owner;
        bool owned = false;
        bool removed = false;
    };

    // Shared with the ScopedSubscriptions (weakly), so that they find their slot wherever the
    // event has moved and do nothing once it is gone.
    struct Slots final : detail::SlotList {
        std::vector<std::shared_ptr<Slot>> slots;
        Subscription lastId = 0;

        Subscription Append(Handler handler, ObjectId owner, bool owned) {
            PruneGoneOwners();
            auto slot = std::make_shared<Slot>();
            slot->id = ++lastId;
            slot->handler = std::move(handler);
            slot->owner = owner;
            slot->owned = owned;
            slots.push_back(std::move(slot));
            return lastId;
        }
        bool Erase(Subscription id) {
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if ((*it)->id == id) {
                    (*it)->removed = true;
                    slots.erase(it);
                    return true;
                }
            }
            return false;
        }
        void EraseAll() {
            for (auto& slot : slots) {
                slot->removed = true;
            }
            slots.clear();
        }
        void PruneGoneOwners() {
            std::erase_if(slots, [](const std::shared_ptr<Slot>& slot) {
                if (slot->owned && detail::ResolveId(slot->owner) == nullptr) {
                    slot->removed = true;
                    return true;
                }
                return false;
            });
        }
        void Remove(Subscription id) override { Erase(id); }
    };

    Slots& Ensure() {
        if (!_list) {
            _list = std::make_shared<Slots>();
        }
        return *_list;
    }

    std::shared_ptr<Slots> CopyList() const {
        if (!_list) {
            return nullptr;
        }
        auto copy = std::make_shared<Slots>();
        copy->lastId = _list->lastId;
        copy->slots.reserve(_list->slots.size());
        for (const auto& slot : _list->slots) {
            copy->slots.push_back(std::make_shared<Slot>(*slot));
        }
        return copy;
    }

    std::shared_ptr<Slots> _list;
};

}  // namespace engine
