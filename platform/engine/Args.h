// An ordered key/value table with typed values: popup data, queue entries, scene arguments.
// Main thread only (a plain value; copy it to hand it on). Reads are strict about types and
// fail with a message that names the key and both types.
#pragma once

#include <any>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Error.h"

namespace engine {

// A readable name for a stored type ("int", "std::string", else the demangled name).
std::string TypeName(const std::type_info& type);

class Args {
public:
    template <class T>
    Args& Set(std::string key, T value) {
        // Text is always stored as an owning std::string: a pointer or view could dangle.
        if constexpr (std::is_same_v<std::decay_t<T>, const char*> ||
                      std::is_same_v<std::decay_t<T>, char*> ||
                      std::is_same_v<std::decay_t<T>, std::string_view>) {
            return Store(std::move(key), std::any(std::string(value)));
        } else {
            return Store(std::move(key), std::any(std::move(value)));
        }
    }

    [[nodiscard]] bool Has(std::string_view key) const { return Find(key) != nullptr; }

    template <class T>
    [[nodiscard]] const T& Get(std::string_view key) const {
        const std::any* value = Find(key);
        if (value == nullptr) {
            throw Error("Args: key '" + std::string(key) + "' missing");
        }
        const T* typed = std::any_cast<T>(value);
        if (typed == nullptr) {
            throw Error("Args: key '" + std::string(key) + "' holds " + TypeName(value->type()) +
                        ", not " + TypeName(typeid(T)));
        }
        return *typed;
    }

    // The fallback also answers when the key holds another type.
    template <class T>
    [[nodiscard]] T GetOr(std::string_view key, T fallback) const {
        const T* typed = TryGet<T>(key);
        return typed != nullptr ? *typed : std::move(fallback);
    }

    [[nodiscard]] std::string GetOr(std::string_view key, const char* fallback) const {
        return GetOr<std::string>(key, std::string(fallback));
    }

    template <class T>
    [[nodiscard]] const T* TryGet(std::string_view key) const {
        const std::any* value = Find(key);
        return value != nullptr ? std::any_cast<T>(value) : nullptr;
    }

    bool Remove(std::string_view key);
    [[nodiscard]] size_t Size() const { return _items.size(); }
    [[nodiscard]] std::vector<std::string> Keys() const;

private:
    Args& Store(std::string key, std::any value);
    [[nodiscard]] const std::any* Find(std::string_view key) const;

    std::vector<std::pair<std::string, std::any>> _items;  // in first-set order
};

}  // namespace engine
