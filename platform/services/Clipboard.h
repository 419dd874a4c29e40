// The system clipboard as the app sees it: put a text on it, read it back.
// Main thread only. LocalClipboard keeps the text inside the process; the app runs headless,
// so no desktop clipboard tool is driven from here.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual void SetText(std::string_view text) = 0;
    [[nodiscard]] virtual std::string GetText() const = 0;
};

class LocalClipboard final : public IClipboard {
public:
    void SetText(std::string_view text) override;
    [[nodiscard]] std::string GetText() const override;

private:
    std::string _text;
};

}  // namespace platform
