// The app's data folder: where the preference store and the credential store keep their files.
// KRVO_DATA_DIR when set and not empty, else $XDG_DATA_HOME/krvo, else ~/.local/share/krvo.
// Any thread may call it; it reads the environment at each call.
#pragma once

#include <filesystem>

namespace platform {

class DataFolder {
public:
    // The folder path; throws engine::Error when no home folder can be found at all.
    [[nodiscard]] static std::filesystem::path Path();

    // Creates the folder (and its parents) when missing, private to the user (0700), and
    // returns it. Throws engine::Error when it cannot be created.
    static std::filesystem::path Ensure(const std::filesystem::path& folder);
};

}  // namespace platform
