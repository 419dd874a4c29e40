// Turns an XML document into a tree of XmlNode with expat as the event reader and this class
// as its handler. Documents with a document type declaration (and so any entity declaration)
// or an external entity are refused, as are trees nested deeper than MAX_DEPTH.
// Main thread only; one parser per document; the returned tree belongs to the caller.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/XmlNode.h"

struct XML_ParserStruct;

namespace krvo {

class XmlParser {
public:
    static constexpr size_t MAX_DEPTH = 512;

    // The root element, or none with an error in the log when the text is not a well-formed
    // document or is refused.
    [[nodiscard]] std::optional<XmlNode> Parse(std::string_view xmlData);

    // The reader's handler events.
    void OnStartParsing() {}
    void OnEndParsing() {}
    void OnStartElement(std::string_view name, const std::vector<std::string>& attrNames,
                        const std::vector<std::string>& attrValues);
    void OnEndElement(std::string_view name);
    void OnProcessingInstruction(std::string_view, std::string_view) {}
    void OnChars(std::string_view text);
    void OnIgnorableWhitespace(std::string_view) {}

    std::optional<XmlNode> root;

private:
    friend struct XmlParserCallbacks;
    void FlushText();

    std::vector<XmlNode> nodes;
    std::string _pendingText;
    ::XML_ParserStruct* _reader = nullptr;
    bool _refused = false;
    std::string _refusal;
};

}  // namespace krvo
