/*
 * Hands texts and pictures to the platform's share sheet. A text goes straight through; a picture
 * or screenshot waits in a routine for the end of the frame and then passes through Offer, which
 * encodes it, writes it to one fixed file and opens the sheet with that path. Each new picture
 * therefore replaces the one before. A failure ahead of the sheet is logged and reported to the
 * callback as false; after that the sheet holds the callback.
 */
#include "economy/Share.h"

#include <fstream>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/prefs/DataFolder.h"
#include "platform/services/PngEncoder.h"
#include "platform/services/Services.h"

namespace krvo {
namespace {

// Writes the bytes beside the target and renames them over it; false (logged) on failure,
// leaving any earlier picture as it was.
bool WriteWhole(const std::filesystem::path& target, const std::string& bytes) {
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so the test that follows also catches a write that
        // fails only at the end, such as on a full disk.
        out.close();
        if (!out) {
            engine::Log::Error("[Share] cannot write " + temporary.string());
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code failure;
    std::filesystem::rename(temporary, target, failure);
    if (failure) {
        engine::Log::Error("[Share] cannot replace " + target.string() + ": " + failure.message());
        // The error code is reused here, so the message above has to be logged before this call
        // overwrites it.
        std::filesystem::remove(temporary, failure);
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path Share::PicturePath() {
    return platform::DataFolder::Path() / PICTURE_FILE;
}

void Share::ShareText(const std::string& text, Callback callback) {
    platform::Services::ShareSheet().ShareText(text, std::move(callback));
}

void Share::SharePicture(platform::Texture texture, const std::string& text, Callback callback) {
    StartRoutine(SharePictureAtEndOfFrame(std::move(texture), text, std::move(callback)));
}

void Share::ShareScreenshot(const std::string& text, Callback callback) {
    StartRoutine(ShareScreenshotAtEndOfFrame(text, std::move(callback)));
}

// Text and callback are taken by value because the routine outlives the call that started it;
// references would dangle after the wait.
engine::Routine Share::SharePictureAtEndOfFrame(platform::Texture texture, std::string text,
                                                Callback callback) {
    auto end = engine::Wait::EndOfFrame();
    co_await end;
    Offer(texture, text, callback);
}

engine::Routine Share::ShareScreenshotAtEndOfFrame(std::string text, Callback callback) {
    auto end = engine::Wait::EndOfFrame();
    co_await end;
    platform::Texture screen = platform::Services::ScreenCapture().Capture();
    // Alpha is each fourth byte, from index 3: two pixels take 8 bytes, and bytes 3 and 7 become
    // 255. The picture is then opaque whatever alpha the capture held.
    for (size_t alpha = 3; alpha < screen.rgba.size(); alpha += 4) {
        screen.rgba[alpha] = 255;
    }
    Offer(screen, text, callback);
}

void Share::Offer(const platform::Texture& texture, const std::string& text,
                  const Callback& callback) {
    std::string error;
    // Encoding comes before any file is touched, so a texture that cannot be encoded leaves the
    // earlier picture in place.
    const std::optional<std::string> png = platform::PngEncoder::Encode(texture, &error);
    std::filesystem::path path;
    bool written = false;
    if (!png) {
        engine::Log::Error("[Share] the picture cannot be encoded: " + error);
    } else {
        // Finding or creating the folder may throw; caught here, it ends like any other failed
        // write, with `written` still false.
        try {
            path = PicturePath();
            platform::DataFolder::Ensure(path.parent_path());
            written = WriteWhole(path, *png);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[Share] no data folder: ") + e.what());
        }
    }
    if (!written) {
        if (callback) {
            callback(false);
        }
        return;
    }
    platform::Services::ShareSheet().SharePicture({path, PICTURE_TYPE, text}, callback);
}

}  // namespace krvo
