#include "lib/filemanager/bundle/BundleUtil.h"

#include "lib/filemanager/UtilCompare.h"
#include "lib/soundlibrary/SoundLibrary.h"

#include <wx/filename.h>

#include <cmath>

namespace Quarn::FileManager::Feature {

namespace {

// Stands for a partition the instrument does not have.
const CPartition& EmptyPartition() {
    static const CPartition s_dummy;
    return s_dummy;
}

// The amount of a file that the instrument already holds or not, in a partition counted
// in locations or for a file it holds.
unsigned CountOrNothing(bool present) {
    return present ? 0 : 1;
}

} // namespace

void MapIncrement(PartitionAmounts& amounts, const wxString& partition, unsigned amount) {
    amounts[partition] += amount;
}

const CPartition& CBundleUtil::GetPartition(const ICommandEx& command, const wxString& name) {
    for (uint32_t i = 0; i < command.GetPartitionCnt(); ++i) {
        const CPartition* partition = command.GetPartitionConst(i);
        if (partition && partition->GetName() == name)
            return *partition;
    }
    return EmptyPartition();
}

wxString CBundleUtil::GetPartitionName(const wxString& relPath) {
    const wxArrayString dirs = wxFileName(relPath).GetDirs();
    return dirs.empty() ? wxString() : dirs[0];
}

bool CBundleUtil::ParseDirName(const ICommandEx& command, const wxString& relPath, unsigned* partition) {
    const wxString name = GetPartitionName(relPath);
    for (uint32_t i = 0; i < command.GetPartitionCnt(); ++i) {
        const CPartition* candidate = command.GetPartitionConst(i);
        if (candidate && candidate->GetName() == name) {
            *partition = i;
            return true;
        }
    }
    return false;
}

unsigned CBundleUtil::GetSizeOnInstrument(const CPartition& partition, unsigned size) {
    const CPartProps& props = partition.GetProps();
    if (props.blockSize == 0)
        return 0;
    const unsigned bytes = size + props.fileOverhead;
    const auto blocks = static_cast<unsigned>(std::ceil(double(bytes) / props.blockSize));
    return props.blockSize * blocks;
}

bool CBundleUtil::CountsLocations(const CPartition& partition) {
    return IsSlotCountMode(partition.GetProps());
}

bool CBundleUtil::GetLocalFileSize(const CLocalFilePtr& file, const CPartition& partition, unsigned* size,
                                   wxString* error) {
    FileStream::EResult result = FileStream::EResult_Error;
    const FileStream::CMetaData& meta = file->GetMetaData(&result);
    if (result != FileStream::EResult_Success) {
        *error = file->GetErrorStringLong();
        return false;
    }
    *size = GetSizeOnInstrument(partition, meta.GetSize());
    return true;
}

bool CBundleUtil::IsDownloaded(const CPartition& partition, const CLocalFilePtr& file, bool* changed) {
    Util::SCmpFileResult comparison;
    if (Util::CmpFile(partition, file, comparison) != 0)
        return false;
    if (changed)
        *changed = (comparison.flags & Util::SCmpFileResult::kDiffers) != 0;
    return (comparison.flags & Util::SCmpFileResult::kExists) != 0;
}

void CBundleUtil::GetUploadSize(const CFileTree& tree, const ICommandEx& command, PartitionAmounts& amounts) {
    for (auto node = tree.ConstBegin(); node != tree.ConstEnd(); ++node) {
        const SFileSpec& spec = (*node)->GetSpec();
        const CPartition* partition = command.GetPartitionConst(spec.partition);
        if (!partition)
            partition = &EmptyPartition();
        unsigned amount = 1;
        if (!CountsLocations(*partition)) {
            Protocol::FileTransfer::CFile* cached = nullptr;
            amount = partition->GetFile(spec, &cached) == 0
                         ? GetSizeOnInstrument(*partition, cached->GetMetaData().GetSize())
                         : 0;
        }
        MapIncrement(amounts, partition->GetName(), amount);
    }
}

bool CBundleUtil::GetDownloadSize(IRequiredSize* restore, const CFileTree& tree, const ICommandEx& command,
                                  PartitionAmounts& amounts, wxString* error) {
    for (auto node = tree.ConstBegin(); node != tree.ConstEnd(); ++node) {
        const wxString relPath = (*node)->GetRelPath();
        const wxString name = GetPartitionName(relPath);
        const CPartition& partition = GetPartition(command, name);
        const CLocalFilePtr file =
            CLocalFile::S_GetPtr(tree.GetRootDir() + wxFileName::GetPathSeparator() + relPath);
        const bool locations = CountsLocations(partition);
        int64_t amount = 0;
        if (file->DoesExist()) {
            const bool downloaded = IsDownloaded(partition, file, nullptr);
            if (locations || downloaded) {
                amount = CountOrNothing(downloaded);
            } else {
                amount = restore->GetRequiredSizeFromLocalFile(file->GetFullPath());
                if (amount == -1) {
                    *error = file->GetErrorStringLong();
                    return false;
                }
            }
        } else {
            // The bundle names the file without holding it: the sound library may have it.
            const SoundLibrary::CSoundLibrary& library = SoundLibrary::CSoundLibrary::S_Get();
            const wxString location = library.GetFileUrlFromName(file->GetName());
            if (location.empty())
                return false;
            const bool onInstrument = library.FileExistsOnKeyboard(location);
            if (locations || onInstrument) {
                amount = CountOrNothing(onInstrument);
            } else {
                amount = restore->GetRequiredSizeFromLibrary(file->GetFullName());
                if (amount == -1) {
                    *error = wxString::Format("Unable to get file size of %s", file->GetFullName());
                    return false;
                }
            }
        }
        MapIncrement(amounts, name, static_cast<unsigned>(amount));
    }
    return true;
}

} // namespace Quarn::FileManager::Feature
