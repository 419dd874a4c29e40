/*
 * Runs a scratch cover from first touch to completion. The first frame copies the picture,
 * publishes the copy and builds the check cells; drag events then record the pointer and whether a
 * stroke is on, and OnFrame does the rest. In each drawing frame it clears pixels first and tests
 * the cells second. Completion depends on the cells alone, not on how many pixels are gone.
 * _isDone, _noiceDone and _run carry the state from there, so that each of the two completion
 * handlers is called at most once.
 */
#include "minigames/EraseImage.h"

#include <algorithm>
#include <utility>

#include "minigames/ScratchStroke.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/services/LiveTextures.h"

namespace krvo {

EraseImage::~EraseImage() {
    if (!_textureName.empty()) {
        platform::LiveTextures::Remove(_textureName);
    }
}

void EraseImage::SetCover(engine::RawImage* image, platform::Texture picture) {
    _image = image;
    _source = std::move(picture);
}

void EraseImage::OnFirstFrame() {
    SetUpCover();
    BuildBoxes();
}

void EraseImage::OnDestroy() {
    if (!_textureName.empty()) {
        platform::LiveTextures::Remove(_textureName);
        _textureName.clear();
    }
}

void EraseImage::SetUpCover() {
    const size_t bytes = static_cast<size_t>(std::max(_source.width, 0)) *
                         static_cast<size_t>(std::max(_source.height, 0)) * 4;
    // On this path m_Colors and the name stay empty, while the cells are still built.
    if (bytes == 0 || _source.rgba.size() < bytes) {
        engine::Log::Error("EraseImage: the cover has no picture; nothing can be scratched");
        return;
    }
    _texture = _source;
    _texture.wrapMode = platform::TextureWrapMode::Clamp;
    // The span points into the copy's own buffer, so _texture.rgba must not be resized or replaced
    // while it is in use.
    m_Colors = std::span<uint8_t>(_texture.rgba.data(), bytes);
    _textureName = platform::LiveTextures::NewName("EraseImage");
    platform::LiveTextures::Put(_textureName, &_texture);
    if (engine::RawImage* image = _image.Get()) {
        image->SetTexture(_textureName);
    }
}

void EraseImage::BuildBoxes() {
    if (_columnBox <= 0 || _rowBox <= 0) {
        return;
    }
    // With the defaults a cell is 500 / 5 = 100 wide and 100 / 2 = 50 high.
    const engine::Vector2 cell{_with / static_cast<float>(_columnBox),
                               _height / static_cast<float>(_rowBox)};
    int32_t n = 0;
    for (int32_t r = 0; r < _rowBox; ++r) {
        for (int32_t c = 0; c < _columnBox; ++c) {
            engine::SceneObject& box = engine::CreateObject("box" + std::to_string(n++), &Object());
            CheckEraseImage& check = box.AddComponent<CheckEraseImage>();
            check.SetBox({0, 0}, cell);
            box.GetTransform().SetLocalScale({1, 1, 0});
            // The half step gives the cell's centre, measured from the middle of the cover: by
            // default box0 lies at (-200, -25) and box9 at (200, 25).
            box.GetTransform().SetLocalPosition(
                {-_with / 2 + cell.x * (static_cast<float>(c) + 0.5f),
                 -_height / 2 + cell.y * (static_cast<float>(r) + 0.5f), 0});
            _boxes.emplace_back(&check);
        }
    }
}

void EraseImage::OnBeginDrag(engine::PointerEventData& event) {
    _pointer = event.position;
    _beginDrawing = true;
    _isDrawing = true;
}

void EraseImage::OnDrag(engine::PointerEventData& event) {
    _pointer = event.position;
    // Called once per drag event, not per frame, and without a look at _run.
    if (OnDragHandler) {
        OnDragHandler();
    }
}

void EraseImage::OnEndDrag(engine::PointerEventData& event) {
    _pointer = event.position;
    _isDrawing = false;
}

void EraseImage::OnFrame() {
    if (!_run) {
        return;
    }
    if (_isDrawing) {
        auto* rect = dynamic_cast<engine::RectTransform*>(&GetTransform());
        if (rect != nullptr) {
            Scratch(rect->WorldToLocal(_pointer), _beginDrawing);
        }
        // Reset only after a drawing frame has used it, so a stroke's first segment starts at its
        // own point.
        _beginDrawing = false;
        CheckBoxes();
    }
    // The flag is set before the call, so later frames cannot repeat it while the finger stays
    // down.
    if (_isDone && !_noiceDone) {
        _noiceDone = true;
        // A copy: the owner may clear the handlers from inside.
        if (std::function<void()> handler = OnNoiceCompletedHandler) {
            handler();
        }
    }
    // Waits for the stroke to end. _run goes off before the handler runs, and every later frame
    // returns at the top.
    if (!_isDrawing && _isDone) {
        _run = false;
        if (std::function<void()> handler = OnCompletedHandler) {
            handler();
        }
    }
}

void EraseImage::CheckBoxes() {
    // Without cells, the first drawing frame already counts as done.
    if (_boxes.empty()) {
        _isDone = true;
        return;
    }
    bool anyActive = false;
    for (const engine::Ref<CheckEraseImage>& ref : _boxes) {
        CheckEraseImage* box = ref.Get();
        if (box == nullptr || !box->Object().ActiveSelf()) {
            continue;
        }
        // Counted before the cell is switched off, so the frame that clears the last cell still
        // sees one; _isDone is set by the next drawing frame that finds none. Cells that no longer
        // exist count as cleared.
        anyActive = true;
        if (box->Contains(_pointer)) {
            box->Object().SetActive(false);
        }
    }
    if (!anyActive) {
        _isDone = true;
    }
}

void EraseImage::Scratch(engine::Vector2 local, bool begin) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&GetTransform());
    if (rect == nullptr) {
        return;
    }
    const engine::Rect r = rect->GetRect();
    if (r.width <= 0 || r.height <= 0) {
        return;
    }
    // Local x runs from r.x: at 0 in a rectangle from -250 to 250, a 1000 pixel wide copy gives
    // pixel 500.
    const auto px =
        static_cast<int32_t>((local.x - r.x) * static_cast<float>(_texture.width) / r.width);
    const auto py =
        static_cast<int32_t>((local.y - r.y) * static_cast<float>(_texture.height) / r.height);
    ScratchPixels(px, py, begin);
}

void EraseImage::ScratchPixels(int32_t px, int32_t py, bool begin) {
    // At the start of a stroke both ends are the same point, which clears a single brush mark.
    const PixelPosition previous = begin ? PixelPosition{px, py} : _lastPos;
    _lastPos = {px, py};
    if (ScratchStroke::Clear(m_Colors, _texture.width, _texture.height, {previous.x, previous.y},
                             {px, py}, _erSize)) {
        // The revision moves only when Clear reports a change, so a pass over cleared pixels
        // leaves it alone.
        ++_texture.revision;
    }
}

uint8_t EraseImage::AlphaAt(int32_t px, int32_t py) const {
    if (px < 0 || py < 0 || px >= _texture.width || py >= _texture.height || m_Colors.empty()) {
        return 0;
    }
    // Turns y over, since row 0 is stored at the top: with height 100, y 0 reads row 99.
    return m_Colors[(static_cast<size_t>(_texture.height - 1 - py) * _texture.width + px) * 4 + 3];
}

}  // namespace krvo
