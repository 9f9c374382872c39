/*
 * Gives the encode engine a page to live in: the page builds its window from an XRC layout, then
 * makes the engine with itself as dialog parent, and forwards generation requests and connection
 * callbacks to it. Opening a project hands the engine its pointer and has it look up the size of
 * an existing sample file; closing takes the pointer away. The engine is used without a null
 * check, so Create must have run before a project is opened or a request forwarded.
 */
#include "Src/Tab/Encode/TabEncode.h"

#include "Src/Framework/Progress.h"
#include "app/core/App.h"
#include "app/core/Registry.h"
#include "app/encode/CodecSelect.h"
#include "app/encode/EncodeName.h"
#include "app/project/ProjectOwner.h"
#include "app/projectmanager/ProjectManager.h"

#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(CEntryList, wxListCtrl);
wxBEGIN_EVENT_TABLE(CEntryList, wxListCtrl) wxEND_EVENT_TABLE()

    // Registered under the page base, so that the notebook finds it among the pages.
    wxIMPLEMENT_DYNAMIC_CLASS(CTabEncode, CTabBase);
wxBEGIN_EVENT_TABLE(CTabEncode, CTabBase) wxEND_EVENT_TABLE()

    namespace {

    // The codec rows of the sample formats: vsmp, vsmp3 (the expert pages') and vsmp4.
    constexpr Project::EOutputCodec kCodecVsmp{0};
    constexpr Project::EOutputCodec kExpertCodec{3};
    constexpr Project::EOutputCodec kCodecVsmp4{4};

} // namespace

CTabEncode::CTabEncode() : CTabBase(Project::ETabId::kEncode, "Encode") {}

CTabEncode::~CTabEncode() = default;

bool CTabEncode::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    Create(parent, id, pos, size, style);
    return true;
}

bool CTabEncode::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
    CreateControls(parent, id, pos, size, style);
    // The bare panel made when the layout fails to load has no sizer.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    m_engine = std::make_unique<CEncodeEngine>(*m_progress, this);
    return true;
}

void CTabEncode::CreateControls(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                long style) {
    // LoadPanel builds the window into this existing object; when it fails, the plain panel still
    // gives the controls below a real parent.
    if (!wxXmlResource::Get()->LoadPanel(this, parent, "ID_ENCODE_DIALOG")) {
        wxLogError("Missing wxXmlResource::Get()->Load() in OnInit()?");
        wxPanel::Create(parent, id, pos, size, style);
    }
    m_log = wxDynamicCast(FindControl("ID_ENCODE_LOG", "wxTextCtrl"), wxTextCtrl);
    FindControl("ID_PANEL_RECORD", "wxPanel")->Hide();
    FindControl("ID_PANEL_CATEGORY", "wxPanel")->Hide();
}

// Looks the control up by its XRC id and makes a hidden one of the given class when the layout has
// none, so a reduced layout needs no special case in the callers.
wxWindow* CTabEncode::FindControl(const char* name, const char* className) {
    if (wxWindow* control = FindWindow(wxXmlResource::GetXRCID(name)))
        return control;
    return static_cast<wxWindow*>(CreateHiddenControl(this, className, name));
}

bool CTabEncode::EncodeAndDownloadAsync(const Quarn::Codec::SCodec& codec, const Codec::CEncodeName& name,
                                        bool transfer, IEncode* receiver) {
    return m_engine->EncodeAndDownloadAsync(codec, name, transfer, receiver);
}

void CTabEncode::OnProjectOpen(const Project::CProject& project) {
    CTabBase::OnProjectOpen(project);
    // Set before the size lookup below, since without a project the engine drops the size. The
    // engine also writes to the project, which the const parameter would not allow.
    m_engine->SetProject(Project::IProjectOwner::S_GetProject());
    const CApp* app = CApp::S_Get();
    const CProjectManager* manager = CProjectManager::S_Get();
    const wxString mediaDir = app && app->GetRegistry() ? app->GetRegistry()->GetMediaDir() : wxString();
    // The project's sample file is of the format the instrument it was last sent to takes.
    std::vector<Codec::CEncodeName> names;
    for (const Project::EOutputCodec format : {kCodecVsmp, kExpertCodec, kCodecVsmp4})
        names.emplace_back(CCodecSelect::S_Get()->GetCodec(format), mediaDir,
                           manager && manager->IsProjectOnDisk(),
                           manager ? manager->GetProjectName() : wxString());
    // With file checksums 5, none and 9, a stored m_crc of 9 picks the vsmp4 file. If m_crc
    // matches none and m_crcProj is 12 (5 xor 9), both files belong to the project and the first
    // in list order, vsmp, gives the size.
    m_engine->UpdateSizeFromFile(names);
}

void CTabEncode::OnProjectClose(const Project::CProject& project) {
    CTabBase::OnProjectClose(project);
    // From here on the engine answers a generation request with "Nothing to generate." instead of
    // reading a closed project.
    m_engine->SetProject(nullptr);
}

void CTabEncode::OnSynchronize(const Project::CProject& project, const Project::CSync& sync) {
    CTabBase::OnSynchronize(project, sync);
}

void CTabEncode::OnPartitionRegistration(Quarn::ProtocolManager::CManager* manager,
                                         Quarn::ProtocolManager::IProgress*) {
    m_engine->OnPartitionRegistration(manager);
}
