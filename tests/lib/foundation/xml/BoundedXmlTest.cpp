/*
 * Checks that the bounded XML reader gives the same tree as wxXmlDocument's own loader for a
 * document within its limits, and that it refuses one beyond them with an exact reason and no root
 * left. Small builders make texts that sit at a limit or just past it, and Load feeds them to
 * LoadBounded from memory. Dump turns a tree into text, so that two trees can be compared as
 * strings. The later tests cover a stop in the middle of a read, a file that cannot be opened, and
 * LoadBoundedByChild, which hands the root's children to a callback.
 */
#include "lib/foundation/xml/BoundedXml.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using Quarn::Xml::LoadBounded;
using Quarn::Xml::SLimits;
using Quarn::Xml::StopCheck;

namespace {

constexpr SLimits kLimits{.maxBytes = 1 << 20, .maxNodes = 1 << 16};

bool Load(wxXmlDocument& document, const std::string& text, const SLimits& limits = kLimits,
          wxString* refusal = nullptr) {
    wxMemoryInputStream stream(text.data(), text.size());
    return LoadBounded(document, stream, limits, refusal);
}

// "<r>" and then white space without end, which makes no node; it asks for a stop once it
// has given the bytes it was told to.
class CEndlessStream : public wxInputStream {
public:
    explicit CEndlessStream(size_t stopAfter) : m_stopAfter(stopAfter) {}
    size_t Given() const { return m_given; }
    bool StopAsked() const { return m_given >= m_stopAfter; }

protected:
    // Fills the whole request and so never reports an end. The place of the first three bytes is
    // counted over calls, not within one: after a first read of 2 bytes, the next call starts with
    // m_given at 2 and puts '>' at its index 0.
    size_t OnSysRead(void* buffer, size_t size) override {
        auto* bytes = static_cast<char*>(buffer);
        std::fill(bytes, bytes + size, ' ');
        for (size_t i = 0; m_given + i < 3 && i < size; ++i)
            bytes[i] = "<r>"[m_given + i];
        m_given += size;
        return size;
    }

private:
    size_t m_stopAfter;
    size_t m_given = 0;
};

std::string Nested(size_t depth) {
    std::string text;
    for (size_t i = 0; i < depth; ++i)
        text += "<a>";
    for (size_t i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

// The names n0, n1 and so on differ because XML forbids the same attribute twice in an element;
// repeats would be refused as malformed, not as too many.
std::string Attributes(size_t count) {
    std::string text = "<a";
    for (size_t i = 0; i < count; ++i)
        text += " n" + std::to_string(i) + "=\"v\"";
    return text + "/>";
}

// Makes one text of bytes / 2 pairs, so an odd count is rounded down: Lines(5) holds 4 bytes. The
// line breaks make the parser hand the text over in pieces, so its length shows only in their sum.
std::string Lines(size_t bytes) {
    std::string text = "<a>";
    for (size_t i = 0; i < bytes / 2; ++i)
        text += "x\n";
    return text + "</a>";
}

// Elements with text, attributes and references, over several blocks of the read.
std::string Many(size_t count) {
    std::string text = "<r>";
    for (size_t i = 0; i < count; ++i)
        text += "<b n=\"" + std::to_string(i) + "&amp;\">text &#x41; " + std::to_string(i) + "</b>\n";
    return text + "</r>";
}

// Every node with its type, name, content and attributes, children indented.
void Dump(const wxXmlNode* node, const std::string& indent, std::string& out) {
    for (; node; node = node->GetNext()) {
        // The line number is part of the text, so a tree with the right nodes but other line
        // numbers counts as different.
        out += indent + std::to_string(node->GetType()) + " " + node->GetName().utf8_string() + " [" +
               node->GetContent().utf8_string() + "] line " + std::to_string(node->GetLineNumber());
        for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
            out += " " + a->GetName().utf8_string() + "=" + a->GetValue().utf8_string();
        out += "\n";
        Dump(node->GetChildren(), indent + "  ", out);
    }
}

// Starts below the document node rather than at the root element, so comments and instructions
// before and after the root are compared too. Without a document node the result is an empty
// string.
std::string Dump(const wxXmlDocument& document) {
    std::string out;
    if (document.GetDocumentNode())
        Dump(document.GetDocumentNode()->GetChildren(), "", out);
    return out;
}

} // namespace

TEST(BoundedXml, ReadsEveryDocumentWithinItsLimitsAsTheToolkitReadsIt) {
    // Some texts sit exactly on a limit: 16 levels, 64 attributes, a value of 65536 bytes. The
    // UTF-16 text gives its length of 10 because its zero bytes would end a C string early.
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
        Many(8000),
        "<a n=\"" + std::string(64 * 1024, 'v') + "\"/>",
    };
    for (const std::string& text : documents) {
        wxLogNull quiet;
        wxMemoryInputStream stream(text.data(), text.size());
        wxXmlDocument expected;
        // The toolkit's own result is the measure, so a text it cannot load ends the test here:
        // there would be nothing to compare with.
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
        std::string why;
        SLimits limits = kLimits;
    };
    const std::string kDeep = "the document nests elements more than 16 deep";
    const std::string kValue = "a value is longer than 65536 bytes";
    const std::string kDoctype = "the document declares a document type";
    // Lines(64 * 1024 + 2) has 32769 pairs, 65538 bytes, the first even length above 65536. "<a>",
    // 100 letters and "</a>" make 107 bytes against a limit of 106; with maxNodes at 2 the element
    // and its text still fit, so the byte limit alone can refuse.
    const SCase cases[] = {
        {"one level too deep", Nested(17), kDeep},
        {"150 000 levels", Nested(150000), kDeep},
        {"one level too deep for a lower bound",
         Nested(5),
         "the document nests elements more than 4 deep",
         {.maxBytes = 1 << 20, .maxNodes = 100, .maxDepth = 4}},
        {"one attribute too many", Attributes(65), "an element has more than 64 attributes"},
        {"30 000 attributes", Attributes(30000), "an element has more than 64 attributes"},
        {"attribute value one byte too long", "<a n=\"" + std::string(64 * 1024 + 1, 'v') + "\"/>", kValue},
        {"text one byte too long, in pieces", Lines(64 * 1024 + 2), kValue},
        {"CDATA section one byte too long", "<a><![CDATA[" + std::string(64 * 1024 + 1, 'c') + "]]></a>",
         kValue},
        {"comment too long", "<a><!--" + std::string(64 * 1024 + 1, 'c') + "--></a>", kValue},
        {"document type", "<!DOCTYPE a><a/>", kDoctype},
        {"entity declaration",
         "<!DOCTYPE a [<!ENTITY e \"" + std::string(300, 'x') + "\">]><a n=\"&e;&e;&e;\">&e;</a>", kDoctype},
        {"external entity", "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>", kDoctype},
        {"one byte over the byte limit",
         "<a>" + std::string(100, 'x') + "</a>",
         "the document is larger than 106 bytes",
         {.maxBytes = 106, .maxNodes = 2}},
        {"one byte over the byte limit, in a later block", "<a>" + std::string(1 << 20, ' ') + "</a>",
         "the document is larger than 1048576 bytes"},
        {"not XML", "<a><b></a>", "the document is not well-formed XML (mismatched tag at line 1)"},
        {"empty", "", "the document is not well-formed XML (no element found at line 1)"},
    };
    for (const SCase& c : cases) {
        wxXmlDocument document;
        // Gives the document a tree first; without it, the check for a null root below would pass
        // even if a refusal left the document untouched.
        ASSERT_TRUE(Load(document, "<held/>"));
        wxString refusal;
        EXPECT_FALSE(Load(document, c.text, c.limits, &refusal)) << c.what;
        EXPECT_EQ(refusal, c.why) << c.what;
        EXPECT_EQ(document.GetRoot(), nullptr) << c.what;
    }
    wxXmlDocument document;
    // A success has to empty the text, or a caller who reuses the string would see an old reason.
    wxString refusal = "stale";
    EXPECT_TRUE(
        Load(document, "<a>" + std::string(100, 'x') + "</a>", {.maxBytes = 107, .maxNodes = 2}, &refusal))
        << "at the byte limit";
    EXPECT_EQ(refusal, "");
}

// Elements, attributes, texts, CDATA sections, comments and instructions each count one.
TEST(BoundedXml, RefusesADocumentOfMoreNodesThanItsBound) {
    struct SCase {
        const char* what;
        std::string text;
        size_t nodes;
    };
    std::string flood = "<r>";
    for (int i = 0; i < 100000; ++i)
        flood += "<a/>";
    flood += "</r>";
    // The counts include the root and its attributes: in the second case r, x, a, y and z make 5.
    const SCase cases[] = {
        {"elements", "<r><a/><b/></r>", 3},
        {"attributes", "<r x=\"1\"><a y=\"2\" z=\"3\"/></r>", 5},
        {"text and CDATA", "<r>t<a/><![CDATA[c]]></r>", 4},
        {"comment and instruction", "<!-- c --><?pi d?><r/>", 3},
        {"100 000 empty elements", flood, 100001},
    };
    for (const SCase& c : cases) {
        wxXmlDocument document;
        wxString refusal;
        // Each text is loaded twice, with a bound equal to its count and with one less, which pins
        // the count from both sides. The second load also meets a document still filled by the
        // first and has to empty it.
        const SLimits exact{.maxBytes = 1 << 20, .maxNodes = c.nodes};
        EXPECT_TRUE(Load(document, c.text, exact, &refusal)) << c.what << ": " << refusal;
        const SLimits under{.maxBytes = 1 << 20, .maxNodes = c.nodes - 1};
        EXPECT_FALSE(Load(document, c.text, under, &refusal)) << c.what;
        EXPECT_EQ(refusal, wxString::Format("the document has more than %zu nodes", c.nodes - 1)) << c.what;
        EXPECT_EQ(document.GetRoot(), nullptr) << c.what;
    }
}

// Past the first few thousand nodes, a document may build no more nodes than its bytes
// read so far allow: a flood of tiny elements is refused long before the bound on nodes.
TEST(BoundedXml, RefusesADocumentDenserInNodesThanItsBound) {
    const auto flood = [](size_t elements, const std::string& element) {
        std::string text = "<r>";
        for (size_t i = 0; i < elements; ++i)
            text += element;
        return text + "</r>";
    };
    struct SCase {
        const char* what;
        std::string text;
        size_t minBytesPerNode;
        bool loaded;
    };
    const size_t grace = Quarn::Xml::kDenseNodeGrace;
    // The flood of "<a/>" has 100001 nodes in 400007 bytes: enough for 4 bytes a node, about half
    // of what 8 would need. The 16-byte elements come to 1600007 bytes, just under 16 a node with
    // the root counted, and are still expected to load. A flood of grace - 1 elements makes
    // exactly grace nodes with its root, so one element more is the first past it.
    const SCase cases[] = {
        {"100 000 elements of 4 bytes, 4 asked", flood(100000, "<a/>"), 4, true},
        {"100 000 elements of 4 bytes, 8 asked", flood(100000, "<a/>"), 8, false},
        {"100 000 elements of 16 bytes, 16 asked", flood(100000, "<abcdefghijklm/>"), 16, true},
        {"the grace, however dense", flood(grace - 1, "<a/>"), 1 << 20, true},
        {"one node past the grace", flood(grace, "<a/>"), 1 << 20, false},
        {"no bound asked", flood(100000, "<a/>"), 0, true},
    };
    for (const SCase& c : cases) {
        wxXmlDocument document;
        wxString refusal;
        // The other two bounds are far above these texts, the largest being about 1.6 MB, so a
        // refusal has to come from the density.
        const SLimits limits{.maxBytes = 4 << 20, .maxNodes = 1 << 20, .minBytesPerNode = c.minBytesPerNode};
        EXPECT_EQ(Load(document, c.text, limits, &refusal), c.loaded) << c.what << ": " << refusal;
        if (!c.loaded) {
            EXPECT_EQ(refusal, wxString::Format("the document has more than one node for every %zu bytes",
                                                c.minBytesPerNode))
                << c.what;
            EXPECT_EQ(document.GetRoot(), nullptr) << c.what;
        }
    }
}

// The read goes block by block and hears a stop before each: a document without end is
// left within a block of the stop.
TEST(BoundedXml, AStopEndsTheReadAtTheNextBlock) {
    constexpr size_t kStopAfter = 4 << 20;
    CEndlessStream stream(kStopAfter);
    const StopCheck stopped = [&stream] { return stream.StopAsked(); };
    wxXmlDocument document;
    wxString refusal;
    // The byte limit of 1 TiB is out of reach, so the stop has to end the read; size_t{1} keeps
    // the shift by 40 from overflowing an int. One node is enough because the white space adds
    // none.
    EXPECT_FALSE(
        LoadBounded(document, stream, {.maxBytes = size_t{1} << 40, .maxNodes = 1}, &refusal, stopped));
    EXPECT_EQ(refusal, "the read was stopped");
    EXPECT_LE(stream.Given(), kStopAfter + (64 << 10));
    EXPECT_EQ(document.GetRoot(), nullptr);
}

TEST(BoundedXml, AFileThatCannotBeOpenedIsRefused) {
    wxLogNull quiet;
    wxXmlDocument document;
    wxString refusal;
    EXPECT_FALSE(LoadBounded(document, wxString("/nonexistent/meta.xml"), kLimits, &refusal));
    EXPECT_EQ(refusal, "the file could not be opened");
    EXPECT_EQ(document.GetRoot(), nullptr);
}

namespace {

// The children of the root read through LoadBoundedByChild from a file of that text: each
// child as the reader was given it, written out with its own children; the reader refuses
// the child named "bad".
std::vector<std::string> ReadByChild(const std::string& text, wxXmlDocument& document, bool& loaded,
                                     wxString& refusal, const SLimits& limits = kLimits) {
    const TestSupport::CScratchDir scratch;
    const std::string path = (scratch.Path() / "list.xml").string();
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    std::vector<std::string> children;
    // Each child is written out during the callback, because the reader does not keep it and a
    // stored pointer could not be relied on later.
    const auto describe = [](const wxXmlNode& node) {
        std::string text = node.GetName().ToStdString() + "(" + node.GetContent().ToStdString();
        for (const wxXmlNode* child = node.GetChildren(); child; child = child->GetNext())
            text += child->GetName().ToStdString() + " ";
        return text + ")@" + std::to_string(node.GetLineNumber());
    };
    loaded = Quarn::Xml::LoadBoundedByChild(
        document, wxString::FromUTF8(path), limits,
        [&](const wxXmlNode& child) {
            children.push_back(describe(child));
            // An empty string lets the read go on; any other text ends it and becomes the refusal.
            return child.GetName() == "bad" ? wxString("bad is refused") : wxString();
        },
        &refusal);
    return children;
}

} // namespace

TEST(BoundedXml, ChildrenOfTheRootGoOneByOneToTheReaderAndAreNotKept) {
    wxXmlDocument document;
    bool loaded = false;
    wxString refusal;
    // The line break between the root's tag and x is not handed over, while the one after "text"
    // belongs to that text and so shows in the expected string.
    const std::vector<std::string> children =
        ReadByChild("<r a=\"1\">\n<x><y/><z/></x>\n<!--c-->text\n<w/></r>", document, loaded, refusal);
    EXPECT_TRUE(loaded) << refusal;
    EXPECT_EQ(children, (std::vector<std::string>{"x(y z )@2", "comment(c)@3", "text(text\n)@3", "w()@4"}));
    ASSERT_NE(document.GetRoot(), nullptr);
    EXPECT_EQ(document.GetRoot()->GetName(), "r");
    EXPECT_EQ(document.GetRoot()->GetAttribute("a"), "1");
    EXPECT_EQ(document.GetRoot()->GetChildren(), nullptr);

    // A child the reader refuses ends the read with its reason.
    EXPECT_EQ(ReadByChild("<r><x/><bad/><w/></r>", document, loaded, refusal),
              (std::vector<std::string>{"x()@1", "bad()@1"}));
    // The child "bad" was still handed over, "w" was not, and the root read before them is gone as
    // well.
    EXPECT_FALSE(loaded);
    EXPECT_EQ(refusal, "bad is refused");
    EXPECT_EQ(document.GetRoot(), nullptr);

    // The bound on nodes still counts the whole document: four children of one node each.
    ReadByChild("<r><x/><x/><x/><x/></r>", document, loaded, refusal, {.maxBytes = 1 << 10, .maxNodes = 4});
    EXPECT_FALSE(loaded);
    EXPECT_EQ(refusal, "the document has more than 4 nodes");
}
