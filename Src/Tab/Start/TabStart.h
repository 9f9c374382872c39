#pragma once

#include "Src/Tab/WaveViewBase.h"

class CGraphMouseEvent;
class CTopPanel;
class wxCheckBox;
class wxScrollEvent;
class wxSlider;
class wxSpinButton;
class wxSpinEvent;
class wxTextCtrl;

// The expert page "Sample Start": where the focused stroke starts and how long it
// fades in. One graph shows the stroke rendered from its start point with its start,
// loop and stop markers; a slider, a time field and a spin button set the start, the
// same and an enable box the fade-in, and a button copies the focused stroke's fade-in
// to every enabled stroke. Edits go to every selected stroke. Main thread.
class CTabStart : public CWaveViewBase {
public:
    CTabStart();

    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    void CreateControls();
    // The controls of the Start and Fade In boxes.
    void EnableGeneralWidgets(bool enable);

    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync) override;
    VAudio::SRenderState GetStrokeState() const override;
    SGraphConfig GetGraphConfig(EWaveGraphId graph) override;

private:
    void OnGraphMouseEvent(CGraphMouseEvent& event);
    void OnScrollbarStartScroll(wxScrollEvent& event);
    void OnStartTransportUp(wxSpinEvent& event);
    void OnStartTransportDown(wxSpinEvent& event);
    void OnScrollbarFadeIn(wxScrollEvent& event);
    void OnFadeInTransportUp(wxSpinEvent& event);
    void OnFadeInTransportDown(wxSpinEvent& event);
    void OnFadeInEnable(wxCommandEvent& event);
    void OnButtonApplyFadeInOnAll(wxCommandEvent& event);

    // The media length of one second of the page's rendering.
    double MediaSecond() const;
    static int SliderSpan(const wxSlider& slider);
    void RedrawGraph(const Project::CStroke& stroke);

    wxTextCtrl* m_textStart = nullptr;
    wxSlider* m_sliderStart = nullptr;
    wxSpinButton* m_spinStart = nullptr;
    wxTextCtrl* m_textFadeIn = nullptr;
    wxSlider* m_sliderFadeIn = nullptr;
    wxSpinButton* m_spinFadeIn = nullptr;
    wxCheckBox* m_checkFadeIn = nullptr;
    CTopPanel* m_topPanel = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CTabStart);
    wxDECLARE_EVENT_TABLE();
};
