// Naming projects: a free name in a folder, the name of the first imported
// audio file, and the names a project's files and its sample take.
#include "app/projectmanager/NameCheck.h"
#include "app/projectmanager/ProjectManager.h"

#include "app/core/Registry.h"
#include "app/namemonitor/NameMonitor.h"
#include "app/project/Project.h"
#include "app/projectmanager/ProjectHost.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/SafeName.h"
#include "lib/foundation/util/String.h"
#include "lib/protocol/filetransfer/WireName.h"

#include <wx/filename.h>

namespace {

constexpr int kLastNumber = 999;

// Cuts leave no blank at the end: it would stand unseen at the end of every file name.
wxString WithoutCutBlanks(const wxString& cut, const wxString& whole) {
    wxString trimmed = cut;
    if (cut.length() < whole.length())
        trimmed.Trim(true);
    return trimmed;
}

} // namespace

wxString S_GetKeptName(const wxString& name) {
    const wxString safe = Quarn::FileSystem::MakeSafeName(Quarn::Util::String::ToAsciiName(name));
    return WithoutCutBlanks(Quarn::Protocol::FileTransfer::KeptName(safe), safe);
}

CCheckName::CCheckName(const wxString& folder, const wxString& extension)
    : m_folder(folder), m_extension(extension) {}

bool CCheckName::DoesExist(const wxString& name) const {
    wxString folder;
    wxString file;
    return (Quarn::FileSystem::JoinSafeName(m_folder, name, folder) &&
            Quarn::FileSystem::Fix_DoesDirExist(folder)) ||
           (Quarn::FileSystem::JoinSafeName(m_folder, name + "." + m_extension, file) &&
            Quarn::FileSystem::Fix_DoesFileExist(file));
}

void CProjectManager::OnMediaAdd(int) {
    if (m_project->Media_Cnt() == 1 && !m_onDisk && IsProjectDefaultName())
        SetProjectNameFromMedia();
}

void CProjectManager::SetProjectNameFromMedia() {
    if (m_project->Media_Cnt() == 0)
        return;
    const Project::CMediaFile& first = **m_project->Media_CBegin();
    // A recording carries no name worth taking.
    if (m_host.IsTempFolderPath(first.GetFullName()))
        return;
    // The name the field could hold: what an import gives, Save As would give too.
    SetProjectName_Checked(GetQuickSaveDir(), S_GetKeptName(wxFileName(first.GetName()).GetName()));
}

void CProjectManager::VerifyProjectName() {
    if (GetInstrumentName().empty())
        SetProjectName_Checked(m_host.GetRegistry().GetProjectDir(), "Unnamed");
}

void CProjectManager::SetProjectName_Checked(const wxString& folder, const wxString& name) {
    const CCheckName checker(folder, GetMainProjFileExt());
    wxString chosen = name;
    if (checker.DoesExist(name)) {
        for (int number = 2; number <= kLastNumber; ++number) {
            const wxString candidate = wxString::Format("%s %d", name, number);
            if (!checker.DoesExist(candidate)) {
                chosen = candidate;
                break;
            }
        }
    }
    // The name is cut to what the instrument's display shows.
    NameMonitor::SName shown;
    shown.m_main = chosen;
    NameMonitor::SDisplay display;
    NameMonitor::FormatName(NameMonitor::kProductOLED, shown, &display, nullptr);
    m_project->Set(Project::EParamGlobal::m_name, Project::SValue(WithoutCutBlanks(display.m_text, chosen)));
}
