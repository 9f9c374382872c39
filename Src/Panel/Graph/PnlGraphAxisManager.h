#pragma once

#include "app/controls/PnlCustomBase.h"

// The time-axis controls of a waveform graph (scroll bar, zoom slider, span buttons).
// It only loads its layout; the graph it is connected to owns the logic.
class CPnlGraphXAxisManager : public CPnlCustomBase {
public:
    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);

private:
    void OnSize(wxSizeEvent& event);

    wxDECLARE_DYNAMIC_CLASS(CPnlGraphXAxisManager);
    wxDECLARE_EVENT_TABLE();
};

// The level-axis controls of a waveform graph (zoom slider, span buttons).
class CPnlGraphYAxisManager : public CPnlCustomBase {
public:
    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);

    wxDECLARE_DYNAMIC_CLASS(CPnlGraphYAxisManager);
};

// Loads the layout panel of that name into panel; without it the panel is made empty
// and the toolkit's log is told.
void S_LoadLayoutPanel(wxPanel& panel, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                       long style, const char* name);
