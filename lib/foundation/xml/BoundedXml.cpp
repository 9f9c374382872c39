#include "lib/foundation/xml/BoundedXml.h"

#include <expat.h>
#include <wx/strconv.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

namespace Quarn::Xml {

namespace {

bool IsWhiteOnly(const char* text, int length) {
    for (int i = 0; i < length; ++i)
        if (text[i] != ' ' && text[i] != '\t' && text[i] != '\n' && text[i] != '\r')
            return false;
    return true;
}

// Builds the tree as the parser reports the document, as the toolkit's loader builds it:
// text goes to the last child while it is text, a first piece of white space only makes
// no node. Every node is linked into the tree as it is made, so freeing the tree frees
// whatever a refusal leaves.
class CBuilder {
public:
    CBuilder(XML_Parser parser, const SLimits& limits)
        : m_parser(parser), m_limits(limits),
          m_document(std::make_unique<wxXmlNode>(wxXML_DOCUMENT_NODE, wxString())), m_node(m_document.get()) {
    }

    bool IsRefused() const { return m_refused; }
    std::unique_ptr<wxXmlNode> TakeDocument() { return std::move(m_document); }

    void Refuse() {
        m_refused = true;
        XML_StopParser(m_parser, XML_FALSE);
    }

    void StartElement(const char* name, const char** attributes) {
        if (m_refused)
            return;
        EndText();
        if (m_depth == m_limits.maxDepth)
            return Refuse();
        auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, wxString::FromUTF8(name), wxString(), Line());
        Append(element);
        wxXmlAttribute* last = nullptr;
        size_t count = 0;
        for (const char** pair = attributes; *pair; pair += 2) {
            const size_t length = std::strlen(pair[1]);
            if (++count > m_limits.maxAttributesPerElement || length > m_limits.maxValueLength)
                return Refuse();
            auto* attribute =
                new wxXmlAttribute(wxString::FromUTF8(pair[0]), wxString::FromUTF8(pair[1], length), nullptr);
            if (last)
                last->SetNext(attribute);
            else
                element->SetAttributes(attribute);
            last = attribute;
        }
        m_node = element;
        m_lastChild = nullptr;
        ++m_depth;
    }

    void EndElement() {
        if (m_refused)
            return;
        EndText();
        m_lastChild = m_node;
        m_node = m_node->GetParent();
        --m_depth;
    }

    void Text(const char* text, int length) {
        if (m_refused)
            return;
        if (!m_text && IsWhiteOnly(text, length))
            return;
        if (m_pending.size() + static_cast<size_t>(length) > m_limits.maxValueLength)
            return Refuse();
        if (!m_text)
            StartText(new wxXmlNode(wxXML_TEXT_NODE, "text", wxString(), Line()));
        m_pending.append(text, static_cast<size_t>(length));
    }

    void StartCdata() {
        if (m_refused)
            return;
        EndText();
        StartText(new wxXmlNode(wxXML_CDATA_SECTION_NODE, "cdata", wxString(), Line()));
    }

    void EndCdata() {
        if (!m_refused)
            EndText();
    }

    void Leaf(wxXmlNodeType type, const wxString& name, const char* content) {
        if (m_refused)
            return;
        EndText();
        const size_t length = std::strlen(content);
        if (length > m_limits.maxValueLength)
            return Refuse();
        Append(new wxXmlNode(type, name, wxString::FromUTF8(content, length), Line()));
    }

private:
    int Line() const { return static_cast<int>(XML_GetCurrentLineNumber(m_parser)); }

    // After the last child, without walking the children.
    void Append(wxXmlNode* node) {
        if (m_lastChild)
            m_lastChild->SetNext(node);
        else
            m_node->SetChildren(node);
        node->SetParent(m_node);
        m_lastChild = node;
    }

    void StartText(wxXmlNode* node) {
        Append(node);
        m_text = node;
    }

    // The text is gathered apart and set once: appending to the node's own text piece by
    // piece would copy it all each time.
    void EndText() {
        if (!m_text)
            return;
        m_text->SetContent(wxString::FromUTF8(m_pending.data(), m_pending.size()));
        m_pending.clear();
        m_text = nullptr;
    }

    XML_Parser m_parser;
    const SLimits& m_limits;
    std::unique_ptr<wxXmlNode> m_document;
    wxXmlNode* m_node;
    wxXmlNode* m_lastChild = nullptr;
    wxXmlNode* m_text = nullptr;
    std::string m_pending;
    size_t m_depth = 0;
    bool m_refused = false;
};

CBuilder& Of(void* data) {
    return *static_cast<CBuilder*>(data);
}

// A one-byte encoding the parser does not know, through the toolkit's converters.
int UnknownEncoding(void*, const XML_Char* name, XML_Encoding* info) {
    wxCSConv conv(name);
    info->map[0] = 0;
    for (int byte = 1; byte < 256; ++byte) {
        const char text[2] = {static_cast<char>(byte), 0};
        wchar_t wide[4] = {};
        info->map[byte] = conv.MB2WC(wide, text, 2) == wxCONV_FAILED ? -1 : static_cast<int>(wide[0]);
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

std::unique_ptr<wxXmlNode> Parse(const std::string& bytes, const SLimits& limits) {
    if (bytes.size() > static_cast<size_t>(INT_MAX))
        return nullptr;
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate(nullptr),
                                                                         &XML_ParserFree);
    if (!parser)
        return nullptr;
    XML_Parser p = parser.get();
    CBuilder builder(p, limits);
    XML_SetUserData(p, &builder);
    XML_SetElementHandler(
        p,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            Of(data).StartElement(name, attributes);
        },
        [](void* data, const XML_Char*) { Of(data).EndElement(); });
    XML_SetCharacterDataHandler(
        p, [](void* data, const XML_Char* text, int length) { Of(data).Text(text, length); });
    XML_SetCdataSectionHandler(
        p, [](void* data) { Of(data).StartCdata(); }, [](void* data) { Of(data).EndCdata(); });
    XML_SetCommentHandler(
        p, [](void* data, const XML_Char* text) { Of(data).Leaf(wxXML_COMMENT_NODE, "comment", text); });
    XML_SetProcessingInstructionHandler(p, [](void* data, const XML_Char* target, const XML_Char* text) {
        Of(data).Leaf(wxXML_PI_NODE, wxString::FromUTF8(target), text);
    });
    // None of the formats has a document type; without one there is no entity to expand.
    XML_SetStartDoctypeDeclHandler(
        p, [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) { Of(data).Refuse(); });
    XML_SetUnknownEncodingHandler(p, &UnknownEncoding, nullptr);
    // The whole document at once: fed in pieces, the parser scans an unfinished token again
    // with every piece.
    const bool parsed = XML_Parse(p, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) == XML_STATUS_OK;
    if (!parsed || builder.IsRefused())
        return nullptr;
    return builder.TakeDocument();
}

// The stream's bytes; false when reading fails or they pass the limit.
bool ReadAll(wxInputStream& stream, size_t limit, std::string& bytes) {
    char buffer[16 * 1024];
    for (;;) {
        const size_t read = stream.Read(buffer, sizeof buffer).LastRead();
        if (read == 0)
            break;
        if (read > limit - bytes.size())
            return false;
        bytes.append(buffer, read);
    }
    return stream.GetLastError() != wxSTREAM_READ_ERROR;
}

} // namespace

bool LoadBounded(wxXmlDocument& document, wxInputStream& stream, const SLimits& limits) {
    document.SetDocumentNode(nullptr);
    std::string bytes;
    if (!ReadAll(stream, limits.maxBytes, bytes))
        return false;
    std::unique_ptr<wxXmlNode> tree = Parse(bytes, limits);
    if (!tree)
        return false;
    document.SetDocumentNode(tree.release());
    return true;
}

bool LoadBounded(wxXmlDocument& document, const wxString& path, const SLimits& limits) {
    document.SetDocumentNode(nullptr);
    wxFileInputStream stream(path);
    return stream.IsOk() && LoadBounded(document, stream, limits);
}

} // namespace Quarn::Xml
