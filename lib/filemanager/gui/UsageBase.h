#pragma once

// How a partition's memory is used, drawn small: a bar of coloured segments (used,
// deleted, free) or a circle whose filled sector is the used share. Shares are percents;
// a display without data (all shares 0, or shares too small to give an angle) shows only
// its outline.

#include <wx/panel.h>

class wxDC;

namespace Quarn::FileManager::View {

class CUsageBase : public wxPanel {
public:
    CUsageBase() = default;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void SetUsage(double free, double deleted, double used);
    double GetFree() const { return m_free; }
    double GetDeleted() const { return m_deleted; }
    double GetUsed() const { return m_used; }
    void SetInterpretDeletedAsFree(bool on) { m_interpretDeletedAsFree = on; }
    bool GetInterpretDeletedAsFree() const { return m_interpretDeletedAsFree; }
    void SetBrightColors(bool on) { m_brightColors = on; }
    bool GetBrightColors() const { return m_brightColors; }

protected:
    virtual void OnPaint(wxPaintEvent&) {}

private:
    void OnPaintEvent(wxPaintEvent& event) { OnPaint(event); }
    void OnSize(wxSizeEvent& event);

    double m_free = 0.0;
    double m_deleted = 0.0;
    double m_used = 0.0;
    bool m_interpretDeletedAsFree = true;
    bool m_brightColors = false;

    wxDECLARE_DYNAMIC_CLASS(CUsageBase);
    wxDECLARE_EVENT_TABLE();
};

class CUsageBar : public CUsageBase {
public:
    CUsageBar() = default;
    CUsageBar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL) {
        Create(parent, id, pos, size, style);
    }
    // Paints a bar of w x h on background into dc.
    void Paint(wxDC& dc, int w, int h, const wxColour& background) const;

protected:
    void OnPaint(wxPaintEvent&) override;

    wxDECLARE_DYNAMIC_CLASS(CUsageBar);
};

class CUsageCircle : public CUsageBase {
public:
    CUsageCircle() = default;
    CUsageCircle(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL) {
        Create(parent, id, pos, size, style);
    }
    // Paints a circle of w x h into a drawing context of the graphics kind (wxGCDC).
    void Paint(wxDC& dc, int w, int h, bool dark) const;

protected:
    void OnPaint(wxPaintEvent&) override;

    wxDECLARE_DYNAMIC_CLASS(CUsageCircle);
};

} // namespace Quarn::FileManager::View
