#pragma once

// How the feature classes make their objects for the protocol manager's feature handler:
// one maker per feature slot (slot = base-2 logarithm of the feature bit). A slot without a
// maker makes nothing, so its feature stays without an object.

#include "lib/filemanager/feature/Feature.h"
#include "lib/foundation/filesystem/FileExtension.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace Quarn::FileManager::Feature {

// What the backup feature is made with.
struct SBackupConfig {
    // How a partition is backed up and restored: file by file, matched by name (an update
    // keeps unchanged files, a restore deletes, swaps and moves only what differs), or as a
    // whole.
    enum EMode : uint32_t { kModeByFile = 0, kModeWholePartition = 1 };

    // A partition the backup takes.
    struct SRegPartition {
        uint32_t partition = 0;
        EMode mode = kModeWholePartition;
        bool operator==(const SRegPartition&) const = default;
    };

    wxString folder;
    FileSystem::CFileExtension ext;
    wxString desc;
    wxString defaultFileName;
    std::vector<SRegPartition> partitions;
};

struct SFeatureArgs {
    ICommandEx& command;
    IFeature& owner;
    // Filled for the backup slot only.
    const SBackupConfig* backup = nullptr;
    // Whether the connected model stores samples (the bundle feature needs it).
    bool samplesSupported = false;
};

using FMakeFeature = std::function<std::unique_ptr<CFeatureBase>(const SFeatureArgs&)>;
constexpr uint32_t kFeatureSlotCnt = 7;

// The program-wide table, filled by the feature classes; main thread only.
std::array<FMakeFeature, kFeatureSlotCnt>& FeatureMakers();

} // namespace Quarn::FileManager::Feature
