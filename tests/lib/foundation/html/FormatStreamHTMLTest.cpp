/*
 * Runs the HTML writer into memory and compares the bytes with fixed expected text. The constants
 * are consecutive pieces of one page, so a test joins them in the order in which the writer emits
 * them, with title and rows in between. Two helper classes reach what a plain run cannot: a writer
 * whose hooks add markup, and a stream that runs out of room. Calls go begin, rows with their
 * cells, end; some tests stop early and compare what has been written so far.
 */
#include "lib/foundation/html/FormatStreamHTML.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <string>

namespace Format = Quarn::FileManager::Format;
using Format::CFormatStreamHTML;

namespace {

// Copies the stream from its start without using it up, so a test can call this repeatedly while
// the writer goes on.
std::string Contents(wxMemoryOutputStream& stream) {
    std::string bytes(stream.GetSize(), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// The text between the first occurrence of `from` and the following `to`, both included.
std::string Span(const std::string& page, const std::string& from, const std::string& to) {
    const size_t start = page.find(from);
    // A missing marker comes back as readable text, so the caller's comparison fails and shows
    // which marker was absent.
    if (start == std::string::npos)
        return "<missing " + from + ">";
    // The search starts behind the first marker, so the two cannot overlap. For page "xabcdy",
    // from "ab" and to "d", start is 1 and end is 4, which gives 4 + 1 - 1 = 4 characters, "abcd".
    const size_t end = page.find(to, start + from.size());
    if (end == std::string::npos)
        return "<missing " + to + ">";
    return page.substr(start, end + to.size() - start);
}

// The spaces before some line breaks are part of the expected bytes; trimming them would break the
// exact comparison.
const std::string kHead = "<!DOCTYPE html> \n"
                          "<html lang=\"en\"> \n"
                          "<head>  \n"
                          "  <meta charset=\"UTF-8\">\n"
                          "  <meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n"
                          "  <meta http-equiv=\"X-UA-Compatible\" content=\"ie=edge\">\n";

// Some literals split a line's indent and join up again, so the pieces must stay adjacent. A
// derived writer's rules go before the closing style tag, so this matches as one piece only while
// that hook writes nothing.
const std::string kStyleSheet =
    "  <style>\n"
    "    .container {\n      width: 100%;\n      max-width: 1500px;\n      margin: auto;\n    }\n"
    "    table {\n      width: 100%;\n    }\n"
    "    table, th, td {\n      border-collapse: collapse;\n    }\n"
    "    tr {\n      border-bottom: solid;\n      border-width: 1px 0;\n      border-color: #E5E5E5;\n"
    "      background: inherit !important;\n      vertical-align: top;\n    }\n"
    "    th, td {\n      padding-top: .4em;\n      padding-bottom: .4em;\n    }\n"
    "    th {\n      font-family: Arial, serif;\n      text-align: left;\n    }\n"
    "    td { \n      font-family: \"Lucida Grande\", Helvetica, Arial, Verdana, sans-serif;\n"
    "      padding-right: 1.2em;\n    }\n"
    "    h1 {\n      font-family: Arial, serif;\n      font-weight: lighter;\n      margin-bottom: .2em;\n"
    "      margin-left: .6em;\n    }\n"
    "    h3 {\n      font-family: Arial, serif;\n      font-weight: lighter;\n      margin-bottom: .2em;\n   "
    " }\n"
    "    .header {\n      display: flex;\n      justify-content: space-between;\n      margin-bottom: 2em;\n "
    "   }\n"
    "    .header > div{\n      display: flex;\n    }\n"
    "    .header > div > * {\n      align-self: end;\n    }\n"
    "  </style>\n";

// Follows the style sheet directly only when the script hook writes nothing, since that output
// lands before the closing head tag.
const std::string kBodyStart = "</head>\n"
                               "<body>\n"
                               "  <div class=\"container\">\n"
                               "    <div class=\"header\">\n"
                               "      <div>\n"
                               "        <span class=\"icon\"> \n";

const std::string kEnd = "    </table>\n  </div>\n</body>\n</html>\n";

// A derived writer that fills every hook with markup of its own.
class CHookedWriter : public CFormatStreamHTML {
public:
    using CFormatStreamHTML::CFormatStreamHTML;

protected:
    // Hook output goes through Write, which leaves markup as it is, unlike titles, cells and class
    // names.
    void AdditionalStyle() override { Write("    .hide { display: none; }\n"); }
    void AdditionalScript() override { Write("<script>go();</script>\n"); }
    void RightSideHeader() override { Write("      <div><h3>All programs</h3></div>\n"); }
};

// Accepts a fixed number of bytes, then writes short.
class CShortStream : public wxOutputStream {
public:
    explicit CShortStream(size_t room) : m_room(room) {}
    void Refill(size_t room) { m_room = room; }

protected:
    // Returning less than size is how a wxWidgets stream reports a short write. With 5 bytes of
    // room and a request for 8 it takes 5 and leaves 0, so later writes take nothing until Refill.
    size_t OnSysWrite(const void*, size_t size) override {
        const size_t taken = std::min(size, m_room);
        m_room -= taken;
        return taken;
    }

private:
    size_t m_room;
};

} // namespace

TEST(HTMLWriter, PageHasTheFixedPrologueStyleSheetAndEnd) {
    wxMemoryOutputStream stream;
    CFormatStreamHTML writer(stream, "Auto Delete List");
    writer.WriteBegin();
    writer.WriteEnd();
    const std::string page = Contents(stream);

    EXPECT_EQ(page.substr(0, kHead.size()), kHead);
    // The tail from the svg on comes from the page itself, so this checks just the text in front
    // of it. Without an svg, find gives npos and substr throws, which fails the test too.
    EXPECT_EQ(page.substr(kHead.size()), "  <title>Auto Delete List</title>\n" + kStyleSheet + kBodyStart +
                                             page.substr(page.find("          <svg")));
    EXPECT_EQ(Span(page, "          </svg>\n", "<table>\n"), "          </svg>\n"
                                                             "        </span>\n"
                                                             "        <h1>Auto Delete List</h1>\n"
                                                             "      </div>\n"
                                                             "    </div>\n"
                                                             "    <table>\n");
    EXPECT_NE(Span(page, "<span class=\"icon\"> \n", "</span>\n").find("viewBox=\"0 0 240 240\""),
              std::string::npos);
    EXPECT_TRUE(page.ends_with("    <table>\n" + kEnd));
    EXPECT_EQ(writer.GetLastError(), Format::EResult_kNoError);
}

TEST(HTMLWriter, EmptyTitleLeavesOutTitleAndHeading) {
    wxMemoryOutputStream stream;
    CFormatStreamHTML writer(stream, "");
    writer.WriteBegin();
    const std::string page = Contents(stream);
    EXPECT_EQ(page.find("<title>"), std::string::npos);
    EXPECT_EQ(page.find("<h1>"), std::string::npos);
    // The style sheet has to start right where the title line would have stood.
    EXPECT_EQ(page.substr(kHead.size(), kStyleSheet.size()), kStyleSheet);
    EXPECT_TRUE(page.ends_with("        </span>\n      </div>\n    </div>\n    <table>\n"));
}

TEST(HTMLWriter, FirstRowHoldsHeaderCellsAndLaterRowsDataCells) {
    wxMemoryOutputStream stream;
    CFormatStreamHTML writer(stream, "");
    for (int pass = 0; pass < 2; ++pass) { // a second page starts again with header cells
        writer.WriteBegin();
        // The stream keeps both pages, so the offset is taken anew in each pass to compare only
        // the current page's rows.
        const size_t tableStart = stream.GetSize();
        writer.WriteRowStart();
        writer.WriteColumn("Name");
        writer.WriteColumn("Size", "num");
        writer.WriteRowEnd();
        writer.WriteRowStart("hide");
        writer.WriteColumn("Grand\nPiano");
        writer.WriteColumn("12", "num");
        writer.WriteRowEnd();
        // An empty class name writes no class attribute, and an empty text still gives a complete
        // cell.
        writer.WriteRowStart("");
        writer.WriteColumn("");
        writer.WriteRowEnd();
        writer.WriteEnd();
        EXPECT_EQ(Contents(stream).substr(tableStart), "    <tr>\n"
                                                       "      <th>Name</th>\n"
                                                       "      <th class=\"num\">Size</th>\n"
                                                       "    </tr>\n"
                                                       "    <tr class=\"hide\">\n"
                                                       "      <td>Grand<br>Piano</td>\n"
                                                       "      <td class=\"num\">12</td>\n"
                                                       "    </tr>\n"
                                                       "    <tr>\n"
                                                       "      <td></td>\n"
                                                       "    </tr>\n" +
                                                           kEnd);
    }
}

TEST(HTMLWriter, CallerTextIsShownAsTextWhileHooksStayMarkup) {
    wxMemoryOutputStream stream;
    CHookedWriter writer(stream, "Tom & Jerry's <b>\"Set\"</b>");
    writer.WriteBegin();
    const size_t tableStart = stream.GetSize();
    writer.WriteRowStart();
    // The line break becomes a real br tag, while the br typed as text in the next row is escaped.
    // Escaping the finished cell as a whole would spoil the first case.
    writer.WriteColumn("<script>alert('x')</script>\nR&B");
    writer.WriteRowEnd();
    writer.WriteRowStart("a\"b");
    // The quote must come out as an entity; left raw, it would close the class attribute and turn
    // the rest into an onclick handler.
    writer.WriteColumn("<br>", "x\" onclick=\"y");
    const std::string page = Contents(stream);

    EXPECT_NE(page.find("  <title>Tom &amp; Jerry&#39;s &lt;b&gt;&quot;Set&quot;&lt;/b&gt;</title>\n"),
              std::string::npos);
    EXPECT_NE(page.find("        <h1>Tom &amp; Jerry&#39;s &lt;b&gt;&quot;Set&quot;&lt;/b&gt;</h1>\n"),
              std::string::npos);
    EXPECT_EQ(page.substr(tableStart),
              "    <tr>\n"
              "      <th>&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;<br>R&amp;B</th>\n"
              "    </tr>\n"
              "    <tr class=\"a&quot;b\">\n"
              "      <td class=\"x&quot; onclick=&quot;y\">&lt;br&gt;</td>\n");
    EXPECT_NE(page.find("      align-self: end;\n    }\n    .hide { display: none; }\n  </style>\n"),
              std::string::npos);
    EXPECT_NE(page.find("  </style>\n<script>go();</script>\n</head>\n"), std::string::npos);
    EXPECT_NE(page.find("      </div>\n      <div><h3>All programs</h3></div>\n    </div>\n    <table>\n"),
              std::string::npos);
}

TEST(HTMLWriter, NonAsciiTextIsWrittenAsUTF8) {
    wxMemoryOutputStream stream;
    CFormatStreamHTML writer(stream, wxString::FromUTF8("R\xC3\xA9sum\xC3\xA9"));
    writer.WriteBegin();
    const size_t tableStart = stream.GetSize();
    writer.WriteRowStart();
    // The non-ASCII characters take two, three and four bytes; the last lies above U+FFFF and
    // needs a surrogate pair where wchar_t has 16 bits.
    writer.WriteColumn(wxString::FromUTF8("Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB9"));
    EXPECT_NE(Contents(stream).find("<title>R\xC3\xA9sum\xC3\xA9</title>"), std::string::npos);
    EXPECT_EQ(Contents(stream).substr(tableStart),
              "    <tr>\n      <th>Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB9</th>\n");
}

TEST(HTMLWriter, ShortWriteThrowsWriteErrorAndKeepsIt) {
    // The fixed prologue alone is longer than 100 bytes, so the room runs out inside WriteBegin.
    CShortStream stream(100);
    CFormatStreamHTML writer(stream, "List");
    try {
        writer.WriteBegin();
        FAIL() << "a short write went unnoticed";
    } catch (Format::EResult error) {
        EXPECT_EQ(error, Format::EResult_kWriteError);
    }
    EXPECT_EQ(writer.GetLastError(), Format::EResult_kWriteError);

    // A later write that completes clears the error again.
    stream.Refill(2);
    writer.Write("ok");
    EXPECT_EQ(writer.GetLastError(), Format::EResult_kNoError);
}
