// The share sheet of the app: a text, a picture with a text, or the screen as drawn. A picture
// is written as PNG to "ShareScores.png" in the app's data folder at the end of the frame (a
// temporary file renamed over it, so a reader never sees half a file) and offered with the
// type "image/png". Found in the scene or made on first use, kept across scenes; main thread
// only. Nothing in the app calls it yet.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "foundation/Singleton.h"
#include "platform/engine/Routine.h"
#include "platform/services/ScreenCapture.h"

namespace krvo {

class Share : public Singleton<Share> {
public:
    static constexpr const char* PICTURE_FILE = "ShareScores.png";
    static constexpr const char* PICTURE_TYPE = "image/png";

    using Callback = std::function<void(bool shared)>;

    [[nodiscard]] static std::filesystem::path PicturePath();

    void ShareText(const std::string& text, Callback callback = {});
    // The callback hears false when the picture could not be written.
    void SharePicture(platform::Texture texture, const std::string& text, Callback callback = {});
    // The whole screen at the end of this frame, without its alpha.
    void ShareScreenshot(const std::string& text, Callback callback = {});

private:
    engine::Routine SharePictureAtEndOfFrame(platform::Texture texture, std::string text,
                                             Callback callback);
    engine::Routine ShareScreenshotAtEndOfFrame(std::string text, Callback callback);
    static void Offer(const platform::Texture& texture, const std::string& text,
                      const Callback& callback);
};

}  // namespace krvo
