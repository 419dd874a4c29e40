// The protected credential store: seals secrets (remembered passwords) with AES-256-GCM under a
// random 256-bit key kept in its own file, readable by the user only (0600), beside but never
// inside the preference store. A sealed value is printable text that a record may carry; only
// this store with the same key file turns it back into the secret. Nothing here logs a secret.
// Any thread may call it (calls are serialised). `Instance()` owns the process-wide store.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// A secret that cannot be sealed or opened: key file missing, unsafe or unreadable, a sealed
// value damaged or made under another key. The message names the cause, never the secret.
class CredentialError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CredentialStore {
public:
    // The key file is made on the first Seal; its folder must exist.
    explicit CredentialStore(std::filesystem::path keyFile);

    // The process-wide store, "credentials.key" in DataFolder::Path(), made on first use.
    static CredentialStore& Instance();
    // Points the process-wide store at another key file (tests). References taken from
    // Instance() before the call become invalid.
    static void UseKeyFile(const std::filesystem::path& keyFile);

    // Returns "sealed:v1:" followed by base64 of nonce, cipher text and tag. Throws
    // CredentialError when the key file cannot be made or read safely.
    [[nodiscard]] std::string Seal(std::string_view secret);
    // Throws CredentialError for a damaged value, a value sealed under another key, or a key
    // file that is missing, of the wrong size, not owned by the user or open to others.
    [[nodiscard]] std::string Unseal(std::string_view sealed);

    // True when the text has the form Seal produces (a clear text from older data does not).
    [[nodiscard]] static bool IsSealed(std::string_view text);

    [[nodiscard]] const std::filesystem::path& KeyFile() const { return _keyFile; }

private:
    using Key = std::array<uint8_t, 32>;
    const Key& LoadKey(bool createWhenMissing);

    std::filesystem::path _keyFile;
    std::optional<Key> _key;
    std::mutex _mutex;
};

}  // namespace platform
