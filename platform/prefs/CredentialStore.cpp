/*
 * Encrypts a text with a key held in a file and packs the result as prefix plus base64 of nonce,
 * cipher text and tag; Unseal checks and takes apart the same layout. Both get their key from
 * LoadKey, which keeps it in _key after the first success; Seal lets it create a missing key file,
 * Unseal does not. Two locks are in play: InstanceMutex guards the process-wide slot, while _mutex
 * guards the key inside one store. A failure to load the key, seal or open is thrown as
 * CredentialError.
 */
#include "platform/prefs/CredentialStore.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/prefs/DataFolder.h"

namespace platform {

namespace {

constexpr std::string_view kPrefix = "sealed:v1:";
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewContext() {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) {
        throw CredentialError("CredentialStore: cannot create a cipher context");
    }
    return context;
}

// Each started group of 3 bytes becomes 4 characters: 33 bytes give 4 * (35 / 3) = 44.
// EVP_EncodeBlock also writes a NUL behind the text, which lands on the string's own terminator
// and is not part of the returned count.
std::string Base64Encode(const std::vector<uint8_t>& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

// Reverses Base64Encode: 40 characters make room for 30 bytes, and with "==" at the end 28 remain.
// Empty text decodes to an empty vector, which Unseal then refuses for its size.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::vector<uint8_t> out(3 * (text.size() / 4));
    int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (written < 0) {
        return std::nullopt;
    }
    // EVP_DecodeBlock counts padding as zero bytes.
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    }
    out.resize(static_cast<size_t>(written) - padding);
    return out;
}

std::unique_ptr<CredentialStore>& InstanceSlot() {
    static std::unique_ptr<CredentialStore> instance;
    return instance;
}

std::mutex& InstanceMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

CredentialStore::CredentialStore(std::filesystem::path keyFile) : _keyFile(std::move(keyFile)) {}

// The lock spans both the look-up and the creation, so two first callers cannot build two stores.
// The key file itself is not touched until a Seal or Unseal needs it.
CredentialStore& CredentialStore::Instance() {
    std::lock_guard lock(InstanceMutex());
    auto& slot = InstanceSlot();
    if (!slot) {
        auto folder = DataFolder::Ensure(DataFolder::Path());
        slot = std::make_unique<CredentialStore>(folder / "credentials.key");
    }
    return *slot;
}

// The cached key goes away with the old store, so the next Seal or Unseal reads the new file.
void CredentialStore::UseKeyFile(const std::filesystem::path& keyFile) {
    std::lock_guard lock(InstanceMutex());
    InstanceSlot() = std::make_unique<CredentialStore>(keyFile);
}

// Looks at the prefix alone; a text that passes here can still be refused by Unseal as damaged.
bool CredentialStore::IsSealed(std::string_view text) {
    return text.starts_with(kPrefix);
}

// The caller must hold _mutex, because _key is read and filled here without a lock. Once a key is
// cached the file is not read again, so a later change to it does not affect this store.
const CredentialStore::Key& CredentialStore::LoadKey(bool createWhenMissing) {
    if (_key) {
        return *_key;
    }
    const std::string name = _keyFile.string();
    // O_NOFOLLOW makes a symbolic link in place of the key file fail to open instead of leading to
    // another file.
    int fd = ::open(_keyFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && createWhenMissing) {
        Key key{};
        if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
            throw CredentialError("CredentialStore: no random bytes for a new key");
        }
        // O_EXCL: never overwrite a key another process made meanwhile.
        int out = ::open(_keyFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                         S_IRUSR | S_IWUSR);
        if (out >= 0) {
            bool written =
                ::write(out, key.data(), key.size()) == static_cast<ssize_t>(key.size()) &&
                ::fsync(out) == 0;
            ::close(out);
            // A partly written file must not stay behind: later loads would find it and reject it
            // for its size instead of making a new key.
            if (!written) {
                ::unlink(_keyFile.c_str());
                throw CredentialError("CredentialStore: cannot write the key file " + name);
            }
            _key = key;
            return *_key;
        }
        // EEXIST means another creator was first. The key generated here is dropped and the
        // existing file opened, so that both sides seal under one key.
        if (errno != EEXIST) {
            throw CredentialError("CredentialStore: cannot create the key file " + name);
        }
        fd = ::open(_keyFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) {
        throw CredentialError("CredentialStore: cannot open the key file " + name);
    }
    struct stat info {};
    // The checks use the open descriptor, not the path, so the file examined is the same one that
    // is read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw CredentialError("CredentialStore: the key file " + name + " is not a plain file");
    }
    // Any permission bit for group or others is refused: mode 0644 leaves 0044 after the mask and
    // throws, 0600 leaves 0. The owner's own bits are not examined.
    if (info.st_uid != ::geteuid() || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        ::close(fd);
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        throw CredentialError("CredentialStore: the key file " + name + " has mode " + mode +
                              " or another owner; it must be 0600 and the user's own");
    }
    Key key{};
    ssize_t got = ::read(fd, key.data(), key.size());
    char extra = 0;
    // Tries for a 33rd byte, since a full 32-byte read alone would also accept a longer file.
    bool longer = ::read(fd, &extra, 1) > 0;
    ::close(fd);
    if (got != static_cast<ssize_t>(key.size()) || longer) {
        throw CredentialError("CredentialStore: the key file " + name + " is not a 256-bit key");
    }
    _key = key;
    return *_key;
}

std::string CredentialStore::Seal(std::string_view secret) {
    std::lock_guard lock(_mutex);
    const Key& key = LoadKey(true);

    // For a 5-byte secret the buffer has 33 bytes: nonce at 0 to 11, cipher text at 12 to 16, tag
    // at 17 to 32.
    std::vector<uint8_t> out(kNonceSize + secret.size() + kTagSize);
    // GCM must not see the same nonce twice under one key, so each call draws a new one. Sealing
    // the same secret again therefore gives a different text.
    if (RAND_bytes(out.data(), static_cast<int>(kNonceSize)) != 1) {
        throw CredentialError("CredentialStore: no random bytes for a nonce");
    }
    auto context = NewContext();
    int length = 0;
    // GCM adds no padding, so the cipher text is as long as the secret. The order is fixed: the
    // tag exists only after EVP_EncryptFinal_ex.
    bool ok = EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(),
                                 out.data()) == 1 &&
              EVP_EncryptUpdate(context.get(), out.data() + kNonceSize, &length,
                                reinterpret_cast<const unsigned char*>(secret.data()),
                                static_cast<int>(secret.size())) == 1 &&
              EVP_EncryptFinal_ex(context.get(), out.data() + kNonceSize + length, &length) == 1 &&
              EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                                  out.data() + kNonceSize + secret.size()) == 1;
    if (!ok) {
        throw CredentialError("CredentialStore: sealing failed");
    }
    return std::string(kPrefix) + Base64Encode(out);
}

std::string CredentialStore::Unseal(std::string_view sealed) {
    if (!IsSealed(sealed)) {
        throw CredentialError("CredentialStore: the value is not a sealed credential");
    }
    auto bytes = Base64Decode(sealed.substr(kPrefix.size()));
    // Exactly 28 bytes is valid: that is an empty secret, with nonce and tag but no cipher text.
    if (!bytes || bytes->size() < kNonceSize + kTagSize) {
        throw CredentialError("CredentialStore: the sealed credential is damaged");
    }
    std::lock_guard lock(_mutex);
    // A missing key file is an error here: a newly made key could not open a value sealed earlier.
    const Key& key = LoadKey(false);

    const size_t cipherSize = bytes->size() - kNonceSize - kTagSize;
    std::string secret(cipherSize, '\0');
    auto context = NewContext();
    int length = 0;
    uint8_t* tag = bytes->data() + kNonceSize + cipherSize;
    // The tag has to be set before EVP_DecryptFinal_ex, the step that verifies it. Until that
    // succeeds, the bytes in secret are unverified.
    bool ok =
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytes->data()) ==
            1 &&
        EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(secret.data()), &length,
                          bytes->data() + kNonceSize, static_cast<int>(cipherSize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag) ==
            1 &&
        EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(secret.data()) + length,
                            &length) == 1;
    if (!ok) {
        // EVP_DecryptUpdate may already have written clear text, so the buffer is wiped before the
        // throw.
        OPENSSL_cleanse(secret.data(), secret.size());
        throw CredentialError(
            "CredentialStore: the sealed credential does not open with this key (another key "
            "or damaged)");
    }
    return secret;
}

}  // namespace platform
