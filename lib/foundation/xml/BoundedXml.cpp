/*
 * Reads an XML document from a stream into a wxXmlDocument while holding it to the caller's
 * limits. Parse feeds blocks to expat, whose callbacks reach a CBuilder through the parser's user
 * data, and the builder grows the node tree. Whichever side finds a problem, the read ends with
 * one refusal text and no tree. The builder's refusals stop the parser, which makes XML_Parse
 * fail, and Parse then reports the builder's reason. With a child reader, the children of the root
 * are handed over and freed one by one, so the tree stays small however long the document is.
 */
#include "lib/foundation/xml/BoundedXml.h"

#include <expat.h>
#include <wx/strconv.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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
// whatever a refusal leaves. With a reader, each child of the root goes to it once whole
// and is freed.
class CBuilder {
public:
    // The limits and the reader are held by reference and must outlive the builder. m_node is
    // initialised from m_document, so m_document has to stay declared before it.
    CBuilder(XML_Parser parser, const SLimits& limits, const ChildReader& reader)
        : m_parser(parser), m_limits(limits), m_reader(reader),
          m_document(std::make_unique<wxXmlNode>(wxXML_DOCUMENT_NODE, wxString())), m_node(m_document.get()) {
    }

    bool IsRefused() const { return !m_refusal.empty(); }
    const wxString& Refusal() const { return m_refusal; }
    std::unique_ptr<wxXmlNode> TakeDocument() { return std::move(m_document); }

    // The first reason is kept and later ones are ignored. Expat may still deliver a few callbacks
    // after XML_StopParser, which is why the handlers check IsRefused() before they touch the
    // tree.
    void Refuse(const wxString& why) {
        if (IsRefused())
            return;
        m_refusal = why;
        XML_StopParser(m_parser, XML_FALSE);
    }

    void StartElement(const char* name, const char** attributes) {
        if (IsRefused())
            return;
        EndText();
        // Tested before anything is allocated. With maxDepth 2 the root opens at depth 0 and its
        // child at depth 1, while a grandchild arrives at depth 2 and is refused.
        if (m_depth == m_limits.maxDepth)
            return Refuse(
                wxString::Format("the document nests elements more than %zu deep", m_limits.maxDepth));
        if (!Count())
            return;
        auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, wxString::FromUTF8(name), wxString(), Line());
        // Linked in before its attributes are read, so a refusal among them leaves the element to
        // be freed with the tree.
        Append(element);
        wxXmlAttribute* last = nullptr;
        size_t count = 0;
        // Expat passes names and values in turn, ended by a null pointer. Each attribute also
        // counts as a node towards maxNodes.
        for (const char** pair = attributes; *pair; pair += 2) {
            const size_t length = std::strlen(pair[1]);
            if (++count > m_limits.maxAttributesPerElement)
                return Refuse(wxString::Format("an element has more than %zu attributes",
                                               m_limits.maxAttributesPerElement));
            if (!IsShortEnough(length) || !Count())
                return;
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
        if (IsRefused())
            return;
        EndText();
        // The closed element becomes the last child of its parent, so the next sibling is linked
        // after it. The depth is lowered before Done, which therefore sees the parent's depth: a
        // child of the root closes from 2 to 1 and goes to the reader, the root closes to 0 and
        // does not.
        m_lastChild = m_node;
        m_node = m_node->GetParent();
        --m_depth;
        Done(m_lastChild);
    }

    void Text(const char* text, int length) {
        if (IsRefused())
            return;
        // Only applies while no text is open: white space inside a CDATA section, or after a first
        // piece with other characters, is kept.
        if (!m_text && IsWhiteOnly(text, length))
            return;
        // Expat may report one text in several pieces, so the bound is tested on the sum gathered
        // so far, before the new piece is stored.
        if (!IsShortEnough(m_pending.size() + static_cast<size_t>(length)))
            return;
        if (!m_text && !StartText(wxXML_TEXT_NODE, "text"))
            return;
        m_pending.append(text, static_cast<size_t>(length));
    }

    void StartCdata() {
        if (IsRefused())
            return;
        EndText();
        StartText(wxXML_CDATA_SECTION_NODE, "cdata");
    }

    void EndCdata() {
        if (!IsRefused())
            EndText();
    }

    void Leaf(wxXmlNodeType type, const wxString& name, const char* content) {
        if (IsRefused())
            return;
        EndText();
        const size_t length = std::strlen(content);
        if (!IsShortEnough(length) || !Count())
            return;
        auto* leaf = new wxXmlNode(type, name, wxString::FromUTF8(content, length), Line());
        Append(leaf);
        Done(leaf);
    }

private:
    int Line() const { return static_cast<int>(XML_GetCurrentLineNumber(m_parser)); }

    // One more node; false, refused, past a bound.
    bool Count() {
        // Counts every node ever made and is never lowered when Done frees one, so the bound
        // covers the whole document even when it is read child by child.
        if (++m_nodes > m_limits.maxNodes) {
            Refuse(wxString::Format("the document has more than %zu nodes", m_limits.maxNodes));
            return false;
        }
        if (m_limits.minBytesPerNode == 0 || m_nodes <= kDenseNodeGrace)
            return true;
        const size_t read = static_cast<size_t>(std::max<XML_Index>(XML_GetCurrentByteIndex(m_parser), 0));
        // The first kDenseNodeGrace nodes are exempt. With minBytesPerNode 4, the tenth node after
        // them is accepted only from byte 40 of the input onwards. The byte index can be negative
        // when expat has no position, hence the floor of 0 above.
        if (m_nodes - kDenseNodeGrace <= read / m_limits.minBytesPerNode)
            return true;
        Refuse(wxString::Format("the document has more than one node for every %zu bytes",
                                m_limits.minBytesPerNode));
        return false;
    }

    // Measures UTF-8 bytes, not characters, and a value of exactly maxValueLength passes. It
    // records the refusal itself, so callers only have to return.
    bool IsShortEnough(size_t length) {
        if (length <= m_limits.maxValueLength)
            return true;
        Refuse(wxString::Format("a value is longer than %zu bytes", m_limits.maxValueLength));
        return false;
    }

    // After the last child, without walking the children.
    void Append(wxXmlNode* node) {
        if (m_lastChild)
            m_lastChild->SetNext(node);
        else
            m_node->SetChildren(node);
        // Linking a node as a child or sibling does not set its parent, and EndElement climbs back
        // through GetParent().
        node->SetParent(m_node);
        m_lastChild = node;
    }

    bool StartText(wxXmlNodeType type, const wxString& name) {
        if (!Count())
            return false;
        m_text = new wxXmlNode(type, name, wxString(), Line());
        Append(m_text);
        return true;
    }

    // The text is gathered apart and set once: appending to the node's own text piece by
    // piece would copy it all each time.
    void EndText() {
        if (!m_text)
            return;
        m_text->SetContent(wxString::FromUTF8(m_pending.data(), m_pending.size()));
        m_pending.clear();
        wxXmlNode* text = m_text;
        // Cleared before Done, which may delete the node; a text that follows then starts a node
        // of its own.
        m_text = nullptr;
        Done(text);
    }

    // A node read whole: a child of the root goes to the reader, if any, and is freed.
    void Done(wxXmlNode* node) {
        // At depth 1 m_node is the root. Text, CDATA sections, comments and processing
        // instructions directly under it go to the reader as well as elements, so the reader has
        // to expect every node type.
        if (!m_reader || m_depth != 1)
            return;
        const wxString why = m_reader(*node);
        // Earlier children are already gone, so this node is the root's only one. It is unlinked
        // before the delete, or the tree would free it a second time.
        m_node->SetChildren(nullptr);
        m_lastChild = nullptr;
        delete node;
        if (!why.empty())
            Refuse(why);
    }

    XML_Parser m_parser;
    const SLimits& m_limits;
    const ChildReader& m_reader;
    std::unique_ptr<wxXmlNode> m_document;
    wxXmlNode* m_node;
    wxXmlNode* m_lastChild = nullptr;
    wxXmlNode* m_text = nullptr;
    std::string m_pending;
    size_t m_depth = 0;
    size_t m_nodes = 0;
    wxString m_refusal;
};

CBuilder& Of(void* data) {
    return *static_cast<CBuilder*>(data);
}

// A one-byte encoding the parser does not know, through the toolkit's converters.
int UnknownEncoding(void*, const XML_Char* name, XML_Encoding* info) {
    wxCSConv conv(name);
    // Byte 0 ends the string handed to the converter, so it is mapped by hand. The other bytes are
    // converted singly; -1 marks one with no character of its own, and a document that uses it is
    // rejected as malformed.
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

using ParserPtr = std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)>;

void SetHandlers(XML_Parser p, CBuilder& builder) {
    // Expat takes plain function pointers, so the lambdas capture nothing and find the builder
    // through this pointer. The builder must live until the last XML_Parse call.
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
    XML_SetStartDoctypeDeclHandler(p, [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        Of(data).Refuse("the document declares a document type");
    });
    XML_SetUnknownEncodingHandler(p, &UnknownEncoding, nullptr);
}

// Small enough that a stop is heard at once, large enough that the parser's calls cost little.
constexpr size_t kBlockBytes = 64 * 1024;

std::unique_ptr<wxXmlNode> Parse(wxInputStream& stream, const SLimits& limits, const StopCheck& stopped,
                                 const ChildReader& reader, wxString& refusal) {
    const ParserPtr parser(XML_ParserCreate(nullptr), &XML_ParserFree);
    if (!parser) {
        refusal = "there is no memory for the parser";
        return nullptr;
    }
    XML_Parser p = parser.get();
    CBuilder builder(p, limits, reader);
    SetHandlers(p, builder);
    std::vector<char> block;
    size_t total = 0;
    for (;;) {
        if (stopped && stopped()) {
            refusal = "the read was stopped";
            return nullptr;
        }
        // The parser scans an unfinished token again from its start with each block; a
        // block at least as long as that token keeps the whole read linear.
        const XML_Index at = XML_GetCurrentByteIndex(p);
        // If the open token began at byte 10000 and 200000 bytes were fed, 190000 are pending and
        // the next block is that long, room permitting.
        const size_t pending = at < 0 ? 0 : total - std::min(total, static_cast<size_t>(at));
        // At least one byte is asked for even when the limit is reached: a document of exactly
        // maxBytes then reads 0 and ends normally, while a longer one reads 1 and is refused
        // below. total never exceeds maxBytes, so the subtraction cannot wrap.
        const size_t room = std::max<size_t>(limits.maxBytes - total, 1);
        block.resize(std::min({std::max(kBlockBytes, pending), room, size_t{INT_MAX}}));
        const size_t read = stream.Read(block.data(), block.size()).LastRead();
        // A read of 0 bytes also marks the normal end, so an error has to be told apart before the
        // parser is given its final call.
        if (read == 0 && stream.GetLastError() == wxSTREAM_READ_ERROR) {
            refusal = "the file could not be read";
            return nullptr;
        }
        if (read > limits.maxBytes - total) {
            refusal = wxString::Format("the document is larger than %zu bytes", limits.maxBytes);
            return nullptr;
        }
        total += read;
        // The last call passes no bytes but the final flag, which makes expat report elements left
        // open or a document without a root.
        if (XML_Parse(p, block.data(), static_cast<int>(read), read == 0 ? XML_TRUE : XML_FALSE) !=
            XML_STATUS_OK) {
            // A refusal also surfaces as a parser error, so the builder's reason is preferred over
            // expat's message about an aborted parse.
            refusal = builder.IsRefused()
                          ? builder.Refusal()
                          : wxString::Format("the document is not well-formed XML (%s at line %lu)",
                                             XML_ErrorString(XML_GetErrorCode(p)),
                                             static_cast<unsigned long>(XML_GetCurrentLineNumber(p)));
            return nullptr;
        }
        if (read == 0)
            return builder.TakeDocument();
    }
}

bool Load(wxXmlDocument& document, wxInputStream& stream, const SLimits& limits, wxString* refusal,
          const StopCheck& stopped, const ChildReader& reader) {
    // The old tree is dropped first, so after a failure the document is empty rather than holding
    // earlier content. On success the refusal text is set to empty.
    document.SetDocumentNode(nullptr);
    wxString why;
    std::unique_ptr<wxXmlNode> tree = Parse(stream, limits, stopped, reader, why);
    if (refusal)
        *refusal = why;
    if (!tree)
        return false;
    document.SetDocumentNode(tree.release());
    return true;
}

bool Load(wxXmlDocument& document, const wxString& path, const SLimits& limits, wxString* refusal,
          const StopCheck& stopped, const ChildReader& reader) {
    // Cleared here too, since a file that cannot be opened never reaches the stream overload.
    document.SetDocumentNode(nullptr);
    wxFileInputStream stream(path);
    if (stream.IsOk())
        return Load(document, stream, limits, refusal, stopped, reader);
    if (refusal)
        *refusal = "the file could not be opened";
    return false;
}

} // namespace

bool LoadBounded(wxXmlDocument& document, wxInputStream& stream, const SLimits& limits, wxString* refusal,
                 const StopCheck& stopped) {
    return Load(document, stream, limits, refusal, stopped, {});
}

bool LoadBounded(wxXmlDocument& document, const wxString& path, const SLimits& limits, wxString* refusal,
                 const StopCheck& stopped) {
    return Load(document, path, limits, refusal, stopped, {});
}

bool LoadBoundedByChild(wxXmlDocument& document, const wxString& path, const SLimits& limits,
                        const ChildReader& reader, wxString* refusal) {
    // The empty stop check means this read cannot be stopped from outside; the reader can end it
    // by returning a reason. Afterwards the document holds the root with its attributes but
    // without children.
    return Load(document, path, limits, refusal, {}, reader);
}

} // namespace Quarn::Xml
