/*
 * Links a wave graph to the controls of its X and Y axis managers. The two Connect methods look
 * the controls up by layout name, keep pointers to them and bind their events on the manager. From
 * then on a click, slider move or scroll ends in a span setter of the graph, while the _Update
 * methods write the graph's span, range and enable flags back into the controls. Until its Connect
 * method has run, an axis has no control pointers, so each _Update method first tests the
 * connected flag of its axis.
 */
#include "Src/Panel/Graph/PnlGraphAxisManager.h"
#include "Src/Panel/Graph/PnlWaveGraph.h"

#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <span>

namespace {

// The order is that of ESpanX: entry i belongs to the selector kSpanXAll + i, both when a click is
// bound and when the lit button is chosen. A name moved here without the enum would give a button
// the wrong span.
constexpr const char* kXButtonNames[CPnlWaveGraph::kSpanButtonsX] = {
    "ID_TOGGLEBUTTON_ALL",   "ID_TOGGLEBUTTON_50s",   "ID_TOGGLEBUTTON_20s",  "ID_TOGGLEBUTTON_10s",
    "ID_TOGGLEBUTTON_5s",    "ID_TOGGLEBUTTON_2s",    "ID_TOGGLEBUTTON_1s",   "ID_TOGGLEBUTTON_500ms",
    "ID_TOGGLEBUTTON_200ms", "ID_TOGGLEBUTTON_100ms", "ID_TOGGLEBUTTON_50ms", "ID_TOGGLEBUTTON_20ms",
    "ID_TOGGLEBUTTON_10ms",  "ID_TOGGLEBUTTON_1ms"};
constexpr const char* kYButtonNames[CPnlWaveGraph::kSpanButtonsY] = {
    "ID_TOGGLEBUTTON_YALL", "ID_TOGGLEBUTTON_Y1", "ID_TOGGLEBUTTON_Y05", "ID_TOGGLEBUTTON_Y01",
    "ID_TOGGLEBUTTON_Y001"};
// The vertical selector of each Y button, in the order of the names.
constexpr ESpanY kYButtonSpans[CPnlWaveGraph::kSpanButtonsY] = {kSpanYAll, kSpanY1, kSpanY05, kSpanY01,
                                                                kSpanY001};

// The control of that layout name inside the manager, or a hidden one in its place.
template <class T> T* FindControl(wxWindow& manager, const char* name, const char* className) {
    // The cast gives null both for a name that is not found and for a control of another class.
    // className has to name T itself, since the replacement goes through the same cast and callers
    // use the result without a test.
    if (T* control = wxDynamicCast(manager.FindWindow(wxXmlResource::GetXRCID(name)), T))
        return control;
    return wxDynamicCast(CreateHiddenControl(&manager, className, name), T);
}

// Sets all buttons off and the one of that index on (none for -1). The toolkit here
// cannot switch a radio button off: turning on the hidden member of the group does.
void SelectButton(std::span<wxRadioButton* const> buttons, int index, wxRadioButton* none) {
    for (wxRadioButton* button : buttons)
        button->SetValue(false);
    if (index >= 0)
        buttons[static_cast<size_t>(index)]->SetValue(true);
    else if (none)
        none->SetValue(true);
}

// Unlike FindControl this makes no replacement: null is a valid answer, and SelectButton then
// leaves out the hidden member.
wxRadioButton* FindNone(wxWindow& manager, const char* name) {
    return wxDynamicCast(manager.FindWindow(wxXmlResource::GetXRCID(name)), wxRadioButton);
}

// Searches the table instead of subtracting as the X side does, so the Y selectors need not be
// consecutive. A selector without a button gives -1, which SelectButton takes as "none on".
int YButtonIndex(int selector) {
    for (int i = 0; i < CPnlWaveGraph::kSpanButtonsY; ++i) {
        if (kYButtonSpans[i] == selector)
            return i;
    }
    return -1;
}

} // namespace

// Meant to run once per graph, with a manager that is not null: each call appends to m_xButtonList
// and binds the handlers again.
void CPnlWaveGraph::ConnectXAxisManager(CPnlGraphXAxisManager* manager) {
    m_xManager = manager;
    m_xScroll = FindControl<wxScrollBar>(*manager, "ID_XSCROLL", "wxScrollBar");
    m_xSlider = FindControl<wxSlider>(*manager, "ID_XSLIDE", "wxSlider");
    m_profileText = FindControl<wxStaticText>(*manager, "ID_PROFILE_TEXT", "wxStaticText");
    m_profileText->Hide();
    for (int i = 0; i < kSpanButtonsX; ++i) {
        m_xButtons[i] = FindControl<wxRadioButton>(*manager, kXButtonNames[i], "wxRadioButton");
        m_xButtonList.push_back(m_xButtons[i]);
    }
    m_unitText = FindControl<wxStaticText>(*manager, "wxID_STATIC_X_TEXT", "wxStaticText");
    m_xNone = FindNone(*manager, "ID_TOGGLEBUTTON_XNONE");

    // Scroll, slider and button events are command events that travel up from the control, so the
    // handlers sit on the manager and are told apart by control id.
    const int scroll = m_xScroll->GetId();
    for (const auto& type :
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE})
        manager->Bind(type, &CPnlWaveGraph::OnXscrollScroll, this, scroll);
    for (const auto& type : {wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN})
        manager->Bind(type, &CPnlWaveGraph::OnXscrollLine, this, scroll);
    for (const auto& type : {wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN})
        manager->Bind(type, &CPnlWaveGraph::OnXscrollPage, this, scroll);
    manager->Bind(wxEVT_SLIDER, &CPnlWaveGraph::OnXslideUpdated, this, m_xSlider->GetId());
    for (int i = 0; i < kSpanButtonsX; ++i) {
        // Captured by value, so each button keeps its own selector after the loop has ended:
        // button 0 gives kSpanXAll, button 3 gives kSpanXAll + 3.
        const auto span = static_cast<ESpanX>(kSpanXAll + i);
        manager->Bind(
            wxEVT_RADIOBUTTON,
            [this, span](wxCommandEvent&) {
                if (span == kSpanXAll)
                    Cursor_Remove();
                SetXSpan(span);
            },
            m_xButtons[i]->GetId());
    }
    // Set last, once every pointer that the _UpdateX methods use has been filled.
    m_xConnected = true;
}

void CPnlWaveGraph::ConnectYAxisManager(CPnlGraphYAxisManager* manager) {
    m_yManager = manager;
    m_ySlider = FindControl<wxSlider>(*manager, "ID_YSLIDE", "wxSlider");
    for (int i = 0; i < kSpanButtonsY; ++i)
        m_yButtons[i] = FindControl<wxRadioButton>(*manager, kYButtonNames[i], "wxRadioButton");
    m_yNone = FindNone(*manager, "ID_TOGGLEBUTTON_YNONE");
    manager->Bind(wxEVT_SLIDER, &CPnlWaveGraph::OnYslideUpdated, this, m_ySlider->GetId());
    for (int i = 0; i < kSpanButtonsY; ++i) {
        const ESpanY span = kYButtonSpans[i];
        manager->Bind(
            wxEVT_RADIOBUTTON, [this, span](wxCommandEvent&) { SetYSpan(span, false); },
            m_yButtons[i]->GetId());
    }
    m_yConnected = true;
}

// The buttons and the scroll bar both depend on this flag; the X slider does not and stays as it
// is.
void CPnlWaveGraph::EnableXZoomWidgets(bool enable) {
    if (enable == m_xZoomWidgets)
        return;
    m_xZoomWidgets = enable;
    _UpdateXButtons();
    _UpdateXScroll();
}

void CPnlWaveGraph::EnableYZoomWidgets(bool enable) {
    if (enable == m_yZoomWidgets)
        return;
    m_yZoomWidgets = enable;
    _UpdateYSlider();
    _UpdateYButtons();
}

void CPnlWaveGraph::EnableXScrollBar(bool enable) {
    if (enable == m_xScrollEnabled)
        return;
    m_xScrollEnabled = enable;
    _UpdateXScroll();
}

void CPnlWaveGraph::EnableXZoomAllButton(bool enable) {
    if (enable == m_xAllEnabled)
        return;
    m_xAllEnabled = enable;
    _UpdateXButtons();
}

// Before the X manager is connected the button list is empty and the pointers are tested, so the
// call then only lays out the graph itself.
void CPnlWaveGraph::ShowXZoomButtons(bool show) {
    for (wxWindow* button : m_xButtonList) {
        button->Show(show);
        // The button's label sits with it in a small box of its own.
        if (wxSizer* box = button->GetContainingSizer()) {
            for (wxSizerItem* item : box->GetChildren())
                item->Show(show);
        }
    }
    if (m_unitText)
        m_unitText->Show(show);
    if (m_xManager)
        m_xManager->Layout();
    Layout();
}

void CPnlWaveGraph::UpdateX() {
    _UpdateXScroll();
    _UpdateXButtons();
    _UpdateXSlider();
}

void CPnlWaveGraph::UpdateY() {
    _UpdateYButtons();
    _UpdateYSlider();
}

void CPnlWaveGraph::_UpdateXButtons() {
    if (!m_xConnected)
        return;
    // A span outside the range of the buttons, or disabled zoom widgets, gives index -1, and the
    // hidden member is turned on instead of a visible button.
    const bool spanButton = m_xZoomWidgets && m_spanX >= kSpanXAll && m_spanX <= kSpanX1ms;
    SelectButton(m_xButtons, spanButton ? m_spanX - kSpanXAll : -1, m_xNone);
    m_xButtons[0]->Enable(m_xZoomWidgets && m_xAllEnabled);
    for (int i = 1; i < kSpanButtonsX; ++i)
        m_xButtons[i]->Enable(m_xZoomWidgets);
}

void CPnlWaveGraph::_UpdateXScroll() {
    if (!m_xConnected)
        return;
    // With the whole wave shown there is nothing to scroll. A disabled bar keeps its old range and
    // position.
    const bool enabled = m_xZoomWidgets && m_xScrollEnabled && m_spanX != kSpanXAll;
    m_xScroll->Enable(enabled);
    if (!enabled)
        return;
    const VAudio::SFrmRange shown = GetFrmRange();
    m_thumbPos = shown.m_first;
    // The span is added so that the view can scroll until it starts at the end of the data: length
    // 1000 and a view of 200 give range 1200, and with a thumb of 200 the last position is 1000.
    // The sum is taken in 64 bits and capped, since two large ints could overflow.
    const int64_t range = static_cast<int64_t>(m_length) + GetXSpan();
    m_xScroll->SetScrollbar(shown.m_first, shown.Length(),
                            static_cast<int>(std::min<int64_t>(range, INT32_MAX)),
                            static_cast<int>(m_xGridSpacing));
    m_xScroll->Refresh();
}

void CPnlWaveGraph::_UpdateXSlider() {
    // Setting the value from code sends no slider event, so this does not come back through
    // OnXslideUpdated.
    if (m_xConnected)
        m_xSlider->SetValue(GraphSpan::S_XSliderValue(GetXSpan()));
}

void CPnlWaveGraph::_UpdateYButtons() {
    if (!m_yConnected)
        return;
    SelectButton(m_yButtons, m_yZoomWidgets ? YButtonIndex(m_spanY) : -1, m_yNone);
    for (wxRadioButton* button : m_yButtons)
        button->Enable(m_yZoomWidgets);
}

void CPnlWaveGraph::_UpdateYSlider() {
    if (!m_yConnected)
        return;
    m_ySlider->SetValue(GraphSpan::S_YSliderValue(GetYSpan()));
    m_ySlider->Enable(m_yZoomWidgets);
}

void CPnlWaveGraph::ScrollTo(int position) {
    if (position == m_lastScrollPos)
        return;
    m_lastScrollPos = position;
    const int span = GetXSpan();
    // The position is the first frame of the view, but the view is set by an anchor: a frame and
    // the fraction of the width where it sits. With span 1000, fraction 0.25 and position 4000 the
    // anchor is frame 4250, which puts frame 4000 at the left edge.
    const double x = m_anchor.m_fraction;
    _SetXSpan(SAnchor(Plot::S_ToPixel(std::trunc(span * x + position)), x), span);
}

void CPnlWaveGraph::OnXscrollScroll(wxScrollEvent& event) {
    ScrollTo(event.GetPosition());
}

void CPnlWaveGraph::OnXscrollLine(wxScrollEvent& event) {
    // The target comes from S_LineStep, which also gets the position last written to the bar, the
    // span and the length; dragging and paging use the reported position as it is.
    ScrollTo(GraphSpan::S_LineStep(m_thumbPos, event.GetPosition(), GetXSpan(), m_length));
}

void CPnlWaveGraph::OnXscrollPage(wxScrollEvent& event) {
    ScrollTo(event.GetPosition());
}

void CPnlWaveGraph::OnXslideUpdated(wxCommandEvent&) {
    const int value = m_xSlider->GetValue();
    // A slider can report the same value more than once; only a change sets a new span.
    if (value == m_lastXSlider)
        return;
    m_lastXSlider = value;
    SetXSpan(GraphSpan::S_XSliderSpan(value));
}

void CPnlWaveGraph::OnYslideUpdated(wxCommandEvent&) {
    const int value = m_ySlider->GetValue();
    if (value == m_lastYSlider)
        return;
    m_lastYSlider = value;
    SetYSpan(GraphSpan::S_YSliderSpan(value));
}
