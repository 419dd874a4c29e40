// A card widget for tests: shows a fixed card name ("" or "--" for no card).
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "rules/CardItem.h"

namespace krvo::test {

class TestCardItem final : public rules::CardItem {
public:
    explicit TestCardItem(std::string name) : _name(name == "--" ? std::string() : name) {}
    [[nodiscard]] std::string CardName() const override { return _name; }

private:
    std::string _name;
};

// The widgets of a hand written as "3S 4D -- 5C"; owns them.
class Widgets {
public:
    explicit Widgets(const std::string& text) {
        std::istringstream in(text);
        for (std::string name; in >> name;) {
            _owned.push_back(std::make_unique<TestCardItem>(name));
            _list.push_back(_owned.back().get());
        }
    }

    [[nodiscard]] std::vector<rules::CardItem*>& List() { return _list; }
    [[nodiscard]] rules::CardItem* At(std::size_t index) const { return _owned.at(index).get(); }
    // The first widget showing that name.
    [[nodiscard]] rules::CardItem* Of(const std::string& name) const {
        for (const auto& widget : _owned) {
            if (widget->CardName() == name) {
                return widget.get();
            }
        }
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<TestCardItem>> _owned;
    std::vector<rules::CardItem*> _list;
};

inline std::string Text(const std::vector<rules::CardItem*>& widgets) {
    std::string text;
    for (const rules::CardItem* widget : widgets) {
        if (!text.empty()) {
            text += " ";
        }
        text += widget == nullptr ? "null" : widget->CardName().empty() ? "--" : widget->CardName();
    }
    return text;
}

}  // namespace krvo::test
