// A scratch brush on a picture that no screen places: while the pointer is held over it, each
// frame clears, on its own copy of the picture, the pixels within the brush radius of the
// stroke from the last point to the pointer (the scratch cover's rule), and shows the copy again.
// A stroke that leaves the picture ends there; one coming back starts afresh. Main thread only;
// the object owns it and its copy; the image is the template's.
#pragma once

#include <cstdint>
#include <string>

#include "minigames/ScratchStroke.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/PointerEvents.h"
#include "platform/services/ScreenCapture.h"

namespace krvo {

class DrawLines : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IDragHandler {
public:
    int32_t _erSize = 10;  // brush radius in texture pixels

    ~DrawLines() override;

    // What the template sets: the image that shows the picture, and the picture.
    void SetPicture(engine::RawImage* image, platform::Texture picture);

    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;

    [[nodiscard]] const platform::Texture& Copy() const { return _texture; }
    // The alpha of a pixel, x from the left and y from the bottom.
    [[nodiscard]] uint8_t AlphaAt(int32_t px, int32_t py) const;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::RawImage> _image;
    platform::Texture _source;
    platform::Texture _texture;
    std::string _textureName;
    engine::Vector2 _pointer;
    bool _held = false;
    bool _begin = false;
    ScratchStroke::Point _last;
};

}  // namespace krvo
