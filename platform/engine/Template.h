// A registered template: a resource path and the builder that fills a fresh object tree.
// Returned by Resources::Load; a cheap value that shares the registered builder. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class SceneObject;

using TemplateBuilder = std::function<void(SceneObject& root)>;

class Template {
public:
    [[nodiscard]] const std::string& Path() const { return _entry->path; }
    friend bool operator==(const Template& a, const Template& b) { return a._entry == b._entry; }

private:
    friend class Resources;
    friend class Engine;
    friend SceneObject& Instantiate(const Template& source, SceneObject* parent);

    struct Entry {
        std::string path;
        TemplateBuilder builder;
    };
    explicit Template(std::shared_ptr<const Entry> entry) : _entry(std::move(entry)) {}

    std::shared_ptr<const Entry> _entry;
};

}  // namespace engine
