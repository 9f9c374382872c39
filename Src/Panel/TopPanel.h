#pragma once

#include "app/controls/PnlCustomBase.h"
#include "app/controls/TooltipInterfaces.h"
#include "app/kbd/KbdTypes.h"
#include "app/project/Interfaces.h"

class CPnlKeyboard;
class wxBitmapButton;
class wxCheckBox;
class wxScrollEvent;
class wxSlider;
class wxStaticText;
namespace Kbd {
class CKeyboardPanelBase;
}

// The strip above the editor pages: the keyboard with its zone map and, to its
// right, the Focus group (focused note, zone count, auto focus), the Instrument
// group (generate, size of the generated sample file, transfer) and the Player
// group (play, stop, volume). It shows system parameters of the current project and
// writes its check boxes and slider back into them, and gives the keyboard the
// width that the shown groups leave. Layouts create it as "CTopPanel".
class CTopPanel : public CPnlCustomBase, public Project::IView, public Tooltip::IHelpText {
public:
    enum EWidget { kWidgetKeyboard = 0, kWidgetFocus = 1, kWidgetInstrument = 2, kWidgetPlayer = 3 };
    enum ELength { kLengthLong = 0, kLengthShort = 1 };

    CTopPanel() = default;
    CTopPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxCLIP_CHILDREN);

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    int GetHelpTextId(const wxPoint& screenPos, wxPoint& offset) const override;

    void OnProjectOpen(const Project::CProject&) override {}
    void OnProjectClose(const Project::CProject&) override {}
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync) override;

    void SetKbdConfig(const Kbd::SConfig& config);
    void SetKbdEnable(bool enable);
    void DnD_Abort();
    Kbd::CKeyboardPanelBase& GetKbd();
    CPnlKeyboard* GetKeyboardPanel() const { return m_kbd; }

    void ShowWidget(EWidget widget, bool show);
    bool IsWidgetShown(EWidget widget) const { return m_shown[widget]; }
    // The room the keyboard may take of a panel of this size: at least 700 wide.
    wxSize CalcMaxKbdPnlSize(const wxSize& size) const;
    bool SetBackgroundColour(const wxColour& colour) override;

    // "Size 999 KB", "Size 1.0 MB", "Size n/a"; the short form without "Size ".
    static wxString S_GetSizeStr(uint64_t bytes, ELength length);

private:
    void CreateControls();
    // The box sizer of the group whose static box has this layout name.
    wxSizer* GroupSizer(const char* boxName) const;
    static void ShowSizer(wxSizer* sizer, bool show);

    void OnCheckBoxDownload(wxCommandEvent& event);
    void OnCheckBoxAutoFocus(wxCommandEvent& event);
    void OnAudioSlider(wxScrollEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnParentSize(wxSizeEvent& event);

    CPnlKeyboard* m_kbd = nullptr;
    wxBitmapButton* m_play = nullptr;
    wxBitmapButton* m_stop = nullptr;
    wxCheckBox* m_download = nullptr;
    wxCheckBox* m_autoFocus = nullptr;
    wxSlider* m_volume = nullptr;
    wxStaticText* m_size = nullptr;
    wxStaticText* m_noteFocus = nullptr;
    wxStaticText* m_zoneCount = nullptr;
    bool m_shown[4] = {};
    int m_resizeDepth = 0;
    Kbd::SSize m_kbdSize;
    wxSize m_lastSize{0, 0};

    wxDECLARE_DYNAMIC_CLASS(CTopPanel);
    wxDECLARE_EVENT_TABLE();
};
