#include "lib/filemanager/bundle/FileTree.h"

#include <wx/filename.h>

#include <algorithm>
#include <set>
#include <unordered_set>

namespace Quarn::FileManager::Feature {

namespace {

// The nodes a walk has met.
using Visited = std::unordered_set<const CFile*>;

// A depth-first walk from the node over the dependencies of the nodes whose dependencies
// are followed, each in list order: enter when a node is reached (it answers whether to
// go into the node), leave after the dependencies of a node gone into. Its own stack
// holds the path, so a chain of any length fits. False when an enter ended the walk.
template <class Enter, class Leave> bool Walk(CFile* root, Enter enter, Leave leave) {
    struct SStep {
        CFile* file;
        size_t next; // the dependency to go down into next
    };
    std::vector<SStep> path;
    const auto reach = [&](CFile* file) {
        const EVisit visit = enter(file);
        if (visit == EVisit::kFollow)
            path.push_back({file, 0});
        return visit != EVisit::kEnd;
    };
    if (!reach(root))
        return false;
    while (!path.empty()) {
        SStep& step = path.back();
        const std::vector<CFile*>& deps = step.file->GetDeps();
        if (!step.file->HasDependency() || step.next == deps.size()) {
            leave(step.file);
            path.pop_back();
        } else if (!reach(deps[step.next++])) {
            return false;
        }
    }
    return true;
}

// Each node is walked once, which also ends the walk round a file that uses itself.
auto Once(Visited& visited) {
    return [&visited](CFile* file) { return visited.insert(file).second; };
}

// The walk of the full tree: each node before the nodes it uses.
void WalkPreOrder(CFile* file, std::vector<CFile*>& out, Visited& visited) {
    Walk(
        file,
        [&, first = Once(visited)](CFile* reached) {
            if (!first(reached))
                return EVisit::kSkip;
            out.push_back(reached);
            return EVisit::kFollow;
        },
        [](CFile*) {});
}

// The walk below a base node: the nodes a node uses before the node itself.
void WalkLeavesFirst(CFile* file, std::vector<CFile*>& out, Visited& visited) {
    Walk(
        file,
        [first = Once(visited)](CFile* reached) { return first(reached) ? EVisit::kFollow : EVisit::kSkip; },
        [&](CFile* left) {
            if (left->GetFileClass() != CFile::kFileClass_Base)
                out.push_back(left);
        });
}

void RemoveRepeated(std::vector<CFile*>& files) {
    Visited seen;
    std::erase_if(files, [&](CFile* file) { return !seen.insert(file).second; });
}

} // namespace

template <auto Key, class Hash> CFile* CFileTree::CFirstNodes<Key, Hash>::Find(const KeyType& key) const {
    const auto entry = m_entries.find(key);
    return entry == m_entries.end() ? nullptr : entry->first;
}

template <auto Key, class Hash> void CFileTree::CFirstNodes<Key, Hash>::Join(CFile* file) {
    const auto [entry, added] = m_entries.insert({file, 1});
    if (added)
        return;
    ++entry->count;
    if (file->m_order < entry->first->m_order)
        entry->first = file;
}

template <auto Key, class Hash>
void CFileTree::CFirstNodes<Key, Hash>::Leave(const CFile* file, const Files& files) {
    const auto entry = m_entries.find(file->*Key);
    if (--entry->count == 0) {
        m_entries.erase(entry);
        return;
    }
    if (entry->first != file)
        return;
    // The next node of the key comes after this one.
    const auto at = std::lower_bound(files.begin(), files.end(), file->m_order,
                                     [](const auto& node, uint32_t order) { return node->m_order < order; });
    entry->first = std::find_if(at + 1, files.end(), [&](const auto& node) {
                       return node.get()->*Key == file->*Key;
                   })->get();
}

template <auto Key, class Hash>
void CFileTree::CFirstNodes<Key, Hash>::Rekey(CFile* file, const KeyType& key, const Files& files) {
    if (file->*Key == key)
        return;
    Leave(file, files);
    file->*Key = key;
    Join(file);
}

size_t SFileSpecHash::operator()(const SFileSpec& spec) const noexcept {
    uint64_t hash = spec.partition;
    for (const uint32_t field : {spec.bank, spec.location})
        hash = hash * 0x100000001B3u ^ field;
    return static_cast<size_t>(hash);
}

void CFile::SetSpec(const SFileSpec& spec) {
    if (m_tree)
        m_tree->m_bySpec.Rekey(this, spec, m_tree->m_files);
    else
        m_spec = spec;
}

void CFile::Init() {
    m_transferred = false;
    m_class = kFileClass_Unknown;
    m_deps.clear();
}

CFileTree::CFileTree(std::vector<SDep> entries, const FileSystem::CFolder& root)
    : m_root(root.GetFullPath()) {
    for (SDep& entry : entries) {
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
        // Each entry is let go once its nodes hold its paths, so that the two are never held whole.
        entry = SDep({}, {});
    }
    // A dependency with dependencies of its own is described once for every file that
    // uses it.
    Visited used;
    for (const auto& file : m_files)
        used.insert(file->GetDeps().begin(), file->GetDeps().end());
    for (const auto& file : m_files)
        if (used.contains(file.get()) && file->HasDependency())
            RemoveRepeated(file->GetDepsNonConst());
}

CFileTree::CFileTree(const std::vector<SFileSpec>& baseFiles, const FileSystem::CFolder& root)
    : m_root(root.GetFullPath()) {
    for (const SFileSpec& spec : baseFiles)
        AddFile(spec)->SetFileClass(CFile::kFileClass_Base);
}

CFile* CFileTree::Append(std::unique_ptr<CFile> file) {
    file->m_tree = this;
    file->m_order = m_files.empty() ? 0 : m_files.back()->m_order + 1;
    CFile* added = file.get();
    m_files.push_back(std::move(file));
    m_byPath.Join(added);
    m_bySpec.Join(added);
    return added;
}

void CFileTree::Clear() {
    m_byPath.Clear();
    m_bySpec.Clear();
    m_files.clear();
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
    return m_bySpec.Find(spec);
}

CFile* CFileTree::GetFile_Rel(const wxString& relPath) const {
    return m_byPath.Find(relPath);
}

CFile* CFileTree::GetFile_Abs(const wxString& path) const {
    wxString relPath = path;
    MakeRelativeTo(relPath, m_root);
    return GetFile_Rel(relPath);
}

void CFileTree::SetPath_Rel(const SFileSpec& spec, const wxString& relPath) {
    if (CFile* file = GetFile(spec))
        m_byPath.Rekey(file, relPath, m_files);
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
    std::set<SFileSpec> listed;
    for (const CFile* dep : file->GetDeps())
        listed.insert(dep->GetSpec());
    for (const SFileSpec& depSpec : deps) {
        CFile* dep = AddFile(depSpec);
        if (dep->GetFileClass() == CFile::kFileClass_Unknown)
            dep->SetFileClass(CFile::kFileClass_Dep);
        if (listed.insert(depSpec).second || mode != kSetDeps_Unique)
            file->AddDep(dep);
    }
}

void CFileTree::RemoveBaseFile(const SFileSpec& spec) {
    const auto found = std::find_if(m_files.begin(), m_files.end(), [&](const auto& file) {
        return file->GetFileClass() == CFile::kFileClass_Base && file->GetSpec() == spec;
    });
    if (found == m_files.end())
        return;
    CFile* removed = found->get();
    for (const auto& file : m_files)
        std::erase(file->GetDepsNonConst(), removed);
    m_byPath.Leave(removed, m_files);
    m_bySpec.Leave(removed, m_files);
    m_files.erase(found);
}

void CFileTree::Traverse(ETraverse order, std::vector<CFile*>& files) const {
    files.clear();
    Visited visited;
    for (const auto& file : m_files) {
        const bool base = file->GetFileClass() == CFile::kFileClass_Base;
        switch (order) {
        case kTraverse_FullTreeDepthFirst:
            if (base)
                WalkPreOrder(file.get(), files, visited);
            break;
        case kTraverse_BaseFiles:
            if (base)
                files.push_back(file.get());
            break;
        case kTraverse_DepsOnlyLeavesFirst:
            if (base)
                WalkLeavesFirst(file.get(), files, visited);
            break;
        default:
            files.push_back(file.get());
            break;
        }
    }
}

bool WalkUntransferred(CFile* root, const std::function<EVisit(CFile*)>& visit) {
    return Walk(
        root, [&](CFile* reached) { return reached->IsTransferred() ? EVisit::kSkip : visit(reached); },
        [](CFile*) {});
}

std::vector<const CFile*> FindCycle(const CFileTree& tree) {
    struct SStep {
        const CFile* file;
        size_t next; // the dependency to go down into next
    };
    std::vector<SStep> path;
    // The files on the path, and those whose every way down was followed without a cycle.
    std::unordered_set<const CFile*> onPath, done;
    const auto enter = [&](const CFile* file) {
        path.push_back({file, 0});
        onPath.insert(file);
    };
    for (auto it = tree.ConstBegin(); it != tree.ConstEnd(); ++it) {
        if (done.contains(it->get()))
            continue;
        enter(it->get());
        while (!path.empty()) {
            SStep& step = path.back();
            const std::vector<CFile*>& deps = step.file->GetDeps();
            if (step.next == deps.size()) {
                onPath.erase(step.file);
                done.insert(step.file);
                path.pop_back();
                continue;
            }
            const CFile* dep = deps[step.next++];
            if (onPath.contains(dep)) {
                auto from =
                    std::find_if(path.begin(), path.end(), [&](const SStep& on) { return on.file == dep; });
                std::vector<const CFile*> cycle;
                for (; from != path.end(); ++from)
                    cycle.push_back(from->file);
                return cycle;
            }
            if (!done.contains(dep))
                enter(dep);
        }
    }
    return {};
}

bool MakeRelativeTo(wxString& path, const wxString& folder) {
    wxFileName name(path);
    if (!name.MakeRelativeTo(folder))
        return false;
    path = name.GetFullPath();
    return true;
}

} // namespace Quarn::FileManager::Feature
