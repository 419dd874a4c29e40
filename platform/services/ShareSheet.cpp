#include "platform/services/ShareSheet.h"

#include "platform/engine/Log.h"

namespace platform {

void LocalShareSheet::ShareText(const std::string& text,
                                std::function<void(bool shared)> callback) {
    engine::Log::Info("[ShareSheet] share: " + text + (_answer ? " (shared)" : " (not shared)"));
    _texts.push_back(text);
    if (callback) {
        callback(_answer);
    }
}

}  // namespace platform
