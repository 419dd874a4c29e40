// Gives its canvas's scaler the reference resolution of the device kind, once, when created:
// scale with the screen size, match mode Expand, the tablet size on tablets and the mobile size
// otherwise, from the shared settings or from its own sizes. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "ui/layout/CanvasConvertSetting.h"

namespace krvo {

class CanvasConvert : public engine::Component {
public:
    void InitSetting();
    void UpdateResolution(engine::CanvasScaler* scaler);
    [[nodiscard]] float DeviceDiagonalSizeInInches() const;

    // What the template sets.
    void SetCanvasConvertSetting(CanvasConvertSetting* setting) { _canvasConvertSetting = setting; }
    void SetCanvasScaler(engine::CanvasScaler* scaler) { _canvasScaler = scaler; }
    void SetUseOwnerSetting(bool use) { _useOwnerSetting = use; }
    void SetOwnerSizes(engine::Vector2 tablet, engine::Vector2 mobile) {
        _ownerSizeTablet = tablet;
        _ownerSizeMobile = mobile;
    }
    [[nodiscard]] engine::Vector2 SizeTablet() const { return _sizeTablet; }
    [[nodiscard]] engine::Vector2 SizeMobile() const { return _sizeMobile; }

protected:
    void OnCreate() override;

private:
    engine::Ref<CanvasConvertSetting> _canvasConvertSetting;
    engine::Ref<engine::CanvasScaler> _canvasScaler;
    bool _useOwnerSetting = false;
    engine::Vector2 _ownerSizeTablet{1000.0f, 1000.0f};
    engine::Vector2 _ownerSizeMobile{750.0f, 750.0f};
    engine::Vector2 _sizeTablet{1000.0f, 1000.0f};
    engine::Vector2 _sizeMobile{750.0f, 750.0f};
};

}  // namespace krvo
