#pragma once

#include "lib/foundation/html/FormatStream.h"

namespace Quarn::FileManager::Format {

// Writes a table as a UTF-8 HTML5 page with an embedded style sheet and a
// header holding a logo and the page title. Every text a caller hands in (the
// title, cells, class names) is escaped, so names from files or the instrument
// are always shown as text; derived writers add their own markup through the
// hooks, which write raw with Write.
class CFormatStreamHTML : public CFormatStreamBase {
public:
    CFormatStreamHTML(wxOutputStream& stream, wxString title);
    virtual ~CFormatStreamHTML() = default;

    void WriteBegin() override;
    void WriteEnd() override;
    void WriteRowStart() override;
    void WriteRowStart(const wxString& className);
    void WriteColumn(const wxString& text) override;
    void WriteColumn(const wxString& text, const wxString& className);
    void WriteRowEnd() override;
    // Writes the text as UTF-8, unchanged.
    void Write(const wxString& text) override;

protected:
    // Hooks called while the page head is written; empty here.
    virtual void AdditionalStyle() {}
    virtual void AdditionalScript() {}
    virtual void RightSideHeader() {}

private:
    void WriteStyleSheet();
    void WriteLogo();

    int m_rowCount = 0;
    wxString m_title;
};

// The text with & < > " ' replaced by their character references.
wxString EscapeHTML(const wxString& text);

} // namespace Quarn::FileManager::Format
