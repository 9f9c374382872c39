/*
 * Builds, filters and orders a list of counted references to local files. Paths become file
 * objects without being read, and a folder is first expanded into sorted paths. Sorting by
 * location is the step that asks files for their metadata, which can read headers from disk.
 * Positions are plain indexes, so removing or sorting changes which file an index names.
 */
#include "lib/filemanager/LocalFileCollection.h"

#include <wx/dir.h>

#include <algorithm>
#include <cstring>

namespace Quarn::FileManager {

std::unique_ptr<CLocalFileCollection> CLocalFileCollection::S_Create(const wxArrayString& paths) {
    auto files = std::make_unique<CLocalFileCollection>();
    S_Populate(paths, *files);
    return files;
}

void CLocalFileCollection::S_Populate(const wxArrayString& paths, CLocalFileCollection& files) {
    for (const wxString& path : paths) {
        // A path that is neither an existing folder nor an existing file is skipped silently.
        if (wxDirExists(path))
            files.AddFolder(FileSystem::CFolder(path), kSubFoldersAll);
        else if (wxFileExists(path))
            files.Add(path);
    }
}

void CLocalFileCollection::AddFolder(const FileSystem::CFolder& folder, ESubFolderSearch search) {
    m_folder = true;
    wxArrayString paths;
    // wxDIR_DIRS is what makes the search descend into sub-folders.
    const int flags = search == kSubFoldersNone ? wxDIR_FILES : wxDIR_FILES | wxDIR_DIRS;
    if (wxDirExists(folder.GetFullPath()))
        wxDir::GetAllFiles(folder.GetFullPath(), &paths, "*.*", flags);
    // In name order, not the file system's own: a bank's files take their slots in this order.
    paths.Sort();
    // Only the new paths were sorted; files already held keep their places ahead of them.
    Add(paths);
    Filter();
}

void CLocalFileCollection::Add(const wxString& path) {
    m_files.push_back(CLocalFile::S_GetPtr(path));
}

void CLocalFileCollection::Add(const wxArrayString& paths) {
    for (const wxString& path : paths)
        Add(path);
}

void CLocalFileCollection::Add(const CLocalFilePtr& file) {
    m_files.push_back(file);
}

void CLocalFileCollection::Assign(const wxArrayString& paths) {
    Clear();
    m_folder = m_zip = false;
    Add(paths);
}

void CLocalFileCollection::Remove(const CIterator& at) {
    // The index must be below the count, so End() may not be passed.
    m_files.erase(m_files.begin() + at.GetIndex());
}

bool CLocalFileCollection::Contains(const CLocalFilePtr& file) const {
    const wxString path = file->GetFullPath();
    return std::any_of(m_files.begin(), m_files.end(),
                       [&path](const CLocalFilePtr& held) { return held->GetFullPath() == path; });
}

void CLocalFileCollection::GetFileNames(wxArrayString& paths) const {
    paths.clear();
    for (const CLocalFilePtr& file : m_files)
        paths.Add(file->GetFullPath());
}

void CLocalFileCollection::Filter() {
    std::erase_if(m_files, [](const CLocalFilePtr& file) {
        const wxString name = file->GetFullName();
        return name.StartsWith("._") || name.CmpNoCase("desktop.ini") == 0 ||
               name.CmpNoCase("Thumbs.db") == 0 || name.CmpNoCase(".DS_Store") == 0;
    });
}

void CLocalFileCollection::Sort(ESort order) {
    // std::sort is not stable: files that compare equal may change places.
    std::sort(m_files.begin(), m_files.end(), order == kSortByName ? S_SortByName : S_SortByLocation);
}

wxFileName CLocalFileCollection::GetCommonFolder() const {
    if (m_files.empty())
        return wxFileName(wxString());
    const wxString first = m_files.front()->GetFullPath();
    size_t common = first.length();
    for (const CLocalFilePtr& file : m_files) {
        const wxString path = file->GetFullPath();
        size_t same = 0;
        while (same < common && same < path.length() && path[same] == first[same])
            ++same;
        common = same;
    }
    const wxUniChar separator = wxFileName::GetPathSeparator();
    // Only separators inside the shared prefix count, so a half-matched folder name is left out.
    // For "/a/bc/x" and "/a/bd/y" the prefix "/a/b" has two separators; the first is the root,
    // which leaves a depth of 1 and the folder "/a/". Files directly under the root give depth 0
    // and "/".
    const size_t separators = std::count(first.begin(), first.begin() + common, separator);
    const wxArrayString dirs = wxFileName(first).GetDirs();
    const size_t depth = std::min(separators > 0 ? separators - 1 : 0, dirs.size());
    wxString folder(separator);
    for (size_t i = 0; i < depth; ++i)
        folder += dirs[i] + separator;
    return wxFileName(folder);
}

bool S_SortByName(const CLocalFilePtr& a, const CLocalFilePtr& b) {
    const wxCharBuffer nameA = a->GetName().mb_str(wxConvLibc);
    // A name that cannot be converted yields a null buffer; it is compared as an empty string,
    // since strcmp must not be given null.
    const wxCharBuffer nameB = b->GetName().mb_str(wxConvLibc);
    return std::strcmp(nameA.data() ? nameA.data() : "", nameB.data() ? nameB.data() : "") < 0;
}

bool S_SortByLocation(const CLocalFilePtr& a, const CLocalFilePtr& b) {
    const FileStream::CMetaData& metaA = a->GetMetaData();
    const FileStream::CMetaData& metaB = b->GetMetaData();
    if (metaA.GetBank() != metaB.GetBank())
        return metaA.GetBank() < metaB.GetBank();
    if (metaA.GetEntry() != metaB.GetEntry())
        return metaA.GetEntry() < metaB.GetEntry();
    return S_SortByName(a, b);
}

} // namespace Quarn::FileManager
