#pragma once

#include "Src/Panel/Graph/GraphSpan.h"
#include "Src/Panel/Graph/PnlWaveGraph.h"
#include "Src/Tab/TabBase.h"

class CGraphMouseEvent;
class CPnlGraphXAxisManager;
class CPnlGraphYAxisManager;
namespace Quarn::Widget {
class CStaticText;
}

// The base of the pages that show the focused stroke as a waveform: one or two
// graphs (the first joined to the axis managers), the label naming the focused
// stroke's audio file, and the time texts these pages show and read.
class CWaveViewBase : public CTabBase {
public:
    enum EWaveGraphId { kGraph1 = 0, kGraph2 = 1 };
    enum EWidget { kWidgetYAxisManager = 0, kWidgetXAxisManager = 1 };

    CWaveViewBase(Project::ETabId id, const wxString& name, unsigned graphCount);

    // Subclasses call it first, then load their layout and call CreateControls.
    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    void OnProjectOpen(const Project::CProject& project) override;
    void OnProjectClose(const Project::CProject& project) override;
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync) override;
    // The configuration each graph starts with.
    virtual SGraphConfig GetGraphConfig(EWaveGraphId graph) = 0;

    // Finds the graphs, the file label and the axis managers, standing in hidden
    // ones for those the layout lacks, and joins them.
    void CreateControls();
    void ShowWidget(int widget, bool show);
    void _EnableGeneralWidgets(bool enable);
    void InitGraphs();
    void CloseGraphs();
    // A wheel turn on the first graph zooms it by 1.1 about the event's frame; false
    // for any other action.
    bool ZoomOnWheel(const CGraphMouseEvent& event);
    // Fixes the second graph's span to the smallest that shows frames of the page's stroke.
    void SetGraphMinSpan(int frames);

    unsigned GetGraphCount() const { return m_graphCount; }
    CPnlWaveGraph* GetGraph(EWaveGraphId graph) const { return graph == kGraph1 ? m_graph : m_graph2; }
    Quarn::Widget::CStaticText* GetCurrentFileLabel() const { return m_currentFile; }

    // Below one second "250.00ms", from one second on "1.50000s".
    static wxString GetTimeString(double seconds);
    // Milliseconds when the text holds "ms", else seconds; a text that does not
    // convert answers false and leaves seconds as it was.
    static bool GetTimeValue(const wxString& text, double& seconds);
    static bool ParseMilliSeconds(const wxString& text, double& seconds);
    static bool ParseSeconds(const wxString& text, double& seconds);
    // The smallest fixed span that is longer than frames at the rate.
    static ESpanX S_GetMinSpan(double frames, double rate);

private:
    const unsigned m_graphCount;
    CPnlWaveGraph* m_graph = nullptr;
    CPnlWaveGraph* m_graph2 = nullptr;
    CPnlGraphXAxisManager* m_xAxisManager = nullptr;
    CPnlGraphYAxisManager* m_yAxisManager = nullptr;
    Quarn::Widget::CStaticText* m_currentFile = nullptr;

    wxDECLARE_ABSTRACT_CLASS(CWaveViewBase);
};
