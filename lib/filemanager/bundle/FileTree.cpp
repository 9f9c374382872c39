#include "lib/filemanager/bundle/FileTree.h"

#include <wx/filename.h>

#include <algorithm>

namespace Quarn::FileManager::Feature {

namespace {

// The nodes on the way from the base node to the node being walked: a description
// in which a file uses itself, directly or through others, is walked once round.
using Path = std::vector<const CFile*>;

bool IsOnPath(const Path& path, const CFile* file) {
    return std::find(path.begin(), path.end(), file) != path.end();
}

// The walk of the full tree: each node before the nodes it uses.
void WalkPreOrder(CFile* file, std::vector<CFile*>& out, Path& path) {
    out.push_back(file);
    if (!file->HasDependency())
        return;
    path.push_back(file);
    for (CFile* dep : file->GetDeps())
        if (!IsOnPath(path, dep))
            WalkPreOrder(dep, out, path);
    path.pop_back();
}

// The walk below a base node: the nodes a node uses before the node itself.
void WalkLeavesFirst(CFile* file, std::vector<CFile*>& out, Path& path) {
    if (file->HasDependency()) {
        path.push_back(file);
        for (CFile* dep : file->GetDeps())
            if (!IsOnPath(path, dep))
                WalkLeavesFirst(dep, out, path);
        path.pop_back();
    }
    if (file->GetFileClass() != CFile::kFileClass_Base)
        out.push_back(file);
}

void RemoveRepeated(std::vector<CFile*>& files) {
    std::vector<CFile*> unique;
    for (CFile* file : files)
        if (std::find(unique.begin(), unique.end(), file) == unique.end())
            unique.push_back(file);
    files.swap(unique);
}

} // namespace

void CFile::Init() {
    m_transferred = false;
    m_class = kFileClass_Unknown;
    m_deps.clear();
}

CFileTree::CFileTree(const std::vector<SDep>& entries, const FileSystem::CFolder& root)
    : m_root(root.GetFullPath()) {
    for (const SDep& entry : entries) {
        const bool existed = GetFile_Rel(entry.path) != nullptr;
        CFile* file = AddFile(entry.path);
        file->SetFileClass(existed ? CFile::kFileClass_DepWithDeps : CFile::kFileClass_Base);
        for (const wxString& path : entry.deps) {
            const bool depExisted = GetFile_Rel(path) != nullptr;
            CFile* dep = AddFile(path);
            if (!depExisted)
                dep->SetFileClass(CFile::kFileClass_Dep);
            file->AddDep(dep);
        }
    }
    // A dependency with dependencies of its own is described once for every file that
    // uses it.
    // (A copy of the list: a file may name itself.)
    for (const auto& file : m_files)
        for (CFile* dep : std::vector<CFile*>(file->GetDeps()))
            if (dep->HasDependency())
                RemoveRepeated(dep->GetDepsNonConst());
}

CFileTree::CFileTree(const std::vector<SFileSpec>& baseFiles, const FileSystem::CFolder& root)
    : m_root(root.GetFullPath()) {
    for (const SFileSpec& spec : baseFiles)
        AddFile(spec)->SetFileClass(CFile::kFileClass_Base);
}

CFile* CFileTree::Append(std::unique_ptr<CFile> file) {
    m_files.push_back(std::move(file));
    return m_files.back().get();
}

CFile* CFileTree::AddFile(const wxString& relPath) {
    CFile* file = GetFile_Rel(relPath);
    return file ? file : Append(std::make_unique<CFile>(relPath));
}

CFile* CFileTree::AddFile(const SFileSpec& spec) {
    CFile* file = GetFile(spec);
    return file ? file : Append(std::make_unique<CFile>(spec));
}

CFile* CFileTree::GetFile(const SFileSpec& spec) const {
    for (const auto& file : m_files)
        if (file->GetSpec() == spec)
            return file.get();
    return nullptr;
}

CFile* CFileTree::GetFile_Rel(const wxString& relPath) const {
    for (const auto& file : m_files)
        if (file->GetRelPath() == relPath)
            return file.get();
    return nullptr;
}

CFile* CFileTree::GetFile_Abs(const wxString& path) const {
    wxString relPath = path;
    MakeRelativeTo(relPath, m_root);
    return GetFile_Rel(relPath);
}

void CFileTree::SetPath_Rel(const SFileSpec& spec, const wxString& relPath) {
    if (CFile* file = GetFile(spec))
        file->SetRelPath(relPath);
}

void CFileTree::SetPath_Abs(const SFileSpec& spec, const wxString& path) {
    wxString relPath = path;
    MakeRelativeTo(relPath, m_root);
    SetPath_Rel(spec, relPath);
}

void CFileTree::SetTransferred(const std::vector<SFileSpec>& specs) {
    for (const SFileSpec& spec : specs)
        if (CFile* file = GetFile(spec))
            file->SetTransferred(true);
}

void CFileTree::SetDeps(const SFileSpec& spec, const std::vector<SFileSpec>& deps, ESetDeps mode) {
    CFile* file = GetFile(spec);
    if (!file)
        return;
    if (file->GetFileClass() == CFile::kFileClass_Dep)
        file->SetFileClass(CFile::kFileClass_DepWithDeps);
    for (const SFileSpec& depSpec : deps) {
        CFile* dep = AddFile(depSpec);
        dep->SetFileClass(CFile::kFileClass_Dep);
        const auto& list = file->GetDeps();
        const bool listed = std::any_of(list.begin(), list.end(),
                                        [&](const CFile* other) { return other->GetSpec() == depSpec; });
        if (mode != kSetDeps_Unique || !listed)
            file->AddDep(dep);
    }
}

void CFileTree::RemoveBaseFile(const SFileSpec& spec) {
    const auto found = std::find_if(m_files.begin(), m_files.end(), [&](const auto& file) {
        return file->GetFileClass() == CFile::kFileClass_Base && file->GetSpec() == spec;
    });
    if (found == m_files.end())
        return;
    const CFile* removed = found->get();
    for (const auto& file : m_files)
        std::erase(file->GetDepsNonConst(), removed);
    m_files.erase(found);
}

void CFileTree::Traverse(ETraverse order, std::vector<CFile*>& files) const {
    files.clear();
    Path path;
    for (const auto& file : m_files) {
        const bool base = file->GetFileClass() == CFile::kFileClass_Base;
        switch (order) {
        case kTraverse_FullTreeDepthFirst:
            if (base)
                WalkPreOrder(file.get(), files, path);
            break;
        case kTraverse_BaseFiles:
            if (base)
                files.push_back(file.get());
            break;
        case kTraverse_DepsOnlyLeavesFirst:
            if (base)
                WalkLeavesFirst(file.get(), files, path);
            break;
        default:
            files.push_back(file.get());
            break;
        }
    }
}

bool MakeRelativeTo(wxString& path, const wxString& folder) {
    wxFileName name(path);
    if (!name.MakeRelativeTo(folder))
        return false;
    path = name.GetFullPath();
    return true;
}

} // namespace Quarn::FileManager::Feature
