// An ordered multicast event: subscribers run in the order they were added.
// Main thread only. A raise calls a snapshot, so subscribers added during a raise wait for the
// next one, and a subscriber removed during a raise is not called later in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <source_location>
#include <utility>
#include <vector>

#include "platform/engine/MainThread.h"

namespace engine {

using Subscription = uint64_t;

template <class... A>
class Event {
public:
    Event() = default;
    // A copy has its own subscriptions (same ids and handlers): removing from one never
    // silences the other.
    Event(const Event& other) : _slots(CopySlots(other._slots)), _lastId(other._lastId) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            Clear();
            _slots = CopySlots(other._slots);
            _lastId = other._lastId;
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    ~Event() = default;

    Subscription Add(std::function<void(A...)> handler,
                     std::source_location where = std::source_location::current()) {
        AssertMainThread(where);
        auto slot = std::make_shared<Slot>();
        slot->id = ++_lastId;
        slot->handler = std::move(handler);
        _slots.push_back(slot);
        return slot->id;
    }

    bool Remove(Subscription id, std::source_location where = std::source_location::current()) {
        AssertMainThread(where);
        for (auto it = _slots.begin(); it != _slots.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                _slots.erase(it);
                return true;
            }
        }
        return false;
    }

    [[nodiscard]] bool HasSubscribers() const { return !_slots.empty(); }
    [[nodiscard]] size_t Count() const { return _slots.size(); }

    // The snapshot keeps each handler alive even if a subscriber clears or destroys the
    // event mid-raise; nothing of *this is touched after the snapshot is taken.
    void Raise(A... args, std::source_location where = std::source_location::current()) const {
        AssertMainThread(where);
        const std::vector<std::shared_ptr<Slot>> snapshot = _slots;
        for (const auto& slot : snapshot) {
            if (!slot->removed && slot->handler) {
                slot->handler(args...);
            }
        }
    }

    void Clear() {
        for (auto& slot : _slots) {
            slot->removed = true;
        }
        _slots.clear();
    }

private:
    struct Slot {
        Subscription id = 0;
        std::function<void(A...)> handler;
        bool removed = false;
    };

    static std::vector<std::shared_ptr<Slot>> CopySlots(
        const std::vector<std::shared_ptr<Slot>>& slots) {
        std::vector<std::shared_ptr<Slot>> copies;
        copies.reserve(slots.size());
        for (const auto& slot : slots) {
            copies.push_back(std::make_shared<Slot>(*slot));
        }
        return copies;
    }

    std::vector<std::shared_ptr<Slot>> _slots;
    Subscription _lastId = 0;
};

}  // namespace engine
