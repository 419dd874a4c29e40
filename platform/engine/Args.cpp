/*
 * Keeps the entries in a plain vector that every lookup scans from the front, so cost grows with
 * the number of keys. Store overwrites an existing key, which keeps keys unique and lets Find and
 * Remove stop at the first match.
 */
#include "platform/engine/Args.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace engine {

std::string TypeName(const std::type_info& type) {
    struct Known {
        const std::type_info& type;
        const char* name;
    };
    static const Known known[] = {
        {typeid(bool), "bool"},
        {typeid(int), "int"},
        {typeid(unsigned), "unsigned"},
        {typeid(long), "long"},
        {typeid(unsigned long), "unsigned long"},
        {typeid(long long), "long long"},
        {typeid(float), "float"},
        {typeid(double), "double"},
        {typeid(char), "char"},
        {typeid(std::string), "std::string"},
    };
    for (const Known& entry : known) {
        if (entry.type == type) {
            return entry.name;
        }
    }
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it is released with free. On failure the raw
    // type name is returned instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

Args& Args::Store(std::string key, std::any value) {
    for (auto& item : _items) {
        if (item.first == key) {
            // The key keeps its place: setting a, b, then a again leaves the order a, b. A
            // reference Get returned for the old value is no longer valid.
            item.second = std::move(value);
            return *this;
        }
    }
    // Growth can move the stored values, so don't keep references from Get across a Set.
    _items.emplace_back(std::move(key), std::move(value));
    return *this;
}

const std::any* Args::Find(std::string_view key) const {
    for (const auto& item : _items) {
        if (item.first == key) {
            return &item.second;
        }
    }
    return nullptr;
}

bool Args::Remove(std::string_view key) {
    for (auto it = _items.begin(); it != _items.end(); ++it) {
        if (it->first == key) {
            _items.erase(it);
            return true;
        }
    }
    return false;
}

std::vector<std::string> Args::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_items.size());
    for (const auto& item : _items) {
        keys.push_back(item.first);
    }
    return keys;
}

}  // namespace engine
