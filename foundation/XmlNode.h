// One element of a parsed XML document: name, attributes in document order, its last run of
// text and its child elements. Any thread; a plain value that owns its children.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace krvo {

class XmlNode {
public:
    std::string name;
    std::vector<std::string> attrName;
    std::vector<std::string> attrValue;
    // The last run of text directly inside the element; none when it has none.
    std::optional<std::string> content;
    std::vector<XmlNode> ChildNodes;
};

}  // namespace krvo
