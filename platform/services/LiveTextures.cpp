/*
 * Keeps one map for the whole process from names to borrowed texture pointers, without a lock.
 */
#include "platform/services/LiveTextures.h"

#include <cstdint>
#include <functional>
#include <map>

namespace platform {

namespace {

// Built on first use; std::less<> lets a string_view be looked up without building a string.
std::map<std::string, const Texture*, std::less<>>& Book() {
    static std::map<std::string, const Texture*, std::less<>> book;
    return book;
}

}  // namespace

void LiveTextures::Put(const std::string& name, const Texture* texture) {
    Book()[name] = texture;
}

void LiveTextures::Remove(std::string_view name) {
    auto& book = Book();
    if (auto found = book.find(name); found != book.end()) {
        book.erase(found);
    }
}

const Texture* LiveTextures::Find(std::string_view name) {
    const auto& book = Book();
    auto found = book.find(name);
    return found == book.end() ? nullptr : found->second;
}

// All prefixes share the counter: asking for "a" and then "b" first gives "a#1" and "b#2".
std::string LiveTextures::NewName(std::string_view prefix) {
    static uint64_t next = 0;
    return std::string(prefix) + "#" + std::to_string(++next);
}

}  // namespace platform
