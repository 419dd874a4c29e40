// Textures that the app changes while they are shown (a scratch cover), found by the name a raw
// image carries. The owner puts its texture under a name it chose, bumps the texture's revision
// after each change so that a renderer uploads it again, and takes it out before the texture
// goes. Main thread only; the book holds no texture, only the owners' pointers.
#pragma once

#include <string>
#include <string_view>

#include "platform/services/ScreenCapture.h"

namespace platform {

class LiveTextures {
public:
    // Replaces what the name held.
    static void Put(const std::string& name, const Texture* texture);
    static void Remove(std::string_view name);
    // The texture under the name, or null.
    [[nodiscard]] static const Texture* Find(std::string_view name);
    // A name no other caller got from this process.
    [[nodiscard]] static std::string NewName(std::string_view prefix);
};

}  // namespace platform
