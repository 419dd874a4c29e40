// Test views and components that write each lifecycle hook into a journal as "<tag>.<Hook>",
// with optional actions run inside OnInit and OnActive.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "FrameFixture.h"
#include "foundation/BaseComponent.h"
#include "foundation/BaseSceneView.h"
#include "foundation/BaseView.h"

namespace foundationtest {

// An override of a start or event hook runs the Base hook first and writes its entry afterwards,
// so an entry in the journal means that Base's part has already returned. The journal is held by
// reference and must outlive the probe.
template <class Base>
class Probe : public Base {
public:
    Probe(Journal& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}

    std::function<void(Probe&)> onInit, onActive;
    bool recordFrames = false;

protected:
    void OnInit() override {
        Base::OnInit();
        Write("OnInit", onInit);
    }
    void OnActive() override {
        Base::OnActive();
        Write("OnActive", onActive);
    }
    void OnAddEvent() override {
        Base::OnAddEvent();
        Write("OnAddEvent", {});
    }
    void OnRemoveEvent() override {
        Base::OnRemoveEvent();
        Write("OnRemoveEvent", {});
    }
    // Frame entries are opt-in, as one per frame would otherwise break the exact journals that
    // tests compare.
    void OnFrame() override {
        if (recordFrames) {
            _journal.push_back(_tag + ".Frame");
        }
    }

    // The entry goes in before the action runs, so whatever the action sets off is journaled after
    // it. An empty action, such as the {} passed by OnAddEvent, is skipped, since calling an empty
    // std::function throws.
    void Write(const char* hook, const std::function<void(Probe&)>& action) {
        _journal.push_back(_tag + "." + hook);
        if (action) {
            action(*this);
        }
    }

    Journal& _journal;
    std::string _tag;
};

using ViewProbe = Probe<krvo::BaseView>;

class ComponentProbe : public Probe<krvo::BaseComponent> {
public:
    using Probe::Probe;

protected:
    void OnInitAfterEvent() override {
        BaseComponent::OnInitAfterEvent();
        Write("OnInitAfterEvent", {});
    }
};

// A scene root view; with overrideHome its home button only writes "<tag>.Home".
class SceneViewProbe : public Probe<krvo::BaseSceneView> {
public:
    using Probe::Probe;
    bool overrideHome = false;

protected:
    void OnClickHomeButtonHandler() override {
        // The flag is read at the click, so it may be set after the view is created.
        if (overrideHome) {
            Write("Home", {});
        } else {
            BaseSceneView::OnClickHomeButtonHandler();
        }
    }
};

}  // namespace foundationtest
