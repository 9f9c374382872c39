#include "lib/foundation/xml/BoundedXml.h"

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <string>

using Quarn::Xml::LoadBounded;
using Quarn::Xml::SLimits;

namespace {

constexpr SLimits kLimits{.maxBytes = 1 << 20};

bool Load(wxXmlDocument& document, const std::string& text, const SLimits& limits = kLimits) {
    wxMemoryInputStream stream(text.data(), text.size());
    return LoadBounded(document, stream, limits);
}

std::string Nested(size_t depth) {
    std::string text;
    for (size_t i = 0; i < depth; ++i)
        text += "<a>";
    for (size_t i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

std::string Attributes(size_t count) {
    std::string text = "<a";
    for (size_t i = 0; i < count; ++i)
        text += " n" + std::to_string(i) + "=\"v\"";
    return text + "/>";
}

std::string Lines(size_t bytes) {
    std::string text = "<a>";
    for (size_t i = 0; i < bytes / 2; ++i)
        text += "x\n";
    return text + "</a>";
}

// Every node with its type, name, content and attributes, children indented.
void Dump(const wxXmlNode* node, const std::string& indent, std::string& out) {
    for (; node; node = node->GetNext()) {
        out += indent + std::to_string(node->GetType()) + " " + node->GetName().utf8_string() + " [" +
               node->GetContent().utf8_string() + "] line " + std::to_string(node->GetLineNumber());
        for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
            out += " " + a->GetName().utf8_string() + "=" + a->GetValue().utf8_string();
        out += "\n";
        Dump(node->GetChildren(), indent + "  ", out);
    }
}

std::string Dump(const wxXmlDocument& document) {
    std::string out;
    if (document.GetDocumentNode())
        Dump(document.GetDocumentNode()->GetChildren(), "", out);
    return out;
}

} // namespace

TEST(BoundedXml, ReadsEveryDocumentWithinItsLimitsAsTheToolkitReadsIt) {
    const std::string documents[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root version=\"1\">\n  <entry date=\"2024-05-01\" "
        "time=\"10:20:30\" name=\"a.vsmp\"/>\n</root>\n",
        "<!-- before --><?pi data?>\n<a x=\"1\" y=\"&amp;&#x41;&lt;\">\n  \n text\n two <b/>\n\n<![CDATA[ "
        "c\n "
        "]]>  <!-- in -->tail</a><!-- after -->",
        "<a>\n  lead &amp; more\n</a>",
        "<a>\xC3\xA9t\xC3\xA9 <b n=\"\xE2\x82\xAC\"/></a>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a n=\"\xE9\">\xE9</a>",
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a n=\"\x80\"/>",
        std::string("\xFF\xFE<\0a\0/\0>\0", 10),
        Nested(16),
        Attributes(64),
        Lines(2000),
        "<a n=\"" + std::string(64 * 1024, 'v') + "\"/>",
    };
    for (const std::string& text : documents) {
        wxLogNull quiet;
        wxMemoryInputStream stream(text.data(), text.size());
        wxXmlDocument expected;
        ASSERT_TRUE(expected.Load(stream, "UTF-8")) << text.substr(0, 80);
        wxXmlDocument document;
        EXPECT_TRUE(Load(document, text)) << text.substr(0, 80);
        EXPECT_EQ(Dump(document), Dump(expected)) << text.substr(0, 80);
    }
}

// Each refused with nothing kept, even where the document held a tree before.
TEST(BoundedXml, RefusesDocumentsBeyondTheirLimits) {
    struct SCase {
        const char* what;
        std::string text;
        SLimits limits = kLimits;
    };
    const SCase cases[] = {
        {"one level too deep", Nested(17)},
        {"150 000 levels", Nested(150000)},
        {"one level too deep for a lower bound", Nested(5), {.maxBytes = 1 << 20, .maxDepth = 4}},
        {"one attribute too many", Attributes(65)},
        {"30 000 attributes", Attributes(30000)},
        {"attribute value one byte too long", "<a n=\"" + std::string(64 * 1024 + 1, 'v') + "\"/>"},
        {"text one byte too long, in pieces", Lines(64 * 1024 + 2)},
        {"CDATA section one byte too long", "<a><![CDATA[" + std::string(64 * 1024 + 1, 'c') + "]]></a>"},
        {"comment too long", "<a><!--" + std::string(64 * 1024 + 1, 'c') + "--></a>"},
        {"document type", "<!DOCTYPE a><a/>"},
        {"entity declaration",
         "<!DOCTYPE a [<!ENTITY e \"" + std::string(300, 'x') + "\">]><a n=\"&e;&e;&e;\">&e;</a>"},
        {"external entity", "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>"},
        {"one byte over the byte limit", "<a>" + std::string(100, 'x') + "</a>", {.maxBytes = 106}},
        {"not XML", "<a><b></a>"},
        {"empty", ""},
    };
    for (const SCase& c : cases) {
        wxXmlDocument document;
        ASSERT_TRUE(Load(document, "<held/>"));
        EXPECT_FALSE(Load(document, c.text, c.limits)) << c.what;
        EXPECT_EQ(document.GetRoot(), nullptr) << c.what;
    }
    wxXmlDocument document;
    EXPECT_TRUE(Load(document, "<a>" + std::string(100, 'x') + "</a>", {.maxBytes = 107}))
        << "at the byte limit";
}

TEST(BoundedXml, AFileThatCannotBeOpenedIsRefused) {
    wxLogNull quiet;
    wxXmlDocument document;
    EXPECT_FALSE(LoadBounded(document, wxString("/nonexistent/meta.xml"), kLimits));
    EXPECT_EQ(document.GetRoot(), nullptr);
}
