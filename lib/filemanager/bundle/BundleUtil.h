#pragma once

// The ties of a bundle's files to the instrument's partitions: the partition a
// bundle-relative path belongs to (its first folder is named like the partition), the
// room a file takes in a partition, and the room a whole bundle needs on the instrument
// or brings from it, per partition: bytes rounded to whole blocks, or files for a
// partition counted in locations.

#include "lib/filemanager/LocalFile.h"
#include "lib/filemanager/base/Command.h"
#include "lib/filemanager/base/Partition.h"
#include "lib/filemanager/bundle/FileTree.h"

#include <wx/string.h>

#include <cstdint>
#include <map>

namespace Quarn::FileManager::Feature {

// Per partition name, an amount in bytes or files; amounts wrap in 32 bits.
using PartitionAmounts = std::map<wxString, unsigned>;

void MapIncrement(PartitionAmounts& amounts, const wxString& partition, unsigned amount);

// What a download of a file will take on the instrument, in bytes; -1 when unknown. The
// restore object answers it.
class IRequiredSize {
public:
    virtual int64_t GetRequiredSizeFromLocalFile(const wxString& path) = 0;
    virtual int64_t GetRequiredSizeFromLibrary(const wxString& name) = 0;

protected:
    ~IRequiredSize() = default;
};

class CBundleUtil {
public:
    // The first partition of that exact name; an empty partition when none has it.
    static const CPartition& GetPartition(const ICommandEx& command, const wxString& name);
    // The first folder of the path; empty for a path without a folder.
    static wxString GetPartitionName(const wxString& relPath);
    // The index of the partition named by the path's first folder.
    static bool ParseDirName(const ICommandEx& command, const wxString& relPath, unsigned* partition);
    // The room in bytes a file of that size takes in the partition.
    static unsigned GetSizeOnInstrument(const CPartition& partition, unsigned size);
    // Whether the partition's capacity is counted in files instead of blocks.
    static bool CountsLocations(const CPartition& partition);
    static bool GetLocalFileSize(const CLocalFilePtr& file, const CPartition& partition, unsigned* size,
                                 wxString* error);
    // Whether the partition holds the file, and whether the instrument's copy differs;
    // false, changed untouched, when the comparison fails.
    static bool IsDownloaded(const CPartition& partition, const CLocalFilePtr& file, bool* changed);
    // Adds what every node's instrument file takes.
    static void GetUploadSize(const CFileTree& tree, const ICommandEx& command, PartitionAmounts& amounts);
    // Adds what every node's file will need on the instrument; false at the first file whose
    // need is unknown.
    static bool GetDownloadSize(IRequiredSize* restore, const CFileTree& tree, const ICommandEx& command,
                                PartitionAmounts& amounts, wxString* error);
};

} // namespace Quarn::FileManager::Feature
