#include "Src/Tab/Synth/TabSynth.h"

#include "app/core/App.h"
#include "lib/filemanager/base/PartitionFlags.h"
#include "lib/filemanager/gui/PartitionCtrl.h"
#include "lib/product/Product.h"
#include "lib/protocolmanager/Manager.h"

#include <wx/bmpbuttn.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>
#include <wx/xrc/xmlres.h>

// Registered under the page base, so that the notebook finds it among the pages.
wxIMPLEMENT_DYNAMIC_CLASS(CTabSynth, CTabBase);

namespace {

using Quarn::FileManager::View::EVT_PARTITIONCTRL_SELECTION_CHANGE;

// The bitmaps a tool shows off and on; the first one stored for an id and state stays.
struct SBitmap {
    int id;
    bool on;
    wxBitmap bitmap;
};
std::vector<SBitmap> g_bitmaps;

const wxBitmap* FindToolBitmap(int id, bool on) {
    for (const SBitmap& stored : g_bitmaps)
        if (stored.id == id && stored.on == on)
            return &stored.bitmap;
    return nullptr;
}

// The on look of a tool: its bitmap over the light grey (192, 192, 192) fill, every pixel
// inverted, as a rectangle painted with the invert operation leaves it.
wxBitmap Inverted(const wxBitmap& bitmap) {
    wxImage image = bitmap.ConvertToImage();
    if (image.HasMask()) {
        image.Replace(image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue(), 192, 192, 192);
        image.SetMask(false);
    }
    if (image.HasAlpha())
        image.ClearAlpha();
    unsigned char* pixels = image.GetData();
    for (size_t i = 0, n = size_t(image.GetWidth()) * image.GetHeight() * 3; i < n; ++i)
        pixels[i] = static_cast<unsigned char>(255 - pixels[i]);
    return wxBitmap(image);
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CTabSynth, CTabBase)
    EVT_COMMAND(wxID_ANY, EVT_PARTITIONCTRL_SELECTION_CHANGE, CTabSynth::OnSelectionChanged)
    EVT_BUTTON(XRCID("ID_BUTTON_ORGANIZE"), CTabSynth::OnToolOrganize)
    EVT_BUTTON(XRCID("ID_BUTTON_LOAD"), CTabSynth::OnToolLoad)
    EVT_BUTTON(XRCID("ID_BUTTON_DELETE"), CTabSynth::OnToolDelete)
    EVT_BUTTON(XRCID("ID_BUTTON_UPLOAD"), CTabSynth::OnToolUpload)
    EVT_BUTTON(XRCID("ID_BUTTON_DOWNLOAD"), CTabSynth::OnToolDownload)
wxEND_EVENT_TABLE()
    // clang-format on

    CTabSynth::CTabSynth()
    : CTabBase(Project::ETabId::kSynth, "Manager") {}

CTabSynth::~CTabSynth() = default;

bool CTabSynth::CreateFromXML(wxWindow* parent, int, const wxPoint&, const wxSize&, long) {
    SetParent(parent);
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    m_organizePending = false;
    return true;
}

void CTabSynth::CreateControls() {
    if (!wxXmlResource::Get()->LoadPanel(this, GetParent(), "ID_PNL_SYNTH")) {
        wxLogError("Missing wxXmlResource::Get()->Load() in OnInit()?");
        wxPanel::Create(GetParent(), wxID_ANY);
    }
    EnableSynth(false);
}

void CTabSynth::OnPartitionRegistration(Quarn::ProtocolManager::CManager* manager,
                                        Quarn::ProtocolManager::IProgress* progress) {
    wxWindowUpdateLocker frozen(this);
    DisposePartitions();
    const Quarn::Product::CProductBase& model = *Quarn::Product::Get();
    size_t shown = 0;
    for (uint32_t i = 0; i < manager->GetPartitionCnt(); ++i) {
        const Quarn::FileManager::CPartition* partition = manager->GetPartitionConst(i);
        if (!partition || !partition->GetName().IsSameAs("Samp Lib", false))
            continue;
        const Quarn::Product::SPartition* description = model.GetPartition(i);
        shown = m_views.size();
        const auto& info = partition->GetInfo();
        if (!description || description->isHidden || Quarn::FileManager::IsNoRules(info.props))
            continue;
        auto* view =
            new CPartitionCtrl(true, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        view->Hide();
        GetSizer()->Add(view, 1, wxEXPAND);
        m_views.push_back(view);

        view->ConnectFileManagerCommand(manager, i);
        view->Hack_ConnectCommandEx(manager);
        view->ConnectProgress(progress);
        Quarn::FileManager::View::SConfig config;
        description->GetConfig(info, manager->GetProtocolVersion_FileTransfer(), config);
        // The page offers neither replacing and relinking a used sample nor reference warnings.
        config.m_references = false;
        view->SetConfig(config);
        view->SetLoadOnArrowKeys(false);
        view->SetSplitPane(false);
        view->SetExpanded(false);
        if (description->bankTranslation)
            view->Hack_SetBankTranslation(description->bankTable.data(), description->bankTable.size());
        if (config.m_dazuzezoHack)
            manager->Hack_EnableDazuzezoHack(i);
        manager->Hack_SetDedicatedBanks(i, description->hasDedicatedBanks);
    }
    if (shown < m_views.size()) {
        m_views[shown]->Show();
        m_views[shown]->GetContainingSizer()->Layout();
    }
    OnSelectionChange();
    m_organizePending = true;
}

void CTabSynth::OnUSBReady() {
    EnableSynth(true);
    if (!m_views.empty() && Tab_IsShown())
        m_views.front()->SetFocusToList();
}

void CTabSynth::OnUSBBusy() {
    EnableSynth(false);
}

void CTabSynth::OnUSBClosed() {
    EnableSynth(false);
    DisposePartitions();
}

void CTabSynth::SelectAll() {
    if (CPartitionCtrl* view = GetFocusedPartition())
        view->SelectAllFiles(true);
}

void CTabSynth::OnRefresh() {
    if (CPartitionCtrl* view = GetFocusedPartition())
        view->GetPartitionStateAndFileListAsync(view->GetPartition());
}

void CTabSynth::OnClean() {
    if (CPartitionCtrl* view = GetFocusedPartition())
        view->CleanPartition();
}

void CTabSynth::OnFormat() {
    if (CPartitionCtrl* view = GetFocusedPartition())
        view->FormatPartition();
}

void CTabSynth::OnDelete() {
    if (CPartitionCtrl* view = GetFocusedPartition())
        view->DeleteSelection();
}

void CTabSynth::OnOrganize(bool organize) {
    for (CPartitionCtrl* view : m_views)
        view->SetExpanded(organize);
    CheckTool(XRCID("ID_BUTTON_ORGANIZE"), organize);
    CheckMenu("Manager", "Organize", organize);
}

void CTabSynth::OnLoad(bool load) {
    for (CPartitionCtrl* view : m_views)
        view->SetLoadOnArrowKeys(load);
    CheckTool(XRCID("ID_BUTTON_LOAD"), load);
    CheckMenu("Manager", "Load On Arrowkeys", load);
}

void CTabSynth::OnUpload() {
    CPartitionCtrl* view = GetFocusedPartition();
    // The protocol manager asks the user for the folder.
    if (view && !view->GetSelection().empty())
        view->UploadSelection();
}

void CTabSynth::OnDownload() {
    if (CPartitionCtrl* view = GetFocusedPartition())
        view->Download();
}

bool CTabSynth::IsOrganize() const {
    return !m_views.empty() && m_views.front()->GetExpanded();
}

bool CTabSynth::IsLoadOnArrowKeys() const {
    return !m_views.empty() && m_views.front()->GetLoadOnArrowKeys();
}

void CTabSynth::OnSelectionChanged(wxCommandEvent& event) {
    if (!m_views.empty() && event.GetEventObject() == m_views.front())
        OnSelectionChange();
    event.Skip();
}

void CTabSynth::OnToolOrganize(wxCommandEvent&) {
    OnOrganize(!IsOrganize());
}

void CTabSynth::OnToolLoad(wxCommandEvent&) {
    OnLoad(!IsLoadOnArrowKeys());
}

void CTabSynth::OnToolDelete(wxCommandEvent&) {
    OnDelete();
}

void CTabSynth::OnToolUpload(wxCommandEvent&) {
    OnUpload();
}

void CTabSynth::OnToolDownload(wxCommandEvent&) {
    OnDownload();
}

void CTabSynth::EnableTool(int id, bool enable) {
    wxWindow* button = FindWindow(id);
    if (!button)
        return;
    button->Enable(enable);
    if (wxSizer* sizer = button->GetContainingSizer(); sizer && sizer->GetItemCount() > 1)
        if (wxWindow* label = sizer->GetItem(size_t{1})->GetWindow())
            label->Enable(enable);
}

void CTabSynth::EnableSelectedFile(bool enable) {
    EnableTool(XRCID("ID_BUTTON_DELETE"), enable);
    EnableTool(XRCID("ID_BUTTON_UPLOAD"), enable);
}

void CTabSynth::OnSelectionChange() {
    if (!m_views.empty())
        EnableSelectedFile(!m_views.front()->GetSelection().empty());
}

void CTabSynth::EnableSynth(bool enable) {
    EnableTool(XRCID("ID_BUTTON_DOWNLOAD"), enable);
    EnableTool(XRCID("ID_BUTTON_ORGANIZE"), enable);
    if (!enable) {
        EnableSelectedFile(false);
        return;
    }
    OnSelectionChange();
    if (m_organizePending) {
        OnOrganize(true);
        m_organizePending = false;
    }
}

void CTabSynth::CheckTool(int id, bool on) {
    auto* button = dynamic_cast<wxBitmapButton*>(FindWindow(id));
    if (!button)
        return;
    if (!FindToolBitmap(id, !on))
        g_bitmaps.push_back({id, !on, button->GetBitmapLabel()});
    const wxBitmap* bitmap = FindToolBitmap(id, on);
    if (!bitmap) {
        g_bitmaps.push_back({id, on, Inverted(button->GetBitmapLabel())});
        bitmap = &g_bitmaps.back().bitmap;
    }
    button->SetBitmapLabel(*bitmap);
    button->Refresh(true);
}

void CTabSynth::CheckMenu(const wxString& menu, const wxString& item, bool on) {
    if (CApp* app = CApp::S_Get())
        app->CheckMenuItem(menu, item, on);
}

void CTabSynth::DisposePartitions() {
    for (CPartitionCtrl* view : m_views) {
        view->Hide();
        GetSizer()->Detach(view);
        view->Dispose();
    }
    m_views.clear();
}
