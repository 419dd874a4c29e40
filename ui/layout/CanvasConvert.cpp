/*
 * Chooses between a tablet and a mobile reference resolution and applies it to the canvas scaler
 * at creation. The two sizes come from the component's own values or from a setting object, which
 * defaults to the shared instance.
 */
#include "ui/layout/CanvasConvert.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "ui/layout/DeviceDetect.h"

namespace krvo {
namespace {

std::string Shortest(float value) {
    char text[32];
    // Without a precision argument, to_chars writes the shortest text that reads back as the same
    // float.
    auto [end, error] = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, error == std::errc{} ? end : text);
}

}  // namespace

void CanvasConvert::OnCreate() {
    if (!_canvasConvertSetting) {
        _canvasConvertSetting = &CanvasConvertSetting::Instance();
    }
    if (!_canvasScaler) {
        _canvasScaler = Object().GetComponent<engine::CanvasScaler>();
    }
    // The sizes must be loaded before UpdateResolution picks one of them.
    InitSetting();
    UpdateResolution(_canvasScaler.Get());
}

void CanvasConvert::InitSetting() {
    // With neither own values nor a setting, the sizes stay as they were.
    if (_useOwnerSetting) {
        _sizeTablet = _ownerSizeTablet;
        _sizeMobile = _ownerSizeMobile;
    } else if (CanvasConvertSetting* setting = _canvasConvertSetting.Get()) {
        _sizeTablet = setting->SizeTablet;
        _sizeMobile = setting->SizeMobile;
    }
}

void CanvasConvert::UpdateResolution(engine::CanvasScaler* scaler) {
    if (scaler == nullptr) {
        return;
    }
    scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler->SetScreenMatchMode(engine::ScreenMatchMode::Expand);
    scaler->SetReferenceResolution(DeviceDetect::IsTabletResolution() ? _sizeTablet : _sizeMobile);
}

float CanvasConvert::DeviceDiagonalSizeInInches() const {
    float density = engine::Screen::Dpi();
    // Written as a negation so that NaN takes the fallback along with zero and negative densities.
    if (!(density > 0)) {
        const CanvasConvertSetting* setting = _canvasConvertSetting.Get();
        density = setting != nullptr ? setting->DPI : 160.0f;
    }
    // A 960 x 1280 screen at 320 dpi measures 3 by 4 inches, so 5 across; at a density of 160 it
    // would be 10.
    const float width = static_cast<float>(engine::Screen::Width()) / density;
    const float height = static_cast<float>(engine::Screen::Height()) / density;
    const float inches = std::sqrt(width * width + height * height);
    engine::Log::Info(Shortest(density) + "Getting device inches: " + Shortest(inches));
    return inches;
}

}  // namespace krvo
