#include "lib/product/Organs.h"

#include "lib/product/PartitionKinds.h"

#include <initializer_list>

namespace Quarn::Product {

using FileSystem::CFileExtension;
using FileSystem::CFileType;

namespace {

// The file types and flags in which the organs differ.
struct SOrganLayout {
    bool nativeAcceptsAnyFile;
    bool pipeBackedUp;
    const char* programType;
    const char* liveType;
    const char* settingsName;
    const char* settingsType;
    std::initializer_list<int32_t> categories;
};

// Adds the partitions every organ has and answers its program partition.
SPartition& AddOrganPartitions(CProductBase& model, const SOrganLayout& layout) {
    auto native = std::make_unique<SPartition>(kPartitionNative, "Pipe (Native)", "file");
    native->acceptsAnyFile = layout.nativeAcceptsAnyFile;
    native->isBackedUp = false;
    native->isHidden = true;
    native->hasSecondPane = false;
    native->hasDedicatedBanks = false;
    native->showColDate = true;
    native->showColCategory = false;
    native->showColVersion = true;
    model.Add(std::move(native));

    auto pipe = std::make_unique<SPartitionROMFlash>(
        kPartitionPipe, "Pipe", "file", CFileSpec(FileSystem::FileExtension_kVPIP, CFileType::s_kVPIP));
    if (layout.pipeBackedUp)
        pipe->isBackedUp = true;
    pipe->showColCategory = false;
    model.Add(std::move(pipe));

    auto program = std::make_unique<SPartitionProgram>(CFileSpec(CFileType(layout.programType)));
    program->categoryLocked = true;
    for (const int32_t category : layout.categories)
        program->Category_Add(category, SPartition::S_Category_GetName(category));
    SPartition& programRef = *program;
    model.Add(std::move(program));

    auto live = std::make_unique<SPartitionLive>(CFileSpec(CFileType(layout.liveType)));
    live->isBackedUp = false;
    model.Add(std::move(live));
    model.Add(
        std::make_unique<SPartitionSettings>(layout.settingsName, CFileSpec(CFileType(layout.settingsType))));
    return programRef;
}

} // namespace

CB2::CB2(const SCaps& caps) : CProductBase("Vesk B2", caps) {
    versionMin = 100;
    versionRecommended = 132;
    versionMax = kVersionOpen;
    backupExt = CFileExtension("vbb");
    backupDesc = "Vesk B2 Backup";
    AddOrganPartitions(*this, {true, true, "vbpg", "vbli", "System", "vbsy", {18, 20, 19, 26, 17}});
}

CB2D::CB2D(const SCaps& caps) : CProductBase("Vesk B2D", caps) {
    versionMin = 100;
    versionRecommended = 112;
    versionMax = kVersionOpen;
    backupExt = CFileExtension("vb2b");
    backupDesc = "Vesk B2D Backup";
    AddOrganPartitions(*this, {false, false, "vb2p", "vb2l", "System", "vb2s", {18, 20, 19, 26, 17}});
}

CQorin3::CQorin3(const SCaps& caps) : CProductBase("Vesk Qorin 3", caps) {
    versionMin = 100;
    versionRecommended = 112;
    versionMax = kVersionOpen;
    backupExt = CFileExtension("vq3b");
    backupDesc = "Vesk Qorin 3 Backup";
    SPartition& program = AddOrganPartitions(
        *this, {false, false, "vq3p", "vq3l", "Settings", "vq3t", {18, 20, 19, 26, 53, 17}});
    program.AddAsym(CBundleInfo("Program Bundle", CFileExtension("vq3pbundle")));
    Add(std::make_unique<SPartitionNative>("E2P FFS"));
}

} // namespace Quarn::Product
