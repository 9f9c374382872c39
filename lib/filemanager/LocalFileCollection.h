#pragma once

// An ordered set of shared local files with where they came from: chosen files,
// dropped files, a folder's files or an unpacked archive's. The same file may be held
// more than once. Adding files never opens them.

#include "lib/filemanager/LocalFile.h"
#include "lib/foundation/filesystem/Folder.h"

#include <wx/arrstr.h>
#include <wx/filename.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Quarn::FileManager {

enum ESubFolderSearch : uint32_t {
    kSubFoldersAll = 0,  // the folder and all its sub-folders
    kSubFoldersNone = 1, // only the files directly in the folder
};

class CLocalFileCollection {
public:
    enum ESort : uint32_t { kSortByLocation = 0, kSortByName = 1 };

    // A position by index; the following file takes the place of a removed one.
    class CIterator {
    public:
        CIterator(CLocalFileCollection& files, uint32_t index) : m_files(&files), m_index(index) {}
        bool operator==(const CIterator& other) const { return m_index == other.m_index; }
        bool operator!=(const CIterator& other) const { return m_index != other.m_index; }
        CIterator& operator++() {
            ++m_index;
            return *this;
        }
        CLocalFilePtr& operator*() const { return m_files->Get(m_index); }
        uint32_t GetIndex() const { return m_index; }

    private:
        CLocalFileCollection* m_files;
        uint32_t m_index;
    };

    CLocalFileCollection() = default;
    CLocalFileCollection(const CLocalFileCollection& other) = default;
    CLocalFileCollection& operator=(const CLocalFileCollection& other) = default;
    virtual ~CLocalFileCollection() = default;

    static std::unique_ptr<CLocalFileCollection> S_Create(const wxArrayString& paths);
    // Adds the existing folders (with their sub-folders) and files among the paths.
    static void S_Populate(const wxArrayString& paths, CLocalFileCollection& files);

    // Adds the files of a folder whose names hold a dot, hidden files aside, then
    // filters the whole collection.
    void AddFolder(const FileSystem::CFolder& folder, ESubFolderSearch search);
    void Add(const wxString& path);
    void Add(const wxArrayString& paths);
    void Add(const CLocalFilePtr& file);
    void Assign(const wxArrayString& paths);

    void SetFolder(bool folder) { m_folder = folder; }
    void SetZip(bool zip) { m_zip = zip; }
    bool IsFolder() const { return m_folder; }
    bool IsZip() const { return m_zip; }

    uint32_t GetCnt() const { return static_cast<uint32_t>(m_files.size()); }
    uint32_t Size() const { return GetCnt(); }
    // Past the end throws std::out_of_range.
    CLocalFilePtr& Get(uint32_t index) { return m_files.at(index); }
    const CLocalFilePtr& Get(uint32_t index) const { return m_files.at(index); }
    CIterator Begin() { return CIterator(*this, 0); }
    CIterator End() { return CIterator(*this, GetCnt()); }
    void Remove(const CIterator& at);
    void Clear() { m_files.clear(); }
    void Destroy() { Clear(); }
    // A file of exactly the same full path is held.
    bool Contains(const CLocalFilePtr& file) const;
    void GetFileNames(wxArrayString& paths) const;

    // Drops the clutter files operating systems leave in folders.
    void Filter();
    void Sort(ESort order);
    // The deepest folder holding every file.
    wxFileName GetCommonFolder() const;

private:
    std::vector<CLocalFilePtr> m_files;
    bool m_folder = false;
    bool m_zip = false;
};

// Byte-wise by the names in the C library's encoding.
bool S_SortByName(const CLocalFilePtr& a, const CLocalFilePtr& b);
// By bank, then entry from the headers, then by name; unknown locations last.
bool S_SortByLocation(const CLocalFilePtr& a, const CLocalFilePtr& b);

} // namespace Quarn::FileManager
