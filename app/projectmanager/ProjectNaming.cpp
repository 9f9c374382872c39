// Naming projects: a free name in a folder, the name of the first imported
// audio file, and the accent folding of names typed into the save dialog.
#include "app/projectmanager/NameCheck.h"
#include "app/projectmanager/ProjectManager.h"

#include "app/core/Registry.h"
#include "app/namemonitor/NameMonitor.h"
#include "app/project/Project.h"
#include "app/projectmanager/ProjectHost.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/SafeName.h"
#include "lib/protocol/filetransfer/WireName.h"

#include <wx/filename.h>

namespace {

constexpr int kLastNumber = 999;

// Accented letters in the order they are folded, with their capital and the plain letter.
// The capitals are spelled out: upper-casing depends on the locale.
const struct {
    wchar_t accented;
    wchar_t capital;
    char plain;
} kFolding[] = {
    {0xE2, 0x0C2, 'a'}, {0xE4, 0x0C4, 'a'}, {0xE1, 0x0C1, 'a'}, {0xE0, 0x0C0, 'a'}, {0xF4, 0x0D4, 'o'},
    {0xF6, 0x0D6, 'o'}, {0xF3, 0x0D3, 'o'}, {0xF2, 0x0D2, 'o'}, {0xFB, 0x0DB, 'u'}, {0xFC, 0x0DC, 'u'},
    {0xFA, 0x0DA, 'u'}, {0xF9, 0x0D9, 'u'}, {0xE5, 0x0C5, 'a'}, {0xEA, 0x0CA, 'e'}, {0xEB, 0x0CB, 'e'},
    {0xE9, 0x0C9, 'e'}, {0xE8, 0x0C8, 'e'}, {0xEE, 0x0CE, 'i'}, {0xEF, 0x0CF, 'i'}, {0xED, 0x0CD, 'i'},
    {0xEC, 0x0CC, 'i'}, {0xFF, 0x178, 'y'}, {0xFD, 0x0DD, 'y'},
};

} // namespace

wxString S_GetTranslatedString(const wxString& text) {
    wxString folded = text;
    for (const auto& pair : kFolding) {
        folded.Replace(wxString(pair.accented), wxString(pair.plain));
        folded.Replace(wxString(pair.capital), wxString(pair.plain).Upper());
    }
    return folded;
}

namespace {

// Cuts leave no blank at the end: it would stand unseen at the end of every file name.
wxString WithoutCutBlanks(const wxString& cut, const wxString& whole) {
    wxString trimmed = cut;
    if (cut.length() < whole.length())
        trimmed.Trim(true);
    return trimmed;
}

} // namespace

wxString S_GetKeptName(const wxString& name) {
    wxString ascii;
    for (const wxUniChar c : S_GetTranslatedString(name))
        ascii += c.IsAscii() ? c : wxUniChar('_');
    const wxString safe = Quarn::FileSystem::MakeSafeName(ascii);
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
