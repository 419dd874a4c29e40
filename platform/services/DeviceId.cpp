/*
 * Answers with the override if one is set, else with a hash of the machine's id, worked out once
 * per process. One mutex guards both paths.
 */
#include "platform/services/DeviceId.h"

#include <openssl/sha.h>
#include <unistd.h>

#include <fstream>
#include <mutex>

namespace platform {
namespace {

std::mutex g_mutex;
std::optional<std::string> g_override;

// The first file with a non-empty first line wins; the host name is the last resort.
std::string MachineText() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string line;
        if (in && std::getline(in, line) && !line.empty())
            return line;
    }
    char host[256] = {};
    // One byte less than the buffer, so a cut-off name still ends in a zero.
    gethostname(host, sizeof host - 1);
    return host;
}

std::string Hashed(const std::string& text) {
    std::string salted = "krvo-device:" + text;
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(salted.data()), salted.size(), digest);
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Uses 16 of the digest's 32 bytes, giving 32 hex digits.
    for (int i = 0; i < 16; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

}  // namespace

std::string DeviceId::Get() {
    std::lock_guard lock(g_mutex);
    if (g_override)
        return *g_override;
    static const std::string id = Hashed(MachineText());
    return id;
}

void DeviceId::SetOverride(std::optional<std::string> id) {
    std::lock_guard lock(g_mutex);
    g_override = std::move(id);
}

}  // namespace platform
