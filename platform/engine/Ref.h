// Generation-checked weak handles to scene objects and components.
//
// Every SceneObject and Component owns one slot in a process-wide table; a Ref holds the slot
// index and the generation it saw. Destroying the target bumps the generation at once, so a Ref
// reads empty from the moment Destroy is called and never resolves to a later object that reused
// the slot. Main thread only. A Ref owns nothing.
#pragma once

#include <cstdint>
#include <source_location>
#include <type_traits>

#include "platform/engine/MainThread.h"

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live target

    friend constexpr bool operator==(ObjectId, ObjectId) = default;
};

// Base of everything a Ref can point to. Holds the slot; not for use outside the engine.
class Tracked {
public:
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    [[nodiscard]] ObjectId Id() const { return _id; }

protected:
    Tracked();
    ~Tracked();

    // Makes every Ref to this read empty; called when the target is destroyed.
    void ReleaseId();

private:
    ObjectId _id;
};

namespace detail {
[[nodiscard]] Tracked* ResolveId(ObjectId id);
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _id(target ? target->Id() : ObjectId{}) {}
    Ref(T& target) : _id(target.Id()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : _id(other.Id()) {}

    [[nodiscard]] T* Get(std::source_location where = std::source_location::current()) const {
        static_assert(std::is_base_of_v<Tracked, T>, "Ref<T> needs a SceneObject or Component");
        AssertMainThread(where);
        return static_cast<T*>(detail::ResolveId(_id));
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() { _id = {}; }
    [[nodiscard]] ObjectId Id() const { return _id; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return _id == other.Id();
    }

private:
    ObjectId _id;
};

}  // namespace engine
