#pragma once

#include "app/controls/TooltipInterfaces.h"

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <map>
#include <vector>

class wxSimpleHelpProvider;

namespace Tooltip {

// The help tooltips of the single-page editor: the help texts by identifier and
// record state, the identifier of what lies under the pointer, and the balloon popups
// that show the current text. The editor page drives it from its timers.
class CTooltip : public IToolTipHandler {
public:
    // Help identifiers of areas inside the keyboard and the waveform graph.
    enum EArea {
        kAreaNone = 15999,
        kAreaPlotEmpty = 16000,
        kAreaStartMarker = 16001,
        kAreaStopMarker = 16003,
        kAreaLoopMarker = 16005,
        kAreaWaveform = 16007,
        kAreaLoopRegion = 16009,
        kAreaZoneBoundary = 16011,
        kAreaZoneBoundaryModified = 16012,
        kAreaRootKey = 16013,
        kAreaZoneHeader = 16015,
        kAreaZoneHeaderModified = 16016,
        kAreaKeyOutside = 16017,
        kAreaKeyUnfocused = 16018,
        kAreaKeyFocused = 16019,
        kForcedCollision = 16021,
        kForcedPitchFailed = 16022,
        kAreaSamples = 16023,
        kForcedCollisionImport = 16024,
        kForcedPitchFailedImport = 16025,
    };
    static constexpr int kSegmentFirstId = 30510;
    static constexpr int kSegmentLastId = 30512;

    // The desktop is the toolkit's when none is given.
    explicit CTooltip(IDesktop* desktop = nullptr);
    ~CTooltip() override;
    CTooltip(const CTooltip&) = delete;
    CTooltip& operator=(const CTooltip&) = delete;

    // The keyboard's and the waveform graph's area help, and the record state.
    void Init(IHelpText* topPanel, IHelpText* waveGraph, IRecordState* recordHandler);
    void CreateHelpMap();
    wxString GetHelpText(int id) const;
    // Follows the pointer; true when the item under it changed (the popups are then
    // hidden). pos receives the mouse position.
    bool Update(wxPoint& pos);
    void HideToolTips();
    // Shows the current text over window; limit is a height in the window's client
    // coordinates above which popups open below their item. The popup opens on the other side
    // when it does not fit inside the frame or dialog under the pointer, and not at all when it
    // fits on neither.
    void DisplayPopup(int timeoutMs, wxWindow* window, int limit);
    wxString GetTextLabel() const { return m_label; }
    wxString GetText() const { return m_text; }
    bool IsForcedText() const { return m_forced; }
    void SetForcedHelpText(int id);

    void OnCreate(IToolTipPopup* popup) override;
    void OnDestroy(IToolTipPopup* popup) override;

    static bool S_IsForcedId(int id);

    int GetCurrentId() const { return m_currentId; }
    const wxPoint& GetAnchor() const { return m_anchor; }
    const wxRect& GetItemRect() const { return m_itemRect; }
    const std::vector<IToolTipPopup*>& GetPopups() const { return m_popups; }
    const std::map<int, wxString>& GetHelpMap() const { return m_helpMap; }
    const std::map<int, wxString>& GetArmedMap() const { return m_armedMap; }
    const std::map<int, wxString>& GetRecordingMap() const { return m_recordingMap; }

private:
    int ResolveId(wxWindow& window, const wxPoint& pos);
    int AskArea(const IHelpText* area, const wxPoint& pos);

    IDesktop& m_desktop;
    wxSimpleHelpProvider* m_helpProvider = nullptr;
    IHelpText* m_topPanel = nullptr;
    IHelpText* m_waveGraph = nullptr;
    IRecordState* m_recordHandler = nullptr;
    wxString m_text;
    wxString m_label;
    bool m_forcedIcon = false;
    wxPoint m_lastPointer;
    // Only compared, never used: it may be gone.
    const wxWindow* m_lastWindow = nullptr;
    wxPoint m_anchor;
    wxRect m_itemRect;
    std::map<int, wxString> m_helpMap;
    std::map<int, wxString> m_armedMap;
    std::map<int, wxString> m_recordingMap;
    int m_currentId = 0;
    bool m_forced = false;
    bool m_refreshRequest = false;
    std::vector<IToolTipPopup*> m_popups;
};

// Loads a PNG of the application's resources folder by the file name of path; an
// invalid bitmap when the file is missing.
wxBitmap S_GetPngResourcePath(const wxString& path);

} // namespace Tooltip
