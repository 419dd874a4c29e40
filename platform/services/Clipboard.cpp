/*
 * Keeps one text in memory; setting replaces it, reading copies it.
 */
#include "platform/services/Clipboard.h"

namespace platform {

void LocalClipboard::SetText(std::string_view text) {
    _text.assign(text);
}

std::string LocalClipboard::GetText() const {
    return _text;
}

}  // namespace platform
