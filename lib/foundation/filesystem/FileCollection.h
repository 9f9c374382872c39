#pragma once

#include "lib/foundation/filesystem/File.h"
#include "lib/foundation/filesystem/Folder.h"

#include <wx/arrstr.h>
#include <wx/filename.h>

#include <memory>
#include <vector>

namespace Quarn::FileSystem {

// An owning list of files gathered from folders, from lists of paths (a drop, a file
// dialog) or one by one. Bookkeeping files that desktops leave in folders are dropped
// whenever the collection is filtered.
class CFileCollection {
public:
    enum ESubFolderSearch : int {
        ESubFolderSearch_All = 0,  // the folder and all folders below it
        ESubFolderSearch_None = 1, // the folder itself only
    };

    class CIterator {
    public:
        CIterator(const CFileCollection& collection, unsigned int index)
            : m_collection(collection), m_index(index) {}
        CFile& operator*() const { return *m_collection.Get(m_index); }
        CFile* operator->() const { return m_collection.Get(m_index); }
        CIterator& operator++() {
            ++m_index;
            return *this;
        }
        bool operator==(const CIterator& other) const { return m_index == other.m_index; }
        bool operator!=(const CIterator& other) const { return m_index != other.m_index; }
        unsigned int GetIndex() const { return m_index; }

    private:
        const CFileCollection& m_collection;
        unsigned int m_index;
    };

    CFileCollection() = default;
    CFileCollection(const CFileCollection& other);
    CFileCollection& operator=(const CFileCollection& other);
    virtual ~CFileCollection() = default;

    // A new collection (the caller owns it): folders with all their subfolders and
    // existing files; paths that are neither are skipped.
    static CFileCollection* S_Create(const wxArrayString& paths);

    void AddFolder(const CFolder& folder, ESubFolderSearch search);
    // Appends without any test or filtering.
    void Add(const wxString& path);
    void Add(const CFile& file);
    // Appends every path, then filters.
    void Add(const wxArrayString& paths);
    // Replaces everything (flags included) with the paths, then filters.
    void Assign(const wxArrayString& paths);
    void Filter();

    // Delete all files; the flags stay.
    void Clear();
    void Destroy() { Clear(); }
    // Clears the flags; the files stay.
    void Init();

    unsigned int GetCnt() const { return static_cast<unsigned int>(m_files.size()); }
    // Throws std::out_of_range for an index at or beyond the count.
    CFile* Get(unsigned int index) const;

    CIterator Begin() const { return CIterator(*this, 0); }
    CIterator End() const { return CIterator(*this, GetCnt()); }
    CIterator begin() const { return Begin(); }
    CIterator end() const { return End(); }
    // Deletes the file at the iterator, which then designates the file that followed.
    void Remove(CIterator& it);

    // Whether a file of the collection has exactly this full path.
    bool Contains(const CFile& file) const;

    void GetFileNames(wxArrayString& names) const;
    // The files with this extension (ignoring case), in collection order; the list is emptied first.
    void GetFileNames(const CFileExtension& extension, wxArrayString& names) const;
    // Appends the files of each extension in turn, grouped in the vector's order.
    void GetFileNames(const std::vector<CFileExtension>& extensions, wxArrayString& names) const;

    // The folder all files lie in, as a file name that names a folder.
    wxFileName GetCommonFolder() const;

    bool IsFolder() const { return m_isFolder; }
    void SetFolder(bool isFolder) { m_isFolder = isFolder; }
    bool IsZip() const { return m_isZip; }
    void SetZip(bool isZip) { m_isZip = isZip; }

private:
    void AppendExtension(const CFileExtension& extension, wxArrayString& names) const;

    std::vector<std::unique_ptr<CFile>> m_files;
    bool m_isFolder = false;
    bool m_isZip = false;
};

} // namespace Quarn::FileSystem
