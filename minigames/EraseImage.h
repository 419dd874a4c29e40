// A scratch-off cover: a writable copy of the cover's picture that the player rubs away with
// drags, and a grid of check cells (children "box0", "box1", ... row by row from the bottom)
// that decides when enough has been scratched. Each frame of a stroke clears the pixels within
// the brush radius of the segment from the last point to the pointer and clears the cells under
// the pointer; once no cell is left it calls the done handler (finger still down), and after
// the stroke ends the completed handler, once, and then stays inert. Pixel rows are counted from
// the bottom, as the cover's local space is; the texture stores them from the top. Main thread
// only; the object owns the cover, its copy and its cells; the handlers belong to the owner.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "minigames/CheckEraseImage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/PointerEvents.h"
#include "platform/services/ScreenCapture.h"

namespace krvo {

class EraseImage : public engine::Component,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
public:
    struct PixelPosition {
        int32_t x = 0;
        int32_t y = 0;
    };

    int32_t _erSize = 10;
    float _with = 500;
    float _height = 100;
    int32_t _columnBox = 5;
    int32_t _rowBox = 2;

    std::function<void()> OnNoiceCompletedHandler;
    std::function<void()> OnCompletedHandler;
    std::function<void()> OnDragHandler;

    ~EraseImage() override;

    // What the template sets: the image that shows the cover and the cover's picture.
    void SetCover(engine::RawImage* image, platform::Texture picture);

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;

    // Clears along the segment from the last point (or from this point when begin is set) to a
    // point of the cover's local space.
    void Scratch(engine::Vector2 local, bool begin);
    // The same in texture pixels, x from the left and y from the bottom.
    void ScratchPixels(int32_t px, int32_t py, bool begin);

    [[nodiscard]] const platform::Texture& CoverTexture() const { return _texture; }
    // The texture's name in platform::LiveTextures; empty before the cover is set up.
    [[nodiscard]] const std::string& TextureName() const { return _textureName; }
    [[nodiscard]] const std::vector<engine::Ref<CheckEraseImage>>& Boxes() const { return _boxes; }
    [[nodiscard]] bool IsDone() const { return _isDone; }
    [[nodiscard]] bool IsDrawing() const { return _isDrawing; }
    [[nodiscard]] bool IsRunning() const { return _run; }
    // The alpha of a pixel, x from the left and y from the bottom.
    [[nodiscard]] uint8_t AlphaAt(int32_t px, int32_t py) const;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void SetUpCover();
    void BuildBoxes();
    void CheckBoxes();

    engine::Ref<engine::RawImage> _image;
    platform::Texture _source;
    platform::Texture _texture;
    // The copy's pixels, 4 bytes each, rows stored from the top.
    std::span<uint8_t> m_Colors;
    std::string _textureName;
    std::vector<engine::Ref<CheckEraseImage>> _boxes;
    bool _isDrawing = false;
    bool _beginDrawing = false;
    PixelPosition _lastPos;
    engine::Vector2 _pointer;  // the pointer's last world position in a drag
    bool _isDone = false;
    bool _noiceDone = false;
    bool _run = true;
};

}  // namespace krvo
