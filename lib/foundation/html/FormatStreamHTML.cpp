/*
 * Produces a whole HTML page around one table, each piece going through Write as UTF-8 and on to
 * WriteBytes, which throws on a short write. WriteBegin lays out the head, the header and the
 * opening of the table, the row and column calls fill it, and WriteEnd closes what is still open.
 * The row count, reset by WriteBegin and raised by WriteRowEnd, decides whether cells are
 * headings. Titles, cells and class names are escaped before they join the markup, because Write
 * itself changes nothing.
 */
#include "lib/foundation/html/FormatStreamHTML.h"

#include <utility>

namespace Quarn::FileManager::Format {

namespace {

struct SStyleRule {
    const char* selectorLine; // as written, with its indentation and brace
    std::initializer_list<const char*> declarations;
};

// Two selector lines differ from the others in their spacing; the page keeps
// them as they always were.
const SStyleRule kStyleRules[] = {
    {"    .container {\n", {"width: 100%", "max-width: 1500px", "margin: auto"}},
    {"    table {\n", {"width: 100%"}},
    {"    table, th, td {\n", {"border-collapse: collapse"}},
    {"    tr {\n",
     {"border-bottom: solid", "border-width: 1px 0", "border-color: #E5E5E5",
      "background: inherit !important", "vertical-align: top"}},
    {"    th, td {\n", {"padding-top: .4em", "padding-bottom: .4em"}},
    {"    th {\n", {"font-family: Arial, serif", "text-align: left"}},
    {"    td { \n",
     {"font-family: \"Lucida Grande\", Helvetica, Arial, Verdana, sans-serif", "padding-right: 1.2em"}},
    {"    h1 {\n",
     {"font-family: Arial, serif", "font-weight: lighter", "margin-bottom: .2em", "margin-left: .6em"}},
    {"    h3 {\n", {"font-family: Arial, serif", "font-weight: lighter", "margin-bottom: .2em"}},
    {"    .header {\n", {"display: flex", "justify-content: space-between", "margin-bottom: 2em"}},
    {"    .header > div{\n", {"display: flex"}},
    {"    .header > div > * {\n", {"align-self: end"}},
};

// A keyboard's worth of keys under a rounded frame, drawn in a 240 by 240 box.
const char* const kLogoLines[] = {
    "          <svg width=\"120\" height=\"120\" viewBox=\"0 0 240 240\" "
    "xmlns=\"http://www.w3.org/2000/svg\">\n",
    "            <rect x=\"16\" y=\"16\" width=\"208\" height=\"208\" rx=\"40\" fill=\"#2B3A42\"/>\n",
    "            <rect x=\"48\" y=\"60\" width=\"144\" height=\"120\" rx=\"8\" fill=\"#F4F4F4\"/>\n",
    "            <path d=\"M84 60 V180 M120 60 V180 M156 60 V180\" stroke=\"#2B3A42\" stroke-width=\"4\"/>\n",
    "            <path d=\"M74 60 h20 v68 h-20 z M110 60 h20 v68 h-20 z M146 60 h20 v68 h-20 z\" "
    "fill=\"#2B3A42\"/>\n",
    "          </svg>\n",
};

// The result brings its own leading space, so callers append it straight to the tag name, and an
// empty class leaves the tag plain.
wxString ClassAttribute(const wxString& className) {
    return className.empty() ? wxString() : " class=\"" + EscapeHTML(className) + "\"";
}

} // namespace

// Reads the source once and appends to a separate string, so the ampersands of inserted references
// are never escaped again.
wxString EscapeHTML(const wxString& text) {
    wxString out;
    out.reserve(text.length());
    for (wxUniChar ch : text) {
        switch (ch.GetValue()) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        // The numeric form is used because HTML 4 has no named reference for the apostrophe.
        case '\'':
            out += "&#39;";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

CFormatStreamHTML::CFormatStreamHTML(wxOutputStream& stream, wxString title)
    : CFormatStreamBase(stream), m_title(std::move(title)) {}

void CFormatStreamHTML::Write(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // The length is that of the buffer in bytes, not the character count of the text: "é" is one
    // character but two bytes.
    WriteBytes(utf8.data(), utf8.length());
}

void CFormatStreamHTML::WriteBegin() {
    // Lets the same writer produce another page whose first row is a header row again.
    m_rowCount = 0;
    Write("<!DOCTYPE html> \n");
    Write("<html lang=\"en\"> \n");
    Write("<head>  \n");
    Write("  <meta charset=\"UTF-8\">\n");
    Write("  <meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n");
    Write("  <meta http-equiv=\"X-UA-Compatible\" content=\"ie=edge\">\n");
    if (!m_title.empty())
        Write("  <title>" + EscapeHTML(m_title) + "</title>\n");
    Write("  <style>\n");
    WriteStyleSheet();
    // Runs inside the open style element and after the built-in rules, so a derived rule of equal
    // specificity wins.
    AdditionalStyle();
    Write("  </style>\n");
    // The style element is already closed here, so the hook has to write its own enclosing
    // element.
    AdditionalScript();
    Write("</head>\n");
    Write("<body>\n");
    Write("  <div class=\"container\">\n");
    Write("    <div class=\"header\">\n");
    Write("      <div>\n");
    WriteLogo();
    if (!m_title.empty())
        Write("        <h1>" + EscapeHTML(m_title) + "</h1>\n");
    Write("      </div>\n");
    // Whatever this writes becomes a sibling of the logo and title block, and the header's
    // space-between rule pushes a single such element to the right edge.
    RightSideHeader();
    Write("    </div>\n");
    Write("    <table>\n");
}

void CFormatStreamHTML::WriteStyleSheet() {
    for (const SStyleRule& rule : kStyleRules) {
        Write(rule.selectorLine);
        // Starting from a wxString makes the additions below join text; two plain literals could
        // not be added.
        for (const char* declaration : rule.declarations)
            Write(wxString("      ") + declaration + ";\n");
        Write("    }\n");
    }
}

void CFormatStreamHTML::WriteLogo() {
    Write("        <span class=\"icon\"> \n");
    for (const char* line : kLogoLines)
        Write(line);
    Write("        </span>\n");
}

// Closes the table before its container, the reverse of the opening order. An open row is not
// closed, so WriteRowEnd must come first.
void CFormatStreamHTML::WriteEnd() {
    Write("    </table>\n");
    Write("  </div>\n");
    Write("</body>\n");
    Write("</html>\n");
}

void CFormatStreamHTML::WriteRowStart() {
    WriteRowStart(wxString());
}

void CFormatStreamHTML::WriteRowStart(const wxString& className) {
    Write("    <tr" + ClassAttribute(className) + ">\n");
}

void CFormatStreamHTML::WriteColumn(const wxString& text) {
    WriteColumn(text, wxString());
}

void CFormatStreamHTML::WriteColumn(const wxString& text, const wxString& className) {
    wxString shown = EscapeHTML(text);
    // Must follow the escaping, or the inserted line breaks would show as text. "a<b", a newline
    // and "c" thus give two lines with a literal "<".
    shown.Replace("\n", "<br>");
    const wxString tag = m_rowCount > 0 ? "td" : "th";
    Write("      <" + tag + ClassAttribute(className) + ">" + shown + "</" + tag + ">\n");
}

void CFormatStreamHTML::WriteRowEnd() {
    // Counting at the end of the row keeps the whole first row as heading cells; from then on the
    // count is above zero and cells are ordinary ones.
    ++m_rowCount;
    Write("    </tr>\n");
}

} // namespace Quarn::FileManager::Format
