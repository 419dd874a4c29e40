// The shared reference sizes of adapted canvases (1000 x 1000 on tablets, 750 x 750 on
// phones) and the density to assume when the screen reports none. A settings asset: the
// template "CanvasConvertSetting" builds an object carrying this component; Instance() loads
// it once (kept across scenes) and throws krvo::Error "CanvasConvertSetting not found!!!" when
// the template is missing. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace krvo {

class CanvasConvertSetting : public engine::Component {
public:
    static constexpr const char* SETTING_PATH = "CanvasConvertSetting";

    [[nodiscard]] static CanvasConvertSetting& Instance();

    engine::Vector2 SizeTablet{1000.0f, 1000.0f};
    engine::Vector2 SizeMobile{750.0f, 750.0f};
    float DPI = 160.0f;
    float EDITOR_DPI = 380.0f;
};

}  // namespace krvo
