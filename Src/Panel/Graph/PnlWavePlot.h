#pragma once

#include "Src/Panel/Graph/PlotModel.h"
#include "app/controls/PnlCustomBase.h"

#include <wx/timer.h>

// The drawing surface of a waveform graph: a panel that paints its plot and
// follows its own size. Layouts create it by class name.
class CPnlWavePlot : public CPnlCustomBase, public Plot::CPlotModel {
public:
    static constexpr int kSizeDelayMs = 100;

    CPnlWavePlot() = default;
    ~CPnlWavePlot() override;

    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);

    using Plot::CPlotModel::IsFrozen;
    using Plot::CPlotModel::Refresh;
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    bool SetBackgroundColour(const wxColour& colour) override;
    bool IsSizeTimerRunning() const { return m_sizeTimer.IsRunning(); }

protected:
    void RequestRepaint() override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    void OnSize(wxSizeEvent& event);
    void OnSizeTimer(wxTimerEvent& event);
    void EmitSizeEvent(const wxSize& size);

    wxTimer m_sizeTimer{this};
    wxSize m_lastSize{-1, -1};

    wxDECLARE_DYNAMIC_CLASS(CPnlWavePlot);
    wxDECLARE_EVENT_TABLE();
};
