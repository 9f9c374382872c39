// Feeds a bundle's description file to its reader and the file tree built from it: any
// bytes load or fail, every path read stays inside the bundle, and the tree's walks and the
// download planner's walk end. The tree is built and walked on a small stack, so that a
// walk that recursed once per file would overflow on a chain of a few thousand files.
#include "lib/filemanager/bundle/FileTree.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/HostileXml.h"
#include "tests/support/SmallStack.h"

#include <cstring>
#include <string>

namespace {

constexpr size_t kWalkStackBytes = 64 << 10;

// A description whose files form one chain, each using the next.
std::string Chain(int files) {
    std::string text = "<bundle version=\"1\" product=\"46\" source=\"0\">";
    for (int i = 0; i + 1 < files; ++i)
        text += "<file name=\"f" + std::to_string(i) + "\" depCnt=\"1\" dep0=\"f" + std::to_string(i + 1) +
                "\"/>";
    return text + "</bundle>";
}

} // namespace

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    for (const char* seed :
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<bundle version=\"1\" product=\"46\" "
          "product_version=\"145\" "
          "source=\"-1\">\n  <file name=\"Program/Bank A/P.vk3f\" depCnt=\"2\" dep0=\"Samp Lib/Bank "
          "A/S1.vsmp\" "
          "dep1=\"Samp Lib/Bank A/S2.vsmp\"/>\n  <file name=\"Samp Lib/Bank A/S1.vsmp\" depCnt=\"1\" "
          "dep0=\"Samp Lib/Bank A/X.vsmp\"/>\n</bundle>\n",
          "<bundle version=\"1\" product=\"1\" source=\"0\"><file name=\"P\" depCnt=\"2\" dep0=\"P\" "
          "dep1=\"S\"/>"
          "<file name=\"S\" depCnt=\"1\" dep0=\"P\"/></bundle>",
          "<bundle version=\"1\" product=\"1\" source=\"0\"><file name=\"a/../b\" depCnt=\"-1\"/></bundle>",
          "<bundle", ""})
        add(reinterpret_cast<const uint8_t*>(seed), std::strlen(seed));
    const std::string nested =
        HostileXml::Nested("<bundle version=\"1\" product=\"46\" source=\"0\">", "</bundle>");
    add(reinterpret_cast<const uint8_t*>(nested.data()), nested.size());
    const std::string chain = Chain(2500);
    add(reinterpret_cast<const uint8_t*>(chain.data()), chain.size());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Quarn::FileManager::Feature;
    FuzzFile::Write(data, size);
    CMetaIn meta(wxString::FromUTF8(FuzzFile::Path()));
    if (!meta.Load())
        return 0;
    for (const SDep& entry : meta.GetDeps()) {
        if (!IsInsideBundle(entry.path))
            __builtin_trap();
        for (const wxString& dep : entry.deps)
            if (!IsInsideBundle(dep))
                __builtin_trap();
    }
    TestSupport::RunOnSmallStack(kWalkStackBytes, [&] {
        const CFileTree tree(meta.TakeDeps(), Quarn::FileSystem::CFolder("/bundle"));
        std::vector<CFile*> files;
        for (const auto order : {CFileTree::kTraverse_FullTreeDepthFirst, CFileTree::kTraverse_BaseFiles,
                                 CFileTree::kTraverse_DepsOnlyLeavesFirst, CFileTree::kTraverse_All})
            tree.Traverse(order, files);
        for (CFile* base : files)
            if (base->GetFileClass() == CFile::kFileClass_Base)
                WalkUntransferred(base, [](CFile* file) {
                    file->SetTransferred(true);
                    return EVisit::kFollow;
                });
    });
    return 0;
}
