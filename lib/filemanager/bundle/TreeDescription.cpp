#include "lib/filemanager/bundle/TreeDescription.h"

namespace Quarn::FileManager::Feature {

void DescribeTree(const CFileTree& tree, CMetaOut& meta) {
    // The walk keeps its path on a stack of its own and reaches each file once, so a long
    // chain, files shared by many and a file that comes round to itself all end.
    std::vector<CFile*> files;
    tree.Traverse(CFileTree::kTraverse_FullTreeDepthFirst, files);
    for (const CFile* file : files) {
        if (!file->HasDependency())
            continue;
        wxArrayString deps;
        for (const CFile* dep : file->GetDeps())
            deps.Add(dep->GetRelPath());
        meta.AddDep(file->GetRelPath(), deps);
    }
}

} // namespace Quarn::FileManager::Feature
