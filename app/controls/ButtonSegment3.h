#pragma once

#include "app/controls/Button.h"
#include "app/controls/PnlCustomBase.h"

#include <array>

// One part of a segmented bar: left, middle or right, drawn pressed while selected.
class CButtonSegment : public CButton {
public:
    enum EPosition { kLeft = 0, kMiddle, kRight };

    CButtonSegment() = default;
    CButtonSegment(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
        : CButton(parent, id, pos, size, style) {}

    void SetSegmentPosition(int position) { m_position = position; }
    // Answers whether the flag changed.
    bool SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }

    void Draw(IPainter& painter, int width, int height, const SColor& colors) override;

private:
    bool m_selected = false;
    int m_position = kLeft;

    wxDECLARE_DYNAMIC_CLASS(CButtonSegment);
};

// Three segments that look like one rounded bar cut in three; one of them is the value.
// A click on a segment selects it and queues the panel's own wxEVT_BUTTON.
class CButtonSegment3 : public CPnlCustomBase {
public:
    enum EButton { kButton0 = 0, kButton1, kButton2, kButtonNone };
    static constexpr int kSegmentIdFirst = 30510;

    CButtonSegment3() = default;
    CButtonSegment3(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);

    bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;

    void SetValue(EButton value);
    EButton GetValue() const { return m_value; }
    void SetText(EButton button, const wxString& text);
    // Enables or disables the segments, not the panel; true only when every segment changed.
    bool Enable(bool enable = true) override;
    void SendEvent();
    CButtonSegment* GetSegment(int index) const { return m_segments.at(index); }

protected:
    void OnBtn(wxCommandEvent& event);

private:
    std::array<CButtonSegment*, 3> m_segments{};
    EButton m_value = kButton0;

    wxDECLARE_DYNAMIC_CLASS(CButtonSegment3);
    wxDECLARE_EVENT_TABLE();
};
