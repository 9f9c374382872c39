// Naming projects: a free name in a folder, the name of the first imported
// audio file, and the accent folding of names typed into the save dialog.
#include "app/projectmanager/NameCheck.h"
#include "app/projectmanager/ProjectManager.h"

#include "app/core/Registry.h"
#include "app/project/Project.h"
#include "app/projectmanager/ProjectHost.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/SafeName.h"

#include <wx/filename.h>

namespace {

constexpr int kLastNumber = 999;

// Accented letters in the order they are folded, with their plain letter.
const struct {
    const char* accented; // UTF-8
    char plain;
} kFolding[] = {
    {"\xC3\xA2", 'a'}, {"\xC3\xA4", 'a'}, {"\xC3\xA1", 'a'}, {"\xC3\xA0", 'a'}, {"\xC3\xB4", 'o'},
    {"\xC3\xB6", 'o'}, {"\xC3\xB3", 'o'}, {"\xC3\xB2", 'o'}, {"\xC3\xBB", 'u'}, {"\xC3\xBC", 'u'},
    {"\xC3\xBA", 'u'}, {"\xC3\xB9", 'u'}, {"\xC3\xA5", 'a'}, {"\xC3\xAA", 'e'}, {"\xC3\xAB", 'e'},
    {"\xC3\xA9", 'e'}, {"\xC3\xA8", 'e'}, {"\xC3\xAE", 'i'}, {"\xC3\xAF", 'i'}, {"\xC3\xAD", 'i'},
    {"\xC3\xAC", 'i'}, {"\xC3\xBF", 'y'}, {"\xC3\xBD", 'y'},
};

} // namespace

wxString S_GetTranslatedString(const wxString& text) {
    wxString folded = text;
    for (const auto& pair : kFolding) {
        const wxString accented = wxString::FromUTF8(pair.accented);
        const wxString plain(pair.plain);
        folded.Replace(accented, plain);
        folded.Replace(accented.Upper(), plain.Upper());
    }
    return folded;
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
    SetProjectName_Checked(GetQuickSaveDir(), wxFileName(first.GetName()).GetName());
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
    m_project->Set(Project::EParamGlobal::m_name, Project::SValue(chosen));
}
