#include "lib/foundation/filesystem/FileCollection.h"

#include "lib/foundation/filesystem/FileSystemFix.h"

#include <wx/dir.h>

#include <algorithm>
#include <stdexcept>

namespace Quarn::FileSystem {

namespace {

// Files that desktops leave in folders for their own bookkeeping.
bool IsBookkeeping(const wxString& fullName) {
    if (fullName.StartsWith("._"))
        return true;
    for (const char* name : {"desktop.ini", "Thumbs.db", ".DS_Store"})
        if (fullName.length() == wxString(name).length() && fullName.CmpNoCase(name) == 0)
            return true;
    return false;
}

} // namespace

CFileCollection::CFileCollection(const CFileCollection& other) {
    *this = other;
}

CFileCollection& CFileCollection::operator=(const CFileCollection& other) {
    if (this == &other)
        return *this;
    Clear();
    m_isFolder = other.m_isFolder;
    m_isZip = other.m_isZip;
    for (const auto& file : other.m_files)
        Add(file->GetFullPath());
    return *this;
}

CFileCollection* CFileCollection::S_Create(const wxArrayString& paths) {
    auto* collection = new CFileCollection;
    for (const wxString& path : paths) {
        if (Fix_DoesDirExist(path))
            collection->AddFolder(CFolder(path), ESubFolderSearch_All);
        else if (Fix_DoesFileExist(path))
            collection->Add(path);
    }
    return collection;
}

void CFileCollection::AddFolder(const CFolder& folder, ESubFolderSearch search) {
    m_isFolder = true;
    if (Fix_DoesDirExist(folder.GetFullPath())) {
        wxArrayString found;
        // Links are not followed into folders: a link back up the tree would never end.
        const int flags =
            search == ESubFolderSearch_None ? wxDIR_FILES : wxDIR_FILES | wxDIR_DIRS | wxDIR_NO_FOLLOW;
        wxDir::GetAllFiles(folder.GetFullPath(), &found, "*.*", flags);
        // The file system lists a folder in an order of its own (on ext4 by a hash seeded when the
        // disk was formatted): in name order the same folder gives the same collection everywhere.
        found.Sort();
        for (const wxString& path : found)
            if (!Fix_DoesDirExist(path)) // a link to a folder, listed as a file
                Add(path);
    }
    Filter();
}

void CFileCollection::Add(const wxString& path) {
    m_files.push_back(std::make_unique<CFile>(path));
}

void CFileCollection::Add(const CFile& file) {
    Add(file.GetFullPath());
}

void CFileCollection::Add(const wxArrayString& paths) {
    for (const wxString& path : paths)
        Add(path);
    Filter();
}

void CFileCollection::Assign(const wxArrayString& paths) {
    Clear();
    Init();
    Add(paths);
}

void CFileCollection::Filter() {
    m_files.erase(std::remove_if(m_files.begin(), m_files.end(),
                                 [](const auto& file) { return IsBookkeeping(file->GetFullName()); }),
                  m_files.end());
}

void CFileCollection::Clear() {
    m_files.clear();
}

void CFileCollection::Init() {
    m_isFolder = m_isZip = false;
}

CFile* CFileCollection::Get(unsigned int index) const {
    if (index >= m_files.size())
        throw std::out_of_range("file collection index");
    return m_files[index].get();
}

void CFileCollection::Remove(CIterator& it) {
    Get(it.GetIndex());
    m_files.erase(m_files.begin() + it.GetIndex());
}

bool CFileCollection::Contains(const CFile& file) const {
    const wxString path = file.GetFullPath();
    return std::any_of(m_files.begin(), m_files.end(),
                       [&](const auto& own) { return own->GetFullPath() == path; });
}

void CFileCollection::GetFileNames(wxArrayString& names) const {
    names.clear();
    for (const auto& file : m_files)
        names.Add(file->GetFullPath());
}

void CFileCollection::GetFileNames(const CFileExtension& extension, wxArrayString& names) const {
    names.clear();
    AppendExtension(extension, names);
}

void CFileCollection::GetFileNames(const std::vector<CFileExtension>& extensions,
                                   wxArrayString& names) const {
    for (const CFileExtension& extension : extensions)
        AppendExtension(extension, names);
}

void CFileCollection::AppendExtension(const CFileExtension& extension, wxArrayString& names) const {
    for (const auto& file : m_files)
        if (file->GetExtension() == extension)
            names.Add(file->GetFullPath());
}

wxFileName CFileCollection::GetCommonFolder() const {
    if (m_files.empty())
        return wxFileName(wxString());
    wxArrayString paths;
    GetFileNames(paths);
    const wxString& first = paths[0];
    const wxUniChar separator = GetPathSeparator();
    int separators = 0;
    for (size_t i = 0; i < first.length(); ++i) {
        const wxUniChar c = first[i];
        const bool shared = std::all_of(paths.begin() + 1, paths.end(), [&](const wxString& other) {
            return i < other.length() && other[i] == c;
        });
        if (!shared)
            break;
        if (c == separator)
            ++separators;
    }
    const wxArrayString folders = wxFileName(first).GetDirs();
    wxString common(separator);
    for (int i = 0; i + 1 < separators && i < static_cast<int>(folders.size()); ++i)
        common += folders[i] + separator;
    return wxFileName(common);
}

} // namespace Quarn::FileSystem
