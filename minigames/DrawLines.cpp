/*
 * Rubs a brush through a private copy of a picture. Pointer events only record the position and
 * the state of the stroke; OnFrame turns them into texture pixels and clears them, so several
 * events between two frames give one segment. The copy is published under a generated name, and an
 * empty name means that there is nothing to draw on.
 */
#include "minigames/DrawLines.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/services/LiveTextures.h"

namespace krvo {

DrawLines::~DrawLines() {
    // OnDestroy empties the name after removing the texture, so the entry is removed here only if
    // that has not happened.
    if (!_textureName.empty()) {
        platform::LiveTextures::Remove(_textureName);
    }
}

void DrawLines::SetPicture(engine::RawImage* image, platform::Texture picture) {
    _image = image;
    _source = std::move(picture);
}

void DrawLines::OnFirstFrame() {
    const size_t bytes = static_cast<size_t>(std::max(_source.width, 0)) *
                         static_cast<size_t>(std::max(_source.height, 0)) * 4;
    // Returning here leaves _textureName empty, which keeps OnFrame from drawing.
    if (bytes == 0 || _source.rgba.size() < bytes) {
        engine::Log::Error("DrawLines: no picture to draw on");
        return;
    }
    _texture = _source;
    _textureName = platform::LiveTextures::NewName("DrawLines");
    // The registry is given the address of the member, so the entry has to go before this object
    // does.
    platform::LiveTextures::Put(_textureName, &_texture);
    if (engine::RawImage* image = _image.Get()) {
        image->SetTexture(_textureName);
    }
}

void DrawLines::OnDestroy() {
    if (!_textureName.empty()) {
        platform::LiveTextures::Remove(_textureName);
        _textureName.clear();
    }
}

void DrawLines::OnPointerDown(engine::PointerEventData& event) {
    _pointer = event.position;
    _held = true;
    _begin = true;
}

void DrawLines::OnPointerUp(engine::PointerEventData& event) {
    _pointer = event.position;
    _held = false;
}

void DrawLines::OnDrag(engine::PointerEventData& event) {
    _pointer = event.position;
}

void DrawLines::OnFrame() {
    auto* rect = dynamic_cast<engine::RectTransform*>(&GetTransform());
    if (!_held || rect == nullptr || _textureName.empty()) {
        return;
    }
    if (!rect->ContainsWorldPoint(_pointer)) {
        _begin = true;  // off the picture: the stroke starts again where it comes back
        return;
    }
    const engine::Rect r = rect->GetRect();
    if (r.width <= 0 || r.height <= 0) {
        return;
    }
    const engine::Vector2 local = rect->WorldToLocal(_pointer);
    // Shifts by the rectangle's corner, then scales: at local x 0 in a rectangle from -100 to 100,
    // a 400 pixel wide texture gives pixel 200.
    const ScratchStroke::Point at{
        static_cast<int32_t>((local.x - r.x) * static_cast<float>(_texture.width) / r.width),
        static_cast<int32_t>((local.y - r.y) * static_cast<float>(_texture.height) / r.height)};
    // A fresh stroke starts and ends at the same point, so it does not join up with the previous
    // one.
    const ScratchStroke::Point from = _begin ? at : _last;
    _begin = false;
    _last = at;
    std::span<uint8_t> pixels(_texture.rgba.data(), _texture.rgba.size());
    if (ScratchStroke::Clear(pixels, _texture.width, _texture.height, from, at, _erSize)) {
        ++_texture.revision;
    }
}

uint8_t DrawLines::AlphaAt(int32_t px, int32_t py) const {
    if (px < 0 || py < 0 || px >= _texture.width || py >= _texture.height) {
        return 0;
    }
    // Rows are stored from the top: with height 50, y 0 reads row 49. The 3 picks the alpha byte.
    return _texture
        .rgba[(static_cast<size_t>(_texture.height - 1 - py) * _texture.width + px) * 4 + 3];
}

}  // namespace krvo
