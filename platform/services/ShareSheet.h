// The system share sheet: offers a text, or a picture file with a text, to the apps that take
// one and answers whether it was shared. Main thread only.
//
// LocalShareSheet has no sheet to open: it logs the text and answers at once with the answer
// set on it (shared, unless told otherwise), keeping every text and picture offered for its
// caller to read.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// A picture offered with a text: the file (a "file://" address of it travels as the stream)
// and its type, e.g. "image/png".
struct SharedPicture {
    std::filesystem::path file;
    std::string mimeType;
    std::string text;
};

class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    // The callback runs once, with true when the text was shared.
    virtual void ShareText(const std::string& text, std::function<void(bool shared)> callback) = 0;
    // The file must exist until the callback runs.
    virtual void SharePicture(const SharedPicture& picture,
                              std::function<void(bool shared)> callback) = 0;
};

class LocalShareSheet final : public IShareSheet {
public:
    void ShareText(const std::string& text, std::function<void(bool shared)> callback) override;
    void SharePicture(const SharedPicture& picture,
                      std::function<void(bool shared)> callback) override;

    void SetAnswer(bool shared) { _answer = shared; }
    [[nodiscard]] const std::vector<std::string>& Texts() const { return _texts; }
    // Each picture offered, with the bytes its file held when offered.
    struct Offered {
        SharedPicture picture;
        std::string bytes;
    };
    [[nodiscard]] const std::vector<Offered>& Pictures() const { return _pictures; }

private:
    bool _answer = true;
    std::vector<std::string> _texts;
    std::vector<Offered> _pictures;
};

}  // namespace platform
