#pragma once

// The bundle's description written from its file tree: one "file" entry for each base file
// and each dependency with dependencies of its own, with the paths of the files it uses.

#include "lib/filemanager/bundle/BundleMeta.h"
#include "lib/filemanager/bundle/FileTree.h"

namespace Quarn::FileManager::Feature {

// Every file the base files reach is described once, each before the files it uses.
void DescribeTree(const CFileTree& tree, CMetaOut& meta);

} // namespace Quarn::FileManager::Feature
