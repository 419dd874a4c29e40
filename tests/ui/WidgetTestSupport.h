// A fixture for widget tests: a manual-clock engine, a preference store in a fresh temporary
// folder (the localisation table reads it), and UI objects made in one line.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTestSupport.h"
#include "platform/TempFolder.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/prefs/PreferenceStore.h"

namespace uitest {

class WidgetTest : public enginetest::EngineTest {
protected:
    WidgetTest() { platform::PreferenceStore::UseFile(_folder.Path() / "prefs.sqlite"); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    engine::SceneObject& Ui(std::string name, engine::SceneObject* parent = nullptr) {
        return engine::CreateUiObject(std::move(name), parent).Object();
    }
    template <class T>
    T& Add(std::string name, engine::SceneObject* parent = nullptr) {
        return Ui(std::move(name), parent).AddComponent<T>();
    }

private:
    testing_support::TempFolder _folder;
};

}  // namespace uitest
