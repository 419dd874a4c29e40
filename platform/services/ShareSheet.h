// The system share sheet: offers a text to the apps that take one and answers whether it was
// shared. Main thread only.
//
// LocalShareSheet has no sheet to open: it logs the text and answers at once with the answer
// set on it (shared, unless told otherwise), keeping every text offered for its caller to read.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    // The callback runs once, with true when the text was shared.
    virtual void ShareText(const std::string& text, std::function<void(bool shared)> callback) = 0;
};

class LocalShareSheet final : public IShareSheet {
public:
    void ShareText(const std::string& text, std::function<void(bool shared)> callback) override;

    void SetAnswer(bool shared) { _answer = shared; }
    [[nodiscard]] const std::vector<std::string>& Texts() const { return _texts; }

private:
    bool _answer = true;
    std::vector<std::string> _texts;
};

}  // namespace platform
