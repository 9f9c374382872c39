#include "lib/widget/MessageText.h"

#include "lib/widget/MessageWrap.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace Quarn::Widget {

CMessageText::CMessageText(wxWindow* parent, const wxString& message, int width, int maxHeight)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL),
      m_text(new wxStaticText(this, wxID_ANY, wxEmptyString)) {
    const FTextWidth widthOf = [this](const wxString& text) { return m_text->GetTextExtent(text).x; };
    // A message is text, never a label: an ampersand in a file name is shown, not taken as a mnemonic.
    m_text->SetLabelText(WrapMessage(message, width, widthOf));
    // The toolkit lays a whole text out a pixel wider, now and then, than its lines measured alone.
    m_text->SetMinSize(wxSize(std::max(width, m_text->GetBestSize().x), -1));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_text, 0, 0, 0);
    SetSizer(sizer);

    const wxSize whole = m_text->GetEffectiveMinSize();
    const bool scrolling = whole.y > maxHeight;
    const int scrollbar = scrolling ? wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) : 0;
    SetMinSize(wxSize(whole.x + scrollbar, std::min(whole.y, maxHeight)));
    ShowScrollbars(wxSHOW_SB_NEVER, scrolling ? wxSHOW_SB_ALWAYS : wxSHOW_SB_NEVER);
    SetScrollRate(0, m_text->GetCharHeight());
}

} // namespace Quarn::Widget
