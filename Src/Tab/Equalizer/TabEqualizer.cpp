/*
 * Builds the equaliser page from its XML layout and ties its controls to project parameters. An
 * edit runs from the control's event through the handler set in BindEdits to UI2Proj and so into
 * the project. The way back is OnSynchronize, where CEqProxySync pushes the changed parameters to
 * their controls. Param2Ctrl maps a parameter to its control, and the tables at the top say which
 * parameters belong to which band and part. The control pointers are null until CreateControls has
 * run, so creation comes before any other use. Which controls can be used depends first on the
 * focus, then on the switches.
 */
#include "Src/Tab/Equalizer/TabEqualizer.h"

#include "Src/Framework/Progress.h"
#include "Src/Panel/TopPanel.h"
#include "app/analysis/EstimatePitchStroke.h"
#include "app/audio/AStroke.h"
#include "app/controls/KindOf.h"
#include "app/controls/SpinCtrl.h"
#include "app/controls/SpinCtrlEx.h"
#include "app/controls/SpinCtrldB.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"

#include <wx/checkbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <functional>
#include <vector>

// Registered under the page base, so that the notebook finds it among the pages.
wxIMPLEMENT_DYNAMIC_CLASS(CTabEqualizer, CTabBase);

namespace {

using Project::EParamGlobal;
using Project::EParamZone;

// The parameters of one band of the zone equaliser, in the order "Apply On All" copies
// them.
struct SZoneBandParams {
    // The names gain, freq, q and enable are shared with SDocBandParams, because the template
    // BandCtrl reads either struct through them.
    EParamZone gain;
    EParamZone freq;
    EParamZone q;
    EParamZone enable;
    EParamZone varGainEnable;
    EParamZone attack;
    EParamZone decay;
};

// The index is the band counted from 0. All members have the same type, so the compiler can't
// notice a gain in the place of a frequency: each row has to keep the member order of the struct.
constexpr SZoneBandParams kZoneBandParams[CTabEqualizer::kZoneBands] = {
    {EParamZone::m_eqMidGain_0, EParamZone::m_eqMidFreq_0, EParamZone::m_eqMidQ_0,
     EParamZone::m_eqMidEnable_0, EParamZone::m_eqMidVarGainEn_0, EParamZone::m_eqMidVarGainAtcTime_0,
     EParamZone::m_eqMidVarGainDcyTime_0},
    {EParamZone::m_eqMidGain_1, EParamZone::m_eqMidFreq_1, EParamZone::m_eqMidQ_1,
     EParamZone::m_eqMidEnable_1, EParamZone::m_eqMidVarGainEn_1, EParamZone::m_eqMidVarGainAtcTime_1,
     EParamZone::m_eqMidVarGainDcyTime_1},
    {EParamZone::m_eqMidGain_2, EParamZone::m_eqMidFreq_2, EParamZone::m_eqMidQ_2,
     EParamZone::m_eqMidEnable_2, EParamZone::m_eqMidVarGainEn_2, EParamZone::m_eqMidVarGainAtcTime_2,
     EParamZone::m_eqMidVarGainDcyTime_2},
};

// The instrument's bands have no time-variant gain, hence no switch and no times for it here.
struct SDocBandParams {
    EParamGlobal gain;
    EParamGlobal freq;
    EParamGlobal q;
    EParamGlobal enable;
};

constexpr SDocBandParams kDocBandParams[CTabEqualizer::kDocBands] = {
    {EParamGlobal::m_eqMidGain_0, EParamGlobal::m_eqMidFreq_0, EParamGlobal::m_eqMidQ_0,
     EParamGlobal::m_eqMidEnable_0},
    {EParamGlobal::m_eqMidGain_1, EParamGlobal::m_eqMidFreq_1, EParamGlobal::m_eqMidQ_1,
     EParamGlobal::m_eqMidEnable_1},
};

// The parameters each part of the page shows, in the order they are pushed to the controls.
constexpr EParamZone kImagingParams[] = {EParamZone::m_ImagingEnable, EParamZone::m_ImagingL,
                                         EParamZone::m_ImagingR2L, EParamZone::m_ImagingL2R,
                                         EParamZone::m_ImagingR};
// BindEdits walks the same lists to attach the edit handlers, so a parameter left out here would
// be neither shown nor written back.
constexpr EParamGlobal kDocParams[] = {
    EParamGlobal::m_eqLowCutFreq,  EParamGlobal::m_eqLowCutEnable, EParamGlobal::m_eqMidGain_0,
    EParamGlobal::m_eqMidGain_1,   EParamGlobal::m_eqMidFreq_0,    EParamGlobal::m_eqMidFreq_1,
    EParamGlobal::m_eqMidQ_0,      EParamGlobal::m_eqMidQ_1,       EParamGlobal::m_eqMidEnable_0,
    EParamGlobal::m_eqMidEnable_1,
};
// The attack and decay times are left out on purpose: each is shown by a text and changed by two
// spin buttons, so Param2Ctrl has no single control for it. Synchronize_ZoneEQ and BindTimeSpin
// deal with them.
constexpr EParamZone kZoneEqParams[] = {
    EParamZone::m_eqLowCutFreq,     EParamZone::m_eqLowCutEnable,   EParamZone::m_eqMidFreq_0,
    EParamZone::m_eqMidFreq_1,      EParamZone::m_eqMidFreq_2,      EParamZone::m_eqMidGain_0,
    EParamZone::m_eqMidGain_1,      EParamZone::m_eqMidGain_2,      EParamZone::m_eqMidQ_0,
    EParamZone::m_eqMidQ_1,         EParamZone::m_eqMidQ_2,         EParamZone::m_eqMidEnable_0,
    EParamZone::m_eqMidEnable_1,    EParamZone::m_eqMidEnable_2,    EParamZone::m_eqMidVarGainEn_0,
    EParamZone::m_eqMidVarGainEn_1, EParamZone::m_eqMidVarGainEn_2, EParamZone::m_eqHiCutFreq,
    EParamZone::m_eqHiCutEnable,
};

// Time-variant-gain times in seconds: the fine and the coarse ("transport") step.
constexpr double kTimeStep = 0.005;
// Ten fine steps make one coarse step; the whole range of 0 to 1 s takes 20 coarse clicks or 200
// fine ones.
constexpr double kTimeTransportStep = 0.05;

// Pushes a parameter to its control only when the change set edits it.
class CEqProxySync {
public:
    // Keeps references only, so an object of this class has to stay a local of the synchronising
    // call whose arguments it was given.
    CEqProxySync(const Project::CProject& project, const Project::CSync& sync, CTabEqualizer& page)
        : m_project(project), m_sync(sync), m_page(page) {}

    // P is EParamZone or EParamGlobal; the type picks the matching overloads of the change set's
    // index and of the page's Proj2UI. The result tells whether the control was refreshed.
    template <class P> bool Proj2UI(P param) {
        if (!m_sync[param]) {
            return false;
        }
        m_page.Proj2UI(m_project, param);
        return true;
    }

private:
    const Project::CProject& m_project;
    const Project::CSync& m_sync;
    CTabEqualizer& m_page;
};

// The UTF-8 buffer of the name is a temporary that lives until the end of this statement, long
// enough for the lookup.
template <class T> T* Find(wxWindow& page, const wxString& name, const char* className) {
    return FindLayoutControl<T>(page, name.utf8_str(), className);
}

// Bands count from 0 in the code and from 1 in the layout: band 0 with
// "ID_BUTTON_APPLY_ZONE_BAND%d_ON_ALL" gives "ID_BUTTON_APPLY_ZONE_BAND1_ON_ALL".
wxString BandName(const char* format, int band) {
    return wxString::Format(format, band + 1);
}

// The default range is that of the bands; the low and high cuts pass their own. The control is
// handed back so that the call can wrap Find inside an assignment.
CSpinCtrlFreq* SetupSpinCtrl_Freq(CSpinCtrlFreq* spin, double lowest = 25.0, double highest = 15000.0) {
    spin->SetMin(lowest);
    spin->SetMax(highest);
    return spin;
}

// The same 24 dB up and down for the bands of both equalisers.
CSpinCtrldB* SetupSpinCtrl_Gain(CSpinCtrldB* spin) {
    spin->SetMinValuedB(-24.0);
    spin->SetMaxValuedB(24.0);
    return spin;
}

// From 0.5 to 10 in steps of 0.25, that is 38 steps from end to end.
CSpinCtrlDouble* SetupSpinCtrl_Q(CSpinCtrlDouble* spin) {
    spin->SetLimits(0.5, 10.0);
    spin->SetStep(0.25);
    // Sized again for the new limits.
    spin->SetUnit("", false);
    return spin;
}

// A plain factor from 0x to 2x, 20 steps of 0.1 from end to end.
void SetupSpinCtrl_StereoImaging(CSpinCtrlDouble* spin) {
    spin->SetLimits(0.0, 2.0);
    spin->SetStep(0.1);
    spin->SetUnit("x", false);
}

// Runs write whenever the user changes the control's value.
void BindChange(wxWindow* ctrl, const std::function<void()>& write) {
    // The handler holds its own copy of write, so it stays usable after the caller's function
    // object is gone.
    const auto handler = [write](wxCommandEvent&) { write(); };
    // Each kind of control reports a change with an event of its own. A control of none of these
    // kinds gets no handler, and its edits would not reach the project.
    if (KindOf<wxCheckBox>(ctrl)) {
        ctrl->Bind(wxEVT_CHECKBOX, handler);
    } else if (KindOf<CSpinCtrlFreq>(ctrl)) {
        ctrl->Bind(EVT_SPINCTRLEX_CHANGED, handler);
    } else if (KindOf<CSpinCtrldB>(ctrl)) {
        ctrl->Bind(EVT_SPINCTRLDB_CHANGED, handler);
    } else if (KindOf<CSpinCtrlDouble>(ctrl)) {
        ctrl->Bind(EVT_SPINCTRL_CHANGED, handler);
    }
}

// The control of the band that shows param, or null.
template <class Params, class Param>
wxWindow* BandCtrl(const Params& params, const CTabEqualizer::SBand& ctrls, Param param) {
    // Serves both equalisers, as both parameter structs have these four members. A parameter of
    // another band matches none of them and gives null, which tells the caller to try the next
    // band.
    if (param == params.gain) {
        return ctrls.gain;
    }
    if (param == params.freq) {
        return ctrls.freq;
    }
    if (param == params.q) {
        return ctrls.q;
    }
    return param == params.enable ? ctrls.enable : nullptr;
}

// Switches are stored as numbers; 0 is off and every other value is on.
bool IsOn(const Project::SValue& value) {
    return value.GetNumber() != 0.0;
}

// The project keeps seconds and the page shows whole milliseconds: 0.125 becomes "125ms".
wxString TimeText(const Project::CZone& zone, EParamZone param) {
    return wxString::Format("%.0fms", zone.Get(param).GetNumber() * 1000.0);
}

} // namespace

// Sets up the base only; the window and its controls come later, through Create or CreateFromXML.
CTabEqualizer::CTabEqualizer() : CTabBase(Project::ETabId::kEqualizer, "Equalizer") {}

bool CTabEqualizer::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                  long style) {
    return Create(parent, id, pos, size, style);
}

bool CTabEqualizer::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style) {
    CreateControls(parent, id, pos, size, style);
    return true;
}

void CTabEqualizer::CreateControls(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style) {
    // The panel is loaded into this existing object. If the resource can't be loaded, a bare panel
    // is created instead, so that the object is at least a real window.
    if (!wxXmlResource::Get()->LoadPanel(this, parent, "ID_BASE_SAMPLIB_EQ_VIEW")) {
        wxLogError("Missing wxXmlResource::Get()->Load() in OnInit()?");
        wxPanel::Create(parent, id, pos, size, style);
    }
    wxWindow& page = *this;
    m_topPanel = Find<CTopPanel>(page, "ID_SAMPLIB_STYLE_TOPPANEL", "CTopPanel");
    m_zoneLowCutEnable = Find<wxCheckBox>(page, "ID_CHECKBOX_ZONEEQ_LOWCUT_ENABLE", "wxCheckBox");
    m_zoneLowCutFreq = SetupSpinCtrl_Freq(
        Find<CSpinCtrlFreq>(page, "ID_SPIN_ZONEEQ_LOWCUT_FREQ", "CSpinCtrlFreq"), 20.0, 1000.0);
    // FindBand also sets the ranges, so the bands need no further setup here.
    for (int band = 0; band < kZoneBands; ++band) {
        m_zoneBand[band] = FindBand("ZONEEQ", band);
    }
    m_zoneHiCutEnable = Find<wxCheckBox>(page, "ID_CHECKBOX_ZONEEQ_HICUT_ENABLE", "wxCheckBox");
    // The lowest high cut, 2000 Hz, lies above the highest low cut, 1000 Hz, so the two can't
    // cross in a zone.
    m_zoneHiCutFreq = SetupSpinCtrl_Freq(
        Find<CSpinCtrlFreq>(page, "ID_SPIN_ZONEEQ_HICUT_FREQ", "CSpinCtrlFreq"), 2000.0, 20000.0);
    for (int band = 0; band < kZoneBands; ++band) {
        SVarGain& ctrls = m_varGain[band];
        // Captures the loop's band by reference, which is fine as it is called only within the
        // same pass.
        const auto spin = [&](const char* format) {
            return Find<wxSpinButton>(page, BandName(format, band), "wxSpinButton");
        };
        ctrls.enable =
            Find<wxCheckBox>(page, BandName("ID_CHECKBOX_ZONEEQ_BAND%d_VARGAIN_ENABLE", band), "wxCheckBox");
        ctrls.attackText =
            Find<wxTextCtrl>(page, BandName("ID_TEXTCTRL_ZONEEQ_BAND%d_VARGAIN_ATTACK", band), "wxTextCtrl");
        ctrls.decayText =
            Find<wxTextCtrl>(page, BandName("ID_TEXTCTRL_ZONEEQ_BAND%d_VARGAIN_DECAY", band), "wxTextCtrl");
        ctrls.attackSpin = spin("ID_SPINBUTTON_ZONEEQ_BAND%d_VARGAIN_ATTACK");
        ctrls.decaySpin = spin("ID_SPINBUTTON_ZONEEQ_BAND%d_VARGAIN_DECAY");
        ctrls.attackTransport = spin("ID_SPINBUTTON_ZONEEQ_BAND%d_VARGAIN_ATTACK_TRANSPORT");
        ctrls.decayTransport = spin("ID_SPINBUTTON_ZONEEQ_BAND%d_VARGAIN_DECAY_TRANSPORT");
    }
    m_docLowCutEnable = Find<wxCheckBox>(page, "ID_CHECKBOX_DOCEQ_LOWCUT_ENABLE", "wxCheckBox");
    m_docLowCutFreq = SetupSpinCtrl_Freq(
        Find<CSpinCtrlFreq>(page, "ID_SPIN_DOCEQ_LOWCUT_FREQ", "CSpinCtrlFreq"), 20.0, 1000.0);
    for (int band = 0; band < kDocBands; ++band) {
        m_docBand[band] = FindBand("DOCEQ", band);
    }
    // The order is that of m_imaging, and Param2Ctrl relies on it: index 1 has to be the
    // right-to-left control, because m_ImagingR2L is answered with m_imaging[1].
    const char* imagingNames[kImagingSpins] = {"ID_SPIN_STEREOIMAGE_LEFT", "ID_SPIN_STEREOIMAGE_RIGHT2LEFT",
                                               "ID_SPIN_STEREOIMAGE_LEFT2RIGHT", "ID_SPIN_STEREOIMAGE_RIGHT"};
    for (int spin = 0; spin < kImagingSpins; ++spin) {
        m_imaging[spin] = Find<CSpinCtrlDouble>(page, imagingNames[spin], "CSpinCtrlDouble");
        SetupSpinCtrl_StereoImaging(m_imaging[spin]);
    }
    m_imagingEnable = Find<wxCheckBox>(page, "ID_CHECKBOX_STEREOIMAGE_ENABLE", "wxCheckBox");
    m_strokeFreq = Find<wxStaticText>(page, "ID_STATIC_TEXT_STROKE_FREQ", "wxStaticText");

    // Remembered because the panels are needed once more after Layout. They are hidden and not
    // destroyed, so the pointers found above to controls inside them stay valid.
    std::vector<wxPanel*> hidden;
    for (const char* name : {"ID_PANEL_STROKE_FREQ", "ID_PANEL_STEREO_IMAGING", "ID_PANEL_EQ_BAND1_TIME",
                             "ID_PANEL_EQ_BAND2_TIME", "ID_PANEL_EQ_BAND3_TIME"}) {
        hidden.push_back(Find<wxPanel>(page, name, "wxPanel"));
        hidden.back()->Hide();
    }
    // A box measures itself by where its children lie: laid out without the hidden panels,
    // it and the windows around it are measured again.
    Layout();
    // Drops the cached best size, which wxWidgets also does for the parents, so that SetSizeHints
    // below works with fresh sizes.
    for (wxPanel* panel : hidden) {
        panel->InvalidateBestSize();
    }
    if (wxSizer* sizer = GetSizer()) {
        sizer->SetSizeHints(this);
    }
    // Comes last because it asks Param2Ctrl for the controls, and those pointers have to be set by
    // then.
    BindEdits();
}

// Both equalisers name their controls alike, so eq and the band are enough to build a name:
// "ZONEEQ" and band 0 turn "ID_SPIN_%s_BAND%d_GAIN" into "ID_SPIN_ZONEEQ_BAND1_GAIN". The ranges
// are set in the same go.
CTabEqualizer::SBand CTabEqualizer::FindBand(const char* eq, int band) {
    const auto name = [eq, band](const char* format) { return wxString::Format(format, eq, band + 1); };
    SBand ctrls;
    ctrls.enable = Find<wxCheckBox>(*this, name("ID_CHECKBOX_%s_BAND%d_ENABLE"), "wxCheckBox");
    ctrls.gain = SetupSpinCtrl_Gain(Find<CSpinCtrldB>(*this, name("ID_SPIN_%s_BAND%d_GAIN"), "CSpinCtrldB"));
    ctrls.q = SetupSpinCtrl_Q(Find<CSpinCtrlDouble>(*this, name("ID_SPIN_%s_BAND%d_Q"), "CSpinCtrlDouble"));
    ctrls.freq =
        SetupSpinCtrl_Freq(Find<CSpinCtrlFreq>(*this, name("ID_SPIN_%s_BAND%d_FREQ"), "CSpinCtrlFreq"));
    return ctrls;
}

void CTabEqualizer::BindEdits() {
    // Writes the control's value to the zones of the focus selection or to the instrument.
    const auto write = [this](auto param) {
        // The project is looked up at the time of the edit and not when the handler is bound,
        // because the controls are made once while the current project can change. With no project
        // the edit is dropped.
        return [this, param] {
            if (Project::CProject* project = Project::IProjectOwner::S_GetProject()) {
                UI2Proj(param, *project);
            }
        };
    };
    for (EParamZone param : kZoneEqParams) {
        BindChange(Param2Ctrl(param), write(param));
    }
    for (EParamZone param : kImagingParams) {
        BindChange(Param2Ctrl(param), write(param));
    }
    for (EParamGlobal param : kDocParams) {
        BindChange(Param2Ctrl(param), write(param));
    }
    // The times need their own wiring, since a click on a spin button carries a direction and not
    // a value.
    for (int band = 0; band < kZoneBands; ++band) {
        const SVarGain& ctrls = m_varGain[band];
        const SZoneBandParams& params = kZoneBandParams[band];
        BindTimeSpin(ctrls.attackSpin, params.attack, kTimeStep);
        BindTimeSpin(ctrls.decaySpin, params.decay, kTimeStep);
        BindTimeSpin(ctrls.attackTransport, params.attack, kTimeTransportStep);
        BindTimeSpin(ctrls.decayTransport, params.decay, kTimeTransportStep);
        // The buttons of all three bands share one handler, which tells them apart by id. It is
        // bound to the page: button events travel up to the parent, so no pointer to the button is
        // needed.
        Bind(wxEVT_BUTTON, &CTabEqualizer::OnButtonApplyZoneOnAll, this,
             XRCID(BandName("ID_BUTTON_APPLY_ZONE_BAND%d_ON_ALL", band)));
    }
}

// Only the direction of the click counts; the position the spin button keeps is not read. The new
// time appears in the text when the project's change comes back through OnSynchronize.
void CTabEqualizer::BindTimeSpin(wxSpinButton* spin, EParamZone param, double step) {
    spin->Bind(wxEVT_SPIN_UP,
               [this, param, step](wxSpinEvent&) { AdjustZoneEQBandVarGainTime(step, param); });
    spin->Bind(wxEVT_SPIN_DOWN,
               [this, param, step](wxSpinEvent&) { AdjustZoneEQBandVarGainTime(-step, param); });
}

// Gives null for an instrument parameter this page does not show.
wxWindow* CTabEqualizer::Param2Ctrl(EParamGlobal param) {
    switch (param) {
    case EParamGlobal::m_eqLowCutFreq:
        return m_docLowCutFreq;
    case EParamGlobal::m_eqLowCutEnable:
        return m_docLowCutEnable;
    default:
        break;
    }
    for (int band = 0; band < kDocBands; ++band) {
        // Each parameter belongs to one band at most, so the first hit ends the search.
        if (wxWindow* ctrl = BandCtrl(kDocBandParams[band], m_docBand[band], param)) {
            return ctrl;
        }
    }
    return nullptr;
}

// The four imaging cases have to agree with the order of the names in CreateControls.
wxWindow* CTabEqualizer::Param2Ctrl(EParamZone param) {
    switch (param) {
    case EParamZone::m_ImagingEnable:
        return m_imagingEnable;
    case EParamZone::m_ImagingL:
        return m_imaging[0];
    case EParamZone::m_ImagingR2L:
        return m_imaging[1];
    case EParamZone::m_ImagingL2R:
        return m_imaging[2];
    case EParamZone::m_ImagingR:
        return m_imaging[3];
    case EParamZone::m_eqLowCutFreq:
        return m_zoneLowCutFreq;
    case EParamZone::m_eqLowCutEnable:
        return m_zoneLowCutEnable;
    case EParamZone::m_eqHiCutFreq:
        return m_zoneHiCutFreq;
    case EParamZone::m_eqHiCutEnable:
        return m_zoneHiCutEnable;
    default:
        break;
    }
    for (int band = 0; band < kZoneBands; ++band) {
        if (wxWindow* ctrl = BandCtrl(kZoneBandParams[band], m_zoneBand[band], param)) {
            return ctrl;
        }
        // The time-variant gain's switch is tested here because BandCtrl knows only the four
        // members common to both equalisers.
        if (param == kZoneBandParams[band].varGainEnable) {
            return m_varGain[band].enable;
        }
    }
    // The attack and decay times end up here too, as no single control stands for them.
    return nullptr;
}

// The base and the top panel are brought up to date first. The stroke's frequency takes no change
// set and is worked out anew on each call.
void CTabEqualizer::OnSynchronize(const Project::CProject& project, const Project::CSync& sync) {
    CTabBase::OnSynchronize(project, sync);
    m_topPanel->OnSynchronize(project, sync);
    Synchronize_StereoImaging(project, sync);
    Synchronize_DocEQ(project, sync);
    Synchronize_ZoneEQ(project, sync);
    Synchronize_StrokeFreq(project);
}

// Only the four spins are disabled, never the switch m_imagingEnable: it is what turns them on
// again.
void CTabEqualizer::Synchronize_StereoImaging(const Project::CProject& project, const Project::CSync& sync) {
    if (!project.Focus_IsValid()) {
        EnableStereoImagingWidgets(false);
        return;
    }
    CEqProxySync proxy(project, sync, *this);
    for (EParamZone param : kImagingParams) {
        proxy.Proj2UI(param);
    }
    // Set on each call, whatever the change set holds: the spins may still be disabled from a time
    // without a focus although no imaging parameter has changed since.
    EnableStereoImagingWidgets(IsOn(project.Focus_GetZone()->Get(EParamZone::m_ImagingEnable)));
}

void CTabEqualizer::Synchronize_DocEQ(const Project::CProject& project, const Project::CSync& sync) {
    // The instrument's values do not depend on a zone, yet without a focused zone this part is
    // disabled like the others.
    if (!project.Focus_IsValid()) {
        EnableCheckBox(kDocument, false);
        EnableLowCut(kDocument, false);
        for (int band = 0; band < kDocBands; ++band) {
            EnableBand(kDocument, band, false);
        }
        return;
    }
    CEqProxySync proxy(project, sync, *this);
    for (EParamGlobal param : kDocParams) {
        proxy.Proj2UI(param);
    }
    // The switches are usable whenever there is a focus; each group of values then follows its own
    // switch.
    EnableCheckBox(kDocument, true);
    EnableLowCut(kDocument, IsOn(project.Get(EParamGlobal::m_eqLowCutEnable)));
    for (int band = 0; band < kDocBands; ++band) {
        EnableBand(kDocument, band, IsOn(project.Get(kDocBandParams[band].enable)));
    }
}

void CTabEqualizer::Synchronize_ZoneEQ(const Project::CProject& project, const Project::CSync& sync) {
    const bool focused = project.Focus_IsValid();
    // With a focus the switches have to be enabled even when they are off, otherwise a disabled
    // band could not be turned on again.
    EnableCheckBox(kZone, focused);
    if (!focused) {
        EnableLowCut(kZone, false);
        for (int band = 0; band < kZoneBands; ++band) {
            EnableBand(kZone, band, false);
        }
        EnableHiCut(kZone, false);
        return;
    }
    CEqProxySync proxy(project, sync, *this);
    for (EParamZone param : kZoneEqParams) {
        proxy.Proj2UI(param);
    }
    // Focus_GetZone is dereferenced without a test, which relies on the early return above for an
    // invalid focus.
    const Project::CZone& zone = *project.Focus_GetZone();
    for (int band = 0; band < kZoneBands; ++band) {
        const SZoneBandParams& params = kZoneBandParams[band];
        // The first band's times are shown again only when they change.
        const bool always = band > 0;
        if (always || sync[params.attack]) {
            // ChangeValue, unlike SetValue, sends no text event, so showing a time is not taken
            // for an edit.
            m_varGain[band].attackText->ChangeValue(TimeText(zone, params.attack));
        }
        if (always || sync[params.decay]) {
            m_varGain[band].decayText->ChangeValue(TimeText(zone, params.decay));
        }
    }
    EnableLowCut(kZone, IsOn(zone.Get(EParamZone::m_eqLowCutEnable)));
    for (int band = 0; band < kZoneBands; ++band) {
        // This covers the band's time-variant gain as well, so with the band off its switch and
        // times are disabled too.
        EnableBand(kZone, band, IsOn(zone.Get(kZoneBandParams[band].enable)));
    }
    EnableHiCut(kZone, IsOn(zone.Get(EParamZone::m_eqHiCutEnable)));
}

// The pitch is estimated from the stroke's audio each time, and shown as in "Frequency: 440.0 Hz".
// Without a focus or a stroke a dash takes the place of the number.
void CTabEqualizer::Synchronize_StrokeFreq(const Project::CProject& project) {
    const std::shared_ptr<VAudio::CAStroke>& stroke = GetStroke();
    if (project.Focus_IsValid() && stroke) {
        const double pitch = Algorithm::CEstimatePitchStrokeUtil(*stroke).GetPitch();
        m_strokeFreq->SetLabel(wxString::Format("Frequency: %.1f Hz", pitch));
    } else {
        m_strokeFreq->SetLabel("Frequency: - Hz");
    }
}

// Touches the switches only. The value controls are left to EnableLowCut, EnableHiCut and
// EnableBand.
void CTabEqualizer::EnableCheckBox(EEQ eq, bool enable) {
    switch (eq) {
    case kZone:
        m_zoneLowCutEnable->Enable(enable);
        m_zoneHiCutEnable->Enable(enable);
        for (SBand& band : m_zoneBand) {
            band.enable->Enable(enable);
        }
        break;
    case kDocument:
        m_docLowCutEnable->Enable(enable);
        for (SBand& band : m_docBand) {
            band.enable->Enable(enable);
        }
        break;
    }
}

void CTabEqualizer::EnableLowCut(EEQ eq, bool enable) {
    switch (eq) {
    case kZone:
        m_zoneLowCutFreq->Enable(enable);
        break;
    case kDocument:
        m_docLowCutFreq->Enable(enable);
        break;
    }
}

// The instrument's equaliser has no high cut, so kDocument does nothing.
void CTabEqualizer::EnableHiCut(EEQ eq, bool enable) {
    if (eq == kZone) {
        m_zoneHiCutFreq->Enable(enable);
    }
}

void CTabEqualizer::EnableBand(EEQ eq, int band, bool enable) {
    switch (eq) {
    case kZone:
        // A band outside the range is ignored. The limits differ: band 2 exists for a zone but not
        // for the instrument.
        if (band >= 0 && band < kZoneBands) {
            const SBand& ctrls = m_zoneBand[band];
            const SVarGain& varGain = m_varGain[band];
            // The casts give the list one element type, without which it could not be deduced. The
            // band's own switch is left out, as EnableCheckBox handles it.
            for (wxWindow* ctrl :
                 {static_cast<wxWindow*>(ctrls.gain), static_cast<wxWindow*>(ctrls.q),
                  static_cast<wxWindow*>(ctrls.freq), static_cast<wxWindow*>(varGain.enable),
                  static_cast<wxWindow*>(varGain.attackText), static_cast<wxWindow*>(varGain.attackSpin),
                  static_cast<wxWindow*>(varGain.attackTransport), static_cast<wxWindow*>(varGain.decayText),
                  static_cast<wxWindow*>(varGain.decaySpin),
                  static_cast<wxWindow*>(varGain.decayTransport)}) {
                ctrl->Enable(enable);
            }
        }
        break;
    case kDocument:
        if (band >= 0 && band < kDocBands) {
            const SBand& ctrls = m_docBand[band];
            ctrls.freq->Enable(enable);
            ctrls.gain->Enable(enable);
            ctrls.q->Enable(enable);
        }
        break;
    }
}

void CTabEqualizer::EnableStereoImagingWidgets(bool enable) {
    for (CSpinCtrlDouble* spin : m_imaging) {
        spin->Enable(enable);
    }
}

void CTabEqualizer::AdjustZoneEQBandVarGainTime(double delta, EParamZone param) {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project || !project->Focus_IsValid()) {
        return;
    }
    const Project::CZone& zone = *project->Focus_GetZone();
    // Starts from the stored time and not from the rounded text, so rounding can't add up. The
    // ends hold: 0.98 s plus a coarse step gives 1 s, and 0.002 s minus a fine step gives 0.
    const double time = std::clamp(zone.Get(param).GetNumber() + delta, 0.0, 1.0);
    // Writes the focused zone alone, whereas edits through UI2Proj go to the whole focus
    // selection.
    project->Zone_Set(zone, param, Project::SValue(time));
}

void CTabEqualizer::OnButtonApplyZoneOnAll(wxCommandEvent& event) {
    m_progress->SetLabel("Applying Zone EQ  to all samples...");
    m_progress->SetProgress(0);
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project || !project->Focus_IsValid()) {
        return;
    }
    // Stays null when the id belongs to none of the three buttons; the loop below then skips each
    // zone and nothing is copied.
    const SZoneBandParams* copied = nullptr;
    for (int band = 0; band < kZoneBands; ++band) {
        if (event.GetId() == XRCID(BandName("ID_BUTTON_APPLY_ZONE_BAND%d_ON_ALL", band))) {
            copied = &kZoneBandParams[band];
        }
    }
    // Held to the end of the method, so that it spans all the Zone_Set calls of the loop.
    Project::CScopedAccess access(*project);
    const Project::CZone& focused = *project->Focus_GetZone();
    // Zones with the root key of the focused zone are skipped, the focused zone itself among them.
    // It is therefore never written here, and the values read from it stay the same through the
    // whole loop. Disabled zones are left as they are.
    const Project::SValue& root = focused.Get(EParamZone::m_rootKey);
    for (auto zone = project->Zone_Begin(); zone != project->Zone_End(); ++zone) {
        if (zone->Get(EParamZone::m_rootKey) == root || !IsOn(zone->Get(EParamZone::m_isEnabled)) ||
            !copied) {
            continue;
        }
        // All seven parameters of the band go over, the switches and times included, so a band
        // that is off in the focused zone is turned off in the others.
        for (EParamZone param : {copied->gain, copied->freq, copied->q, copied->enable, copied->varGainEnable,
                                 copied->attack, copied->decay}) {
            project->Zone_Set(zone, param, focused.Get(param));
        }
    }
    m_progress->SetProgress(100);
    m_progress->SetLabel("Apply all completed.");
}
