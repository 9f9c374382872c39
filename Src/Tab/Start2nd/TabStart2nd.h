#pragma once

#include "Src/Tab/WaveViewBase.h"

#include <cstdint>
#include <functional>

class CGraphMouseEvent;
class CTopPanel;
class wxButton;
class wxScrollEvent;
class wxSlider;
class wxSpinButton;
class wxSpinEvent;
class wxTextCtrl;

// The expert page "Sample Second Start": the focused stroke on a graph with its second
// start, stop and loop markers. The second start is placed by a click into the graph,
// by the slider (a share of the loop start, or of the stop without a loop), by steps of
// 1000 frames, or at 95 % of the loop start on every stroke; each position is moved to
// a quiet frame nearby first. Main thread.
class CTabStart2nd : public CWaveViewBase {
public:
    CTabStart2nd();

    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    void OnProjectOpen(const Project::CProject& project) override;
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync) override;
    VAudio::SRenderState GetStrokeState() const override;
    SGraphConfig GetGraphConfig(EWaveGraphId graph) override;

    // A frame of the focused stroke's rendering; refused at or after a loop's start.
    void SetStart2nd(int32_t frame);
    void SetStart2nd(double mediaFrame);
    // At a share of the focused stroke's loop start.
    void SetStart2ndAtLoop(double fraction);
    // By media frames on every selected stroke, held between start and loop start of a looped stroke.
    void IncStart2nd(int32_t delta);
    // Where playback starts while this page is shown, in rendering frames.
    int32_t GetStart2nd_AudioPlayer() const;
    void EnableGeneralWidgets(bool enable);
    CTopPanel* GetTopPanel() const { return m_topPanel; }

    // The media frame of a quiet second start near the media frame in the rendering.
    static double S_Find2ndStart(VAudio::CAStroke& rendering, double mediaFrame);

private:
    void CreateControls();
    // With the focused stroke's rendering only.
    Project::CProject* EditableProject() const;
    // Every stroke's second start from its own rendering and the value its position gives.
    void ApplyToAll(const std::function<double(const Project::CStroke&)>& position);

    void OnGraphMouseEvent(CGraphMouseEvent& event);
    void OnScrollbarStartSecondaryScroll(wxScrollEvent& event);
    void OnButtonApplyOnAllStartSecondaryClicked(wxCommandEvent& event);
    void OnSkipAttackTransportUp(wxSpinEvent& event);
    void OnSkipAttackTransportDown(wxSpinEvent& event);
    void OnButtonQuickStartAt25(wxCommandEvent& event);
    void OnButtonQuickStartAt50(wxCommandEvent& event);
    void OnButtonQuickStartAtLoop(wxCommandEvent& event);
    void OnButtonQuickStartAtLoop_All(wxCommandEvent& event);

    wxTextCtrl* m_text = nullptr;
    wxSlider* m_slider = nullptr;
    wxSpinButton* m_transport = nullptr;
    wxButton* m_apply = nullptr;
    wxButton* m_at25 = nullptr;
    wxButton* m_at50 = nullptr;
    wxButton* m_atLoop = nullptr;
    wxButton* m_allAtLoop = nullptr;
    CTopPanel* m_topPanel = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CTabStart2nd);
    wxDECLARE_EVENT_TABLE();
};
