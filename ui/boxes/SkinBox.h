// The layered avatar: body, face, hair and kit sprites from "Avatar/<part>/<name>"; hidden
// until a skin is set. Main thread only.
#pragma once

#include <optional>

#include "backend/Account.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"

namespace krvo {

class SkinBox : public engine::Component {
public:
    void SetData(const Account::Skin& skin);
    [[nodiscard]] const std::optional<Account::Skin>& Skin() const { return _skin; }

    // What the template sets.
    void SetParts(engine::SceneObject* root, engine::Image* body, engine::Image* face,
                  engine::Image* hair, engine::Image* kit) {
        _root = root;
        cbody = body;
        cface = face;
        chair = hair;
        ckit = kit;
    }

    engine::Ref<engine::Image> cbody;
    engine::Ref<engine::Image> cface;
    engine::Ref<engine::Image> chair;
    engine::Ref<engine::Image> ckit;

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<engine::SceneObject> _root;
    std::optional<Account::Skin> _skin;
};

}  // namespace krvo
