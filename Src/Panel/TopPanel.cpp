/*
 * Loads a panel with a keyboard, labels, check boxes and player controls and keeps them in step
 * with the project. Changes in the project arrive through OnSynchronize, guided by the sync flags;
 * the user's changes leave through the check box and slider handlers as system parameters. Sizing
 * is a separate path: OnParentSize narrows the panel, and OnSize fits the keyboard into the width
 * that CalcMaxKbdPnlSize leaves beside the visible groups. Both paths depend on m_shown, which
 * ShowWidget maintains. Create has to run before the other methods, as many of them use the
 * controls without a test.
 */
#include "Src/Panel/TopPanel.h"

#include "Src/Panel/Keyboard/PnlKeyboard.h"
#include "app/controls/KindOf.h"
#include "app/core/App.h"
#include "app/kbd/KeyboardPanelBase.h"
#include "app/project/NoteNames.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

// Lets the toolkit create the panel by its class name. The event table below finds the controls by
// XRCID, which gives the same number for the same name during a run, so the names must match those
// in the layout.
wxIMPLEMENT_DYNAMIC_CLASS(CTopPanel, CPnlCustomBase);

// clang-format off
wxBEGIN_EVENT_TABLE(CTopPanel, CPnlCustomBase)
    EVT_CHECKBOX(XRCID("ID_CHECKBOX_DOWNLOAD"), CTopPanel::OnCheckBoxDownload)
    EVT_CHECKBOX(XRCID("ID_CHECKBOX_AUTOFOCUS"), CTopPanel::OnCheckBoxAutoFocus)
    EVT_COMMAND_SCROLL(XRCID("ID_SLIDER_AUDIO_VOLUME"), CTopPanel::OnAudioSlider)
    EVT_SIZE(CTopPanel::OnSize)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace {

    using Project::EParamSystem;

    constexpr int kMinKbdWidth = 700;
    constexpr int kKbdBottomGap = 4;
    constexpr int kNoHelpTextId = 15999;

    // Without an application, sizes are left unscaled.
    double ScaleFactor() {
        const CApp* app = CApp::S_Get();
        return app ? app->GetScaleFactor() : 1.0;
    }

    void SetSystem(EParamSystem param, const Project::SValue& value) {
        // With no project open, the user's change is dropped.
        if (Project::CProject* project = Project::IProjectOwner::S_GetProject()) {
            project->System_Set(param, value);
        }
    }

    // The box sizer within sizer (or below it) that owns the static box.
    wxStaticBoxSizer* FindBoxSizer(wxSizer * sizer, const wxWindow* box) {
        // The sizer itself is tested before its children, then the search goes depth first. The
        // sizer must not be null; items that hold a window or a spacer have no sizer and are
        // passed over.
        if (auto* boxSizer = KindOf<wxStaticBoxSizer>(sizer); boxSizer && boxSizer->GetStaticBox() == box) {
            return boxSizer;
        }
        for (wxSizerItem* item : sizer->GetChildren()) {
            if (wxSizer* child = item->GetSizer()) {
                if (wxStaticBoxSizer* found = FindBoxSizer(child, box)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

} // namespace

CTopPanel::CTopPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
    Create(parent, id, pos, size, style);
}

bool CTopPanel::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    Create(parent, id, pos, size, style);
    return true;
}

// The parent must not be null, since its size events are bound below. The result is true even when
// the layout is missing, because a plain panel takes its place.
bool CTopPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
    SetParent(parent);
    if (!wxXmlResource::Get()->LoadPanel(this, parent, "ID_TOP_PANEL")) {
        wxLogError("Missing wxXmlResource::Get()->Load() in OnInit()?");
        wxPanel::Create(parent, id, pos, size, style);
    }
    CreateControls();
    // The plain panel has no sizer.
    if (wxSizer* sizer = GetSizer()) {
        sizer->SetSizeHints(this);
    }
    // The panel listens to its parent's size events because it has to give up width itself when
    // the parent becomes narrower.
    parent->Bind(wxEVT_SIZE, &CTopPanel::OnParentSize, this);
    return true;
}

void CTopPanel::CreateControls() {
    m_kbd = FindLayoutControl<CPnlKeyboard>(*this, "ID_CPNLKEYBOARD", "CPnlKeyboard");
    m_play = FindLayoutControl<wxBitmapButton>(*this, "ID_BUTTON_PLAY_AUDIO", "wxBitmapButton");
    m_stop = FindLayoutControl<wxBitmapButton>(*this, "ID_BUTTON_STOP_AUDIO", "wxBitmapButton");
    m_download = FindLayoutControl<wxCheckBox>(*this, "ID_CHECKBOX_DOWNLOAD", "wxCheckBox");
    m_autoFocus = FindLayoutControl<wxCheckBox>(*this, "ID_CHECKBOX_AUTOFOCUS", "wxCheckBox");
    m_volume = FindLayoutControl<wxSlider>(*this, "ID_SLIDER_AUDIO_VOLUME", "wxSlider");
    m_size = FindLayoutControl<wxStaticText>(*this, "ID_TEXT_INSTRUMENT_SIZE", "wxStaticText");
    m_noteFocus = FindLayoutControl<wxStaticText>(*this, "ID_STATIC_NOTE_FOCUS", "wxStaticText");
    m_zoneCount = FindLayoutControl<wxStaticText>(*this, "ID_STATIC_ZONE_COUNT", "wxStaticText");
    // Room for longer sizes than the layout's placeholder.
    const wxSize wider(m_size->GetSize().x + 10, m_size->GetSize().y);
    m_size->SetMinSize(wider);
    m_size->SetSize(wider);
    Layout();
    // All groups count as shown until ShowWidget hides them.
    std::fill(std::begin(m_shown), std::end(m_shown), true);
}

int CTopPanel::GetHelpTextId(const wxPoint& screenPos, wxPoint& offset) const {
    return m_kbd ? m_kbd->GetHelpTextId(screenPos, offset) : kNoHelpTextId;
}

void CTopPanel::SetKbdConfig(const Kbd::SConfig& config) {
    m_kbd->GetBase().SetConfig(config);
}

void CTopPanel::SetKbdEnable(bool enable) {
    m_kbd->Enable(enable);
}

void CTopPanel::DnD_Abort() {
    m_kbd->DnD_Abort();
}

Kbd::CKeyboardPanelBase& CTopPanel::GetKbd() {
    return m_kbd->GetBase();
}

bool CTopPanel::SetBackgroundColour(const wxColour& colour) {
    // The keyboard is a window with a background of its own, so it is given the colour as well.
    if (m_kbd) {
        m_kbd->SetBackgroundColour(colour);
    }
    return CPnlCustomBase::SetBackgroundColour(colour);
}

// Zero bytes give "n/a". From 1000 KB on, the size is shown in MB, though one MB is counted as
// 1024 KB: 1,024,000 bytes are 1000 KB and read "1.0 MB". Below that, fractions are cut off:
// 500,000 bytes are 488.28 KB and read "488 KB", and 512 bytes read "0 KB".
wxString CTopPanel::S_GetSizeStr(uint64_t bytes, ELength length) {
    const double kilobytes = static_cast<double>(bytes) / 1024.0;
    const wxString prefix = length == kLengthLong ? "Size " : "";
    if (kilobytes == 0.0) {
        return prefix + "n/a";
    }
    if (kilobytes >= 1000.0) {
        return wxString::Format("%s%.1f MB", prefix, kilobytes / 1024.0);
    }
    return wxString::Format("%s%d KB", prefix, static_cast<int>(kilobytes));
}

// Setting a check box or slider from code sends no event in wxWidgets, so these updates do not
// come back as changes to the project. Groups that are hidden are not updated.
void CTopPanel::OnSynchronize(const Project::CProject& project, const Project::CSync& sync) {
    const bool focused = project.Focus_IsValid();
    if (m_shown[kWidgetFocus]) {
        // Without a focused zone the labels are reset whatever the flags say, and Focus_GetZone is
        // not called.
        if (!focused) {
            m_noteFocus->SetLabel("-");
            m_zoneCount->SetLabel("Zones:-");
        } else if (sync[Project::EParamFocus::m_zoneID]) {
            const int root =
                static_cast<int>(project.Focus_GetZone()->Get(Project::EParamZone::m_rootKey).GetNumber());
            m_noteFocus->SetLabel(Utilities::GetNoteName(root));
            m_zoneCount->SetLabel(wxString::Format("Zones:%d", project.Zone_EnabledCnt()));
        }
        if (sync[EParamSystem::autoFocus]) {
            m_autoFocus->SetValue(project.System_Get(EParamSystem::autoFocus).ToBool());
        }
    }
    if (m_shown[kWidgetInstrument]) {
        if (sync[EParamSystem::download]) {
            m_download->SetValue(project.System_Get(EParamSystem::download).ToBool());
        }
        if (sync[EParamSystem::vsmpSize]) {
            const auto bytes = static_cast<uint64_t>(project.System_Get(EParamSystem::vsmpSize).GetNumber());
            m_size->SetLabel(S_GetSizeStr(bytes, kLengthLong));
        }
    }
    if (!m_shown[kWidgetPlayer]) {
        return;
    }
    if (sync[EParamSystem::volume]) {
        const float volume = static_cast<float>(project.System_Get(EParamSystem::volume).GetNumber());
        // The volume is a fraction of the slider's range: with a maximum of 100, a volume of 0.75
        // gives position 75. OnAudioSlider does the reverse.
        const int value = static_cast<int>(static_cast<float>(m_volume->GetMax()) * volume);
        m_volume->SetValue(value);
        m_volume->SetToolTip(wxString::Format("Audio level: %d%%", value));
    }
    if (sync[EParamSystem::playerOpen]) {
        // Playing needs both a focused zone and an open player.
        const bool playable = focused && project.System_Get(EParamSystem::playerOpen).ToBool();
        m_volume->Enable(playable);
        m_play->Enable(playable);
        m_stop->Enable(playable);
        m_play->SetToolTip(playable ? "Play selected sample" : "Please select audio device");
        m_stop->SetToolTip(playable ? "Stop playback" : "Please select audio device");
    }
}

wxSizer* CTopPanel::GroupSizer(const char* boxName) const {
    wxWindow* box = FindWindow(XRCID(boxName));
    // Null when the layout has no such box or the panel has no sizer; ShowSizer accepts that.
    return box && GetSizer() ? FindBoxSizer(GetSizer(), box) : nullptr;
}

void CTopPanel::ShowSizer(wxSizer* sizer, bool show) {
    if (!sizer) {
        return;
    }
    for (wxSizerItem* item : sizer->GetChildren()) {
        item->Show(show);
    }
    // For a static box sizer this also shows or hides the frame and its title, which are not among
    // the sizer's items.
    sizer->ShowItems(show);
    sizer->Layout();
}

void CTopPanel::ShowWidget(EWidget widget, bool show) {
    switch (widget) {
    case kWidgetKeyboard:
        ShowSizer(m_kbd->GetContainingSizer(), show);
        break;
    case kWidgetFocus:
        ShowSizer(GroupSizer("ID_SIZER_FOCUS"), show);
        // Switched by itself, so that the zone count follows the group even if it lies outside the
        // group's box.
        m_zoneCount->Show(show);
        break;
    case kWidgetInstrument:
        ShowSizer(GroupSizer("ID_SIZER_INSTRUMENT"), show);
        break;
    case kWidgetPlayer:
        ShowSizer(GroupSizer("ID_SIZER_PLAYER"), show);
        break;
    }
    // Recorded even when no sizer was found. OnSynchronize and CalcMaxKbdPnlSize go by this flag
    // and not by the windows.
    m_shown[widget] = show;
    Layout();
}

// Starts from the panel's width and takes off each shown group plus a scaled margin. At scale 1.0,
// a panel of 1400 with three groups of 150 leaves 1400 - 3 * 170 = 890.
wxSize CTopPanel::CalcMaxKbdPnlSize(const wxSize& size) const {
    const int margin = static_cast<int>(ScaleFactor() * 20);
    int width = size.x;
    const std::pair<EWidget, const char*> groups[] = {{kWidgetPlayer, "ID_SIZER_PLAYER"},
                                                      {kWidgetInstrument, "ID_SIZER_INSTRUMENT"},
                                                      {kWidgetFocus, "ID_SIZER_FOCUS"}};
    for (const auto& [widget, name] : groups) {
        if (m_shown[widget]) {
            // A group missing from the layout still costs the margin.
            const wxWindow* box = FindWindow(XRCID(name));
            width -= margin + (box ? box->GetSize().x : 0);
        }
    }
    // The panel's sizer keeps borders of its own around the keyboard: a keyboard as wide as the
    // panel would make the panel's minimum wider than the panel and push the page past its window.
    if (wxSizer* sizer = GetSizer(); sizer && m_kbd && m_kbd->IsShown()) {
        // The sizer's minimum less the keyboard's minimum is what everything else needs. With
        // minimums of 1300 and 800 that is 500, so a panel of 1400 allows at most 900.
        width = std::min(width, size.x - (sizer->CalcMin().x - m_kbd->GetMinSize().x));
    }
    // The keyboard is not asked to go below 700, even if the groups leave less.
    return wxSize(std::max(width, kMinKbdWidth), size.y);
}

void CTopPanel::OnSize(wxSizeEvent& event) {
    const wxSize size = event.GetSize();
    // A hidden or empty panel gives no useful size to fit the keyboard to.
    if (!IsShownOnScreen() || size.x == 0 || size.y == 0) {
        return;
    }
    Kbd::SSize kbdSize = m_kbdSize;
    // The resizing and layout calls below can send further size events to this handler. The depth
    // count lets one nested pass adjust the keyboard again and stops deeper ones, which would
    // otherwise recurse without end.
    if (m_resizeDepth <= 1 && m_kbd) {
        wxSize panelSize;
        if (m_kbd->GetBase().CalcPanelSize(CalcMaxKbdPnlSize(size), &kbdSize, &panelSize)) {
            ++m_resizeDepth;
            // The keys' outline runs along the row just below the height the keyboard counts:
            // a few rows more keep the keys' bottom border and octave labels off the edge.
            panelSize.y += static_cast<int>(ScaleFactor() * kKbdBottomGap);
            m_kbd->GetBase().SetKbdSize(kbdSize);
            m_kbd->SetSize(panelSize);
            // The minimum is set along with the size, since the sizer would otherwise lay the
            // keyboard out by its old minimum.
            m_kbd->SetMinSize(panelSize);
            if (wxSizer* sizer = GetSizer()) {
                sizer->SetSizeHints(this);
            }
            // The panel's own hints come first, then the parent's layout, then the sizer around
            // the parent, so that each level sees the new size of the one inside it.
            GetParent()->Layout();
            if (wxSizer* outer = GetParent()->GetContainingSizer()) {
                outer->Layout();
            }
            --m_resizeDepth;
        }
    }
    // The application's layout is redone only when the white keys' width or the panel's size
    // really changed, which keeps repeated events from setting it off again.
    if (kbdSize.whiteWidth != m_kbdSize.whiteWidth || size != m_lastSize) {
        m_kbdSize = kbdSize;
        m_lastSize = size;
        if (CApp* app = CApp::S_Get()) {
            app->MagicLayout();
        }
    }
    // Passes the event on so that the toolkit's own size handling still runs.
    event.Skip();
}

void CTopPanel::OnParentSize(wxSizeEvent& event) {
    const wxWindow* parent = GetParent();
    const int clientWidth = parent->GetClientSize().x;
    // Acts only when the parent has become narrower than the panel. The limit of 41 keeps the new
    // width at 1 or more; a client width of 39 would give -1, which the toolkit reads as
    // "default". A client width of 800 gives 760.
    if (event.GetSize().x < GetSize().x && clientWidth >= 41) {
        // The height is left to what the panel's contents need now (the toolkit's default
        // marker): a height kept from an earlier, smaller keyboard would cut the keyboard's bottom.
        const wxSize size(clientWidth - 40, wxDefaultCoord);
        SetSize(size);
        // Lowers the minimum too, as the old one could hold the panel at its former width.
        SetMinSize(size);
    }
    event.Skip();
}

void CTopPanel::OnCheckBoxDownload(wxCommandEvent&) {
    SetSystem(EParamSystem::download, Project::SValue(m_download->GetValue()));
}

void CTopPanel::OnCheckBoxAutoFocus(wxCommandEvent&) {
    SetSystem(EParamSystem::autoFocus, Project::SValue(m_autoFocus->GetValue()));
}

void CTopPanel::OnAudioSlider(wxScrollEvent&) {
    SetSystem(EParamSystem::volume,
              Project::SValue(static_cast<float>(m_volume->GetValue()) / m_volume->GetMax()));
}
