/*
 * Puts typed loads and saves over the platform preference store. Loads pass the key through
 * TestKey first and fall back to the caller's default; each Save sets one value and then flushes
 * the store, so saving many keys costs one flush apiece. The JSON templates that read or write a
 * record go through LoadString and the string Save, so they follow the same path.
 */
#include "foundation/StorageManager.h"

#include <charconv>

#include "foundation/StorageKey.h"
#include "platform/prefs/PreferenceStore.h"

namespace krvo {

namespace {

platform::PreferenceStore& Store() {
    return platform::PreferenceStore::Instance();
}

}  // namespace

void StorageManager::TestKey(std::string_view key) {
    StorageKey::Instance().TestKey(key);
}

void StorageManager::Flush() {
    Store().Save();
}

void StorageManager::WarnUndecodable(std::string_view key, std::string_view what) {
    engine::Log::Warning("StorageManager: key '" + std::string(key) + "' does not hold " +
                         std::string(what) + "; the default is used");
}

bool StorageManager::LoadBool(std::string_view key, bool fallback) {
    TestKey(key);
    // Only a stored 1 is true: 0, 2 or -1 all read as false, whatever the fallback.
    return Store().GetInt(key, fallback ? 1 : 0) == 1;
}

int32_t StorageManager::LoadInt(std::string_view key, int32_t fallback) {
    TestKey(key);
    return Store().GetInt(key, fallback);
}

float StorageManager::LoadFloat(std::string_view key, float fallback) {
    TestKey(key);
    return Store().GetFloat(key, fallback);
}

std::string StorageManager::LoadString(std::string_view key, std::string_view fallback) {
    TestKey(key);
    return Store().GetString(key, fallback);
}

int64_t StorageManager::LoadLong(std::string_view key, int64_t fallback) {
    TestKey(key);
    // A missing key is ordinary and returns quietly; past this test, text that does not parse is
    // logged.
    if (!Store().HasKey(key)) {
        return fallback;
    }
    std::string text = Store().GetString(key, "");
    // Only what Save writes: an optional minus and decimal digits, nothing around them.
    int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes no leading space or plus sign and stops at the first non-digit, so "12x"
    // yields 12 with end before last and is refused; a number too big for 64 bits sets error.
    auto [end, error] = std::from_chars(first, last, value);
    if (text.empty() || error != std::errc() || end != last) {
        WarnUndecodable(key, "a 64-bit decimal number");
        return fallback;
    }
    return value;
}

void StorageManager::Save(std::string_view key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
    Flush();
}

void StorageManager::Save(std::string_view key, int32_t value) {
    Store().SetInt(key, value);
    Flush();
}

void StorageManager::Save(std::string_view key, int64_t value) {
    Store().SetString(key, std::to_string(value));
    Flush();
}

void StorageManager::Save(std::string_view key, float value) {
    Store().SetFloat(key, value);
    Flush();
}

void StorageManager::Save(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
    Flush();
}

void StorageManager::Remove(std::string_view key) {
    Store().DeleteKey(key);
}

bool StorageManager::Exist(std::string_view key) {
    return Store().HasKey(key);
}

void StorageManager::RemoveAll() {
    Store().DeleteAll();
}

}  // namespace krvo
