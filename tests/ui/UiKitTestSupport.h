// Shared pieces of the UI kit tests: an engine fixture whose preference store lives in a fresh
// temporary folder, and placing a template-built object (so that configuration-time capture
// runs as it does for real screens).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/EngineTestSupport.h"
#include "foundation/StorageFixture.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace uitest {

class UiKitTest : public enginetest::EngineTest {
protected:
    UiKitTest() {
        platform::PreferenceStore::UseFile(_folder.Path() / "prefs.sqlite");
        engine::Random::Seed(20240607);
    }

    // Registers a template whose root has a rect and is filled by build, and places a copy
    // under parent (the scene root when null).
    engine::SceneObject& Place(const std::function<void(engine::SceneObject&)>& build,
                               engine::SceneObject* parent = nullptr) {
        const std::string path = "UiKit/Template" + std::to_string(++_templates);
        engine::Resources::Register(path, [build](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>();
            build(root);
        });
        return engine::Instantiate(*engine::Resources::Load(path), parent);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            core.Step();
        }
    }

    static engine::RectTransform& Rect(engine::SceneObject& object) {
        return dynamic_cast<engine::RectTransform&>(object.GetTransform());
    }

    // A restart of the app: the preference store is opened again from its file.
    void Restart() { platform::PreferenceStore::UseFile(_folder.Path() / "prefs.sqlite"); }

private:
    testing_support::TempFolder _folder;
    int _templates = 0;
};

}  // namespace uitest
