#pragma once

// The files of one bundle: the base files (the programs chosen) and the files they use,
// each node with its path relative to the bundle's root, its address on the instrument,
// its class and the nodes it depends on; and the orders in which a bundle is uploaded,
// downloaded, described and reported. Built from the chosen base files and the
// dependencies the instrument reports, or from a read description file.

#include "lib/filemanager/bundle/BundleMeta.h"
#include "lib/foundation/filesystem/Folder.h"
#include "lib/protocol/filetransfer/FileSpec.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace Quarn::FileManager::Feature {

using Dufa::Protocol::FileTransfer::SFileSpec;

struct SFileSpecHash {
    size_t operator()(const SFileSpec& spec) const noexcept;
};

class CFileTree;

class CFile {
public:
    enum EFileClass : int {
        kFileClass_Base = 0,        // a root of the tree
        kFileClass_Dep = 1,         // a dependency without dependencies of its own
        kFileClass_DepWithDeps = 2, // a dependency with dependencies of its own
        kFileClass_Unknown = 3,
    };

    explicit CFile(const wxString& relPath) : m_relPath(relPath) {}
    explicit CFile(const SFileSpec& spec) : m_spec(spec) {}
    // The copy has no dependencies and belongs to no tree.
    CFile(const CFile& other)
        : m_relPath(other.m_relPath), m_spec(other.m_spec), m_transferred(other.m_transferred),
          m_class(other.m_class) {}
    CFile& operator=(const CFile&) = delete;

    // Not transferred, unknown class, no dependencies; path and address stay.
    void Init();

    const wxString& GetRelPath() const { return m_relPath; }
    const SFileSpec& GetSpec() const { return m_spec; }
    // Goes through the tree that holds the node, which finds its nodes by address.
    void SetSpec(const SFileSpec& spec);
    bool IsTransferred() const { return m_transferred; }
    void SetTransferred(bool transferred) { m_transferred = transferred; }
    EFileClass GetFileClass() const { return m_class; }
    void SetFileClass(EFileClass fileClass) { m_class = fileClass; }
    bool IsDependency() const { return m_class == kFileClass_Dep || m_class == kFileClass_DepWithDeps; }
    // Whether the node's dependencies are followed.
    bool HasDependency() const { return m_class == kFileClass_Base || m_class == kFileClass_DepWithDeps; }
    const std::vector<CFile*>& GetDeps() const { return m_deps; }
    std::vector<CFile*>& GetDepsNonConst() { return m_deps; }
    void AddDep(CFile* file) { m_deps.push_back(file); }

private:
    // The tree finds its nodes by path and by address, so only the tree changes either.
    friend class CFileTree;

    wxString m_relPath;
    SFileSpec m_spec;
    bool m_transferred = false;
    EFileClass m_class = kFileClass_Unknown;
    uint32_t m_order = 0;        // rises with the node's place in the tree
    std::vector<CFile*> m_deps;  // owned by the tree
    CFileTree* m_tree = nullptr; // the tree that holds the node
};

class CFileTree {
public:
    enum ETraverse : int {
        kTraverse_FullTreeDepthFirst = 0,
        kTraverse_BaseFiles = 1,
        kTraverse_DepsOnlyLeavesFirst = 2,
        kTraverse_All = 3,
    };
    enum ESetDeps : int { kSetDeps_Unique = 0, kSetDeps_All = 1 };

    using Files = std::vector<std::unique_ptr<CFile>>;

    CFileTree() = default;
    // From the entries of a read description file, which it uses up.
    CFileTree(std::vector<SDep> entries, const FileSystem::CFolder& root);
    // From the chosen base files; a repeated address gives one node.
    CFileTree(const std::vector<SFileSpec>& baseFiles, const FileSystem::CFolder& root);
    // Its nodes point back at it, so it is neither copied nor moved.
    CFileTree(const CFileTree&) = delete;
    CFileTree& operator=(const CFileTree&) = delete;

    // The first node of that path or address, else a new one appended.
    CFile* AddFile(const wxString& relPath);
    CFile* AddFile(const SFileSpec& spec);
    CFile* GetFile(const SFileSpec& spec) const;
    CFile* GetFile_Rel(const wxString& relPath) const;
    CFile* GetFile_Abs(const wxString& path) const;
    wxString GetRootDir() const { return m_root; }
    void SetPath_Rel(const SFileSpec& spec, const wxString& relPath);
    void SetPath_Abs(const SFileSpec& spec, const wxString& path);
    // Marks the first node of each address as transferred.
    void SetTransferred(const std::vector<SFileSpec>& specs);
    // Records the dependencies of the node at the address, which must be in the tree; a
    // dependency new to the tree becomes a dependency without dependencies, one known keeps
    // its class.
    void SetDeps(const SFileSpec& spec, const std::vector<SFileSpec>& deps, ESetDeps mode);
    // Removes the first base node of that address; its dependencies stay.
    void RemoveBaseFile(const SFileSpec& spec);
    // Replaces the contents of files by the nodes in that order, each node once.
    void Traverse(ETraverse order, std::vector<CFile*>& files) const;

    Files::const_iterator ConstBegin() const { return m_files.cbegin(); }
    Files::const_iterator ConstEnd() const { return m_files.cend(); }
    void Clear();

private:
    friend class CFile;

    // The first node of each key (the node's member Key) in the tree's order, and how many
    // nodes have that key. A node joins once it is in the tree and leaves while it still is;
    // its key changes only through Rekey.
    template <auto Key, class Hash> class CFirstNodes {
    public:
        using KeyType = std::remove_cvref_t<decltype(std::declval<CFile&>().*Key)>;

        CFile* Find(const KeyType& key) const;
        void Join(CFile* file);
        void Leave(const CFile* file, const Files& files);
        void Rekey(CFile* file, const KeyType& key, const Files& files);
        void Clear() { m_entries.clear(); }

    private:
        struct SEntry {
            mutable CFile* first;
            mutable size_t count;
        };
        // Not throwing, so that the set keeps no hash beside each entry.
        struct SHash {
            using is_transparent = void;
            size_t operator()(const KeyType& key) const noexcept { return Hash()(key); }
            size_t operator()(const SEntry& entry) const noexcept { return (*this)(entry.first->*Key); }
        };
        struct SEqual {
            using is_transparent = void;
            static const KeyType& Of(const KeyType& key) { return key; }
            static const KeyType& Of(const SEntry& entry) { return entry.first->*Key; }
            bool operator()(const auto& a, const auto& b) const { return Of(a) == Of(b); }
        };
        std::unordered_set<SEntry, SHash, SEqual> m_entries;
    };

    CFile* Append(std::unique_ptr<CFile> file);

    Files m_files; // in the order they were added
    wxString m_root;
    CFirstNodes<&CFile::m_relPath, std::hash<wxString>> m_byPath;
    CFirstNodes<&CFile::m_spec, SFileSpecHash> m_bySpec;
};

// What a visit of a walk answers.
enum class EVisit : int {
    kFollow, // go on into the node's dependencies, when they are followed
    kSkip,   // go on without them
    kEnd,    // end the walk
};

// A depth-first walk from the node over the dependencies of the nodes whose dependencies
// are followed, each in list order, that visits every node not transferred when it is
// reached, before the nodes it uses. The visit marks the nodes it follows as transferred,
// which ends the walk round a file that uses itself. The walk keeps its path on a stack of
// its own, so a chain of any length fits. False when a visit ended it.
bool WalkUntransferred(CFile* root, const std::function<EVisit(CFile*)>& visit);

// The files of a cycle (each using the next, the last the first), following the
// dependencies of every node whatever its class; empty when the files use one another
// without one. The search keeps its path on a stack of its own and goes down each file once.
std::vector<const CFile*> FindCycle(const CFileTree& tree);

// The path made relative to the folder by the toolkit (".." steps for the folder's own
// steps the two do not share); false, path untouched, when the toolkit refuses.
bool MakeRelativeTo(wxString& path, const wxString& folder);

} // namespace Quarn::FileManager::Feature
