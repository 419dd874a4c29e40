// Binds its canvas to the main camera: once a main camera exists and the canvas has none, the
// canvas renders in screen-space-camera mode with it. Main thread only.
#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Canvas.h"

namespace krvo {

class CameraCanvas : public engine::Component {
public:
    void SetCanvas(engine::Canvas* canvas) { _canvas = canvas; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Canvas> _canvas;
};

// Gives the main camera a background colour picked at random from a list, on its first frame.
class CameraColor : public engine::Component {
public:
    void SetColors(std::vector<engine::Color> colors) { _colors = std::move(colors); }

protected:
    void OnFirstFrame() override;

private:
    std::vector<engine::Color> _colors;
};

// A background kept across scenes: the first one stays; a later one hands its canvas's camera
// to the kept one and destroys its own object.
class Background : public engine::Component {
public:
    [[nodiscard]] static Background* Instance();
    void SetCanvas(engine::Canvas* canvas) { _canvas = canvas; }
    [[nodiscard]] engine::Canvas* GetCanvas() const { return _canvas.Get(); }

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::Canvas> _canvas;
};

// Limits the screen to portrait (or landscape) orientations, then lets it rotate within them.
class OrientationDevice : public engine::Component {
public:
    void SetIsPortrait(bool portrait) { _isPortrait = portrait; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    bool _isPortrait = true;
};

}  // namespace krvo
