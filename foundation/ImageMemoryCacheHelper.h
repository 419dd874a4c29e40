// A second picture cache of the same kind as StorageTextureHelper; nothing fills or reads it.
// Made on first use (Singleton). Main thread only.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "foundation/Singleton.h"
#include "platform/services/ScreenCapture.h"

namespace krvo {

class ImageMemoryCacheHelper : public Singleton<ImageMemoryCacheHelper> {
public:
    [[nodiscard]] size_t Count() const { return _storages.size(); }

private:
    std::map<std::string, std::unique_ptr<platform::Texture>> _storages;
};

}  // namespace krvo
