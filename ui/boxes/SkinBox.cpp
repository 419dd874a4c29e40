/*
 * Shows a skin as four image layers, each looked up by folder and part name. SetData switches the
 * root on and keeps the skin; the first frame hides the root only if no skin is kept, so one set
 * earlier stays visible.
 */
#include "ui/boxes/SkinBox.h"

#include <string>

#include "foundation/EngineUtils.h"

namespace krvo {
namespace {

// Part names come from the account record: an unknown or unsafe one shows no sprite.
void ShowPart(const engine::Ref<engine::Image>& image, const char* folder,
              const std::string& name) {
    if (engine::Image* target = image.Get()) {
        const std::optional<engine::Sprite> sprite =
            EngineUtils::SpriteResources(std::string(folder) + name);
        // The layer is written even when no sprite is found, so a part of the previous skin does
        // not stay on.
        target->SetSprite(sprite ? sprite->name : std::string());
    }
}

}  // namespace

void SkinBox::OnFirstFrame() {
    if (!_skin) {
        if (engine::SceneObject* root = _root.Get()) {
            root->SetActive(false);
        }
    }
}

void SkinBox::SetData(const Account::Skin& skin) {
    if (engine::SceneObject* root = _root.Get()) {
        root->SetActive(true);
    }
    _skin = skin;
    ShowPart(cbody, "Avatar/body/", skin.body);
    ShowPart(cface, "Avatar/face/", skin.face);
    ShowPart(chair, "Avatar/hair/", skin.hair);
    ShowPart(ckit, "Avatar/kit/", skin.kit);
}

}  // namespace krvo
