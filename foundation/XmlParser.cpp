/*
 * Parse hands the whole document to expat in one call, and the static callbacks find the parser
 * through the user data and forward to its handler methods. The vector nodes is the stack of open
 * elements: a start tag pushes, an end tag pops and moves the finished element into its parent, or
 * into root when none is left. Text gathers in _pendingText until the next tag. A refusal is only
 * noted during the run; Parse logs it and discards the tree afterwards.
 */
#include "foundation/XmlParser.h"

#include <expat.h>

#include <limits>
#include <memory>

#include "platform/engine/Log.h"

namespace krvo {

namespace {

// An empty text counts as white space too.
bool IsWhiteSpace(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

// The expat callbacks, which forward to the handler events.
struct XmlParserCallbacks {
    static XmlParser& Self(void* data) { return *static_cast<XmlParser*>(data); }

    // XML_FALSE makes the stop final, so XML_Parse returns an error. expat may still deliver an
    // event after the stop, hence only the first reason is kept.
    static void Refuse(XML_Parser reader, XmlParser& self, const char* why) {
        if (!self._refused) {
            self._refused = true;
            self._refusal = why;
        }
        XML_StopParser(reader, XML_FALSE);
    }

    static void StartElement(void* data, const XML_Char* name, const XML_Char** attributes) {
        XmlParser& self = Self(data);
        // At this point nodes holds just the open ancestors, so level 512 is accepted and level
        // 513 refused. The limit also bounds the recursion when a tree of XmlNode is destroyed.
        if (self.nodes.size() >= XmlParser::MAX_DEPTH) {
            Refuse(self._reader, self, "elements nested too deeply");
            return;
        }
        std::vector<std::string> names;
        std::vector<std::string> values;
        // expat passes names and values alternately in one array ended by a null. For x="1" y="2"
        // this gives names {x, y} and values {1, 2}, paired by index.
        for (const XML_Char** pair = attributes; pair[0] != nullptr; pair += 2) {
            names.emplace_back(pair[0]);
            values.emplace_back(pair[1]);
        }
        self.OnStartElement(name, names, values);
    }

    static void EndElement(void* data, const XML_Char* name) { Self(data).OnEndElement(name); }

    // The text is not null-terminated, so the length must go along with it.
    static void Characters(void* data, const XML_Char* text, int length) {
        Self(data).OnChars(std::string_view(text, static_cast<size_t>(length)));
    }

    static void ProcessingInstruction(void* data, const XML_Char* target, const XML_Char* text) {
        Self(data).OnProcessingInstruction(target, text != nullptr ? text : "");
    }

    // expat calls this at the start of the declaration, before it reads the internal subset, so
    // entities declared there are never expanded.
    static void Doctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        XmlParser& self = Self(data);
        Refuse(self._reader, self, "document type declarations are not accepted");
    }

    static void EntityDecl(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                           const XML_Char*, const XML_Char*, const XML_Char*) {
        XmlParser& self = Self(data);
        Refuse(self._reader, self, "entity declarations are not accepted");
    }

    // This handler gets the reader itself as its first argument, not the user data. Returning
    // XML_STATUS_ERROR makes XML_Parse fail, so no stop call is needed.
    static int ExternalEntity(XML_Parser reader, const XML_Char*, const XML_Char*, const XML_Char*,
                              const XML_Char*) {
        XmlParser& self = *static_cast<XmlParser*>(XML_GetUserData(reader));
        if (!self._refused) {
            self._refused = true;
            self._refusal = "external entities are not accepted";
        }
        return XML_STATUS_ERROR;
    }
};

// Each run replaces the one before: in <a>one<b/>two</a> the content of a is "one" at the start of
// b and "two" at the end. A blank run leaves the earlier content in place.
void XmlParser::FlushText() {
    // A run of white space only is ignorable white space, not content.
    if (!_pendingText.empty() && !nodes.empty() && !IsWhiteSpace(_pendingText)) {
        nodes.back().content = _pendingText;
    }
    _pendingText.clear();
}

void XmlParser::OnStartElement(std::string_view name, const std::vector<std::string>& attrNames,
                               const std::vector<std::string>& attrValues) {
    // This must come before the push, or the parent's text would land in the new child.
    FlushText();
    XmlNode node;
    node.name = std::string(name);
    node.attrName = attrNames;
    node.attrValue = attrValues;
    nodes.push_back(std::move(node));
}

void XmlParser::OnEndElement(std::string_view) {
    // The element must still be on the stack here to receive its last text.
    FlushText();
    if (nodes.empty()) {
        return;
    }
    XmlNode node = std::move(nodes.back());
    nodes.pop_back();
    if (!nodes.empty()) {
        // A child is attached when it ends, so siblings stand in document order.
        nodes.back().ChildNodes.push_back(std::move(node));
    } else {
        root = std::move(node);
    }
}

void XmlParser::OnChars(std::string_view text) {
    // expat reports one run of text in pieces (around references, at buffer ends); they are
    // joined back into the run.
    if (!nodes.empty()) {
        _pendingText.append(text);
    }
}

std::optional<XmlNode> XmlParser::Parse(std::string_view xmlData) {
    root.reset();
    nodes.clear();
    _pendingText.clear();
    _refused = false;
    _refusal.clear();

    // XML_Parse takes the length as an int, which a larger size would not fit.
    if (xmlData.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        engine::Log::Error("XmlParser: the document is too large");
        return std::nullopt;
    }
    // The unique_ptr frees the reader on every way out; _reader is only a borrowed pointer for the
    // callbacks.
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> reader(XML_ParserCreate("UTF-8"),
                                                                        &XML_ParserFree);
    if (!reader) {
        engine::Log::Error("XmlParser: cannot create the XML reader");
        return std::nullopt;
    }
    _reader = reader.get();
    XML_SetUserData(_reader, this);
    XML_SetParamEntityParsing(_reader, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetElementHandler(_reader, &XmlParserCallbacks::StartElement,
                          &XmlParserCallbacks::EndElement);
    XML_SetCharacterDataHandler(_reader, &XmlParserCallbacks::Characters);
    XML_SetProcessingInstructionHandler(_reader, &XmlParserCallbacks::ProcessingInstruction);
    XML_SetStartDoctypeDeclHandler(_reader, &XmlParserCallbacks::Doctype);
    XML_SetEntityDeclHandler(_reader, &XmlParserCallbacks::EntityDecl);
    XML_SetExternalEntityRefHandler(_reader, &XmlParserCallbacks::ExternalEntity);

    OnStartParsing();
    // XML_TRUE marks this as the last piece of input, so an element left open or an empty document
    // is an error.
    XML_Status status =
        XML_Parse(_reader, xmlData.data(), static_cast<int>(xmlData.size()), XML_TRUE);
    bool failed = status != XML_STATUS_OK || _refused;
    if (failed) {
        // After a refusal by XML_StopParser expat would only report that parsing was aborted, so
        // the noted reason is preferred.
        std::string why = _refused ? _refusal : XML_ErrorString(XML_GetErrorCode(_reader));
        engine::Log::Error("XmlParser: the document is refused at line " +
                           std::to_string(XML_GetCurrentLineNumber(_reader)) + ": " + why);
    } else {
        OnEndParsing();
    }
    _reader = nullptr;
    if (failed) {
        root.reset();
        nodes.clear();
        return std::nullopt;
    }
    // root is a member, so without the move the whole tree would be copied. It then holds a
    // moved-from node until the next Parse resets it.
    return std::move(root);
}

}  // namespace krvo
