/*
 * Chooses the data folder from the environment, with the user database as last resort, and creates
 * it on request. Path only computes a name and touches no folder; the stores pass its result to
 * Ensure before placing files there.
 */
#include "platform/prefs/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/engine/Error.h"

namespace platform {

namespace {

// An unset variable and an empty one both come back as an empty string, so callers need a single
// test.
std::string NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

std::filesystem::path DataFolder::Path() {
    if (auto dir = NonEmptyEnv("KRVO_DATA_DIR"); !dir.empty()) {
        return dir;
    }
    // The app's own subfolder is added here, so /data gives /data/krvo; KRVO_DATA_DIR above is
    // taken as it stands.
    if (auto xdg = NonEmptyEnv("XDG_DATA_HOME"); !xdg.empty()) {
        return std::filesystem::path(xdg) / "krvo";
    }
    std::string home = NonEmptyEnv("HOME");
    if (home.empty()) {
        if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir) {
            home = entry->pw_dir;
        }
    }
    if (home.empty()) {
        throw engine::Error("DataFolder: no KRVO_DATA_DIR, XDG_DATA_HOME or home folder");
    }
    return std::filesystem::path(home) / ".local" / "share" / "krvo";
}

// The mode is set only on a folder created here, and only on the last path component; a folder
// that already exists keeps its permissions.
std::filesystem::path DataFolder::Ensure(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            throw engine::Error("DataFolder: cannot create " + folder.string() + ": " +
                                error.message());
        }
        // Settings and the credential key live here: only the user may look inside.
        ::chmod(folder.c_str(), S_IRWXU);
    } else if (!std::filesystem::is_directory(folder, error)) {
        throw engine::Error("DataFolder: " + folder.string() + " is not a folder");
    }
    return folder;
}

}  // namespace platform
