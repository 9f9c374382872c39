#include "lib/filemanager/UtilCompare.h"

#include "lib/filemanager/LocalFileCollection.h"
#include "lib/filemanager/UtilNames.h"
#include "lib/filemanager/base/Partition.h"
#include "lib/filemanager/base/PartitionFlags.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/product/Product.h"

#include <wx/defs.h>

#include <cstdlib>
#include <limits>

namespace Quarn::FileManager::Util {

namespace {

uint32_t s_replaceDialogCnt = 0;

constexpr long long kDayAndASecond = 86401;
constexpr long long kHour = 3600;

// Whole seconds since 1970 as the toolkit's date class gives them; -1 for dates before
// 1970 or beyond what a signed 32-bit number holds.
long long Seconds(const wxDateTime& date) {
    if (!date.IsValid())
        return -1;
    const long long seconds = date.GetValue().GetValue() / 1000;
    return seconds < 0 || seconds > std::numeric_limits<int32_t>::max() ? -1 : seconds;
}

long long LocalSeconds(const CLocalFilePtr& file) {
    return Seconds(FileSystem::Fix_GetModificationTime(file->GetFullPath()));
}

const Product::SPartition* DescriptionByName(const wxString& name) {
    return Product::Get()->GetPartitionByName(name);
}

class CAcceptAll : public ICmpFilesEx {
public:
    bool IsCmpFile(const SFileSpec&) const override { return true; }
};

} // namespace

uint32_t GetReplaceDialogCnt() {
    return s_replaceDialogCnt;
}

bool S_GetLocalCRC(const CLocalFilePtr& file, uint32_t& crc, SCmpFileResult& result) {
    FileStream::EResult read = FileStream::EResult_Success;
    const FileStream::CMetaData& meta = file->GetMetaData(&read);
    if (read != FileStream::EResult_Success) {
        result.text = file->GetErrorStringLong();
        return false;
    }
    crc = meta.GetCRC();
    return true;
}

bool IsDateEqual(const CFile& instrumentFile, const CLocalFilePtr& file, EDate* date) {
    const long long instrument = Seconds(instrumentFile.GetMetaData().GetDate());
    const long long local = LocalSeconds(file);
    const EDate result = instrument == local  ? kDateEqual
                         : instrument < local ? kDateLocalNewer
                                              : kDateLocalOlder;
    if (date)
        *date = result;
    return result == kDateEqual;
}

bool IsDateEqual_TZ_DST_Hack(const CFile& instrumentFile, const CLocalFilePtr& file) {
    const long long difference =
        std::llabs(Seconds(instrumentFile.GetMetaData().GetDate()) - LocalSeconds(file));
    return difference < kDayAndASecond && difference % kHour == 0;
}

bool IsDateComparable(uint32_t partition) {
    return Product::Get()->GetPartition(partition)->isDateComparable;
}

int CmpFile(const CPartition& partition, const CLocalFilePtr& file, SCmpFileResult& result, wxString* name) {
    if (!file->DoesExist()) {
        result.text = "Local file does not exist";
        return 1;
    }
    const CPartProps& props = partition.GetProps();
    const bool checksums = props.crcValid;
    const bool namesNotUnique = IsNamesNotUnique(props);
    const wxString localName = file->GetName();
    uint32_t localCrc = 0;
    bool compareCrc = false;
    if (checksums && IsChecksumIdentity(props) && !IsDatesReported(props)) {
        if (!S_GetLocalCRC(file, localCrc, result))
            return 2;
        if (namesNotUnique) {
            for (const CFile& candidate : partition)
                if (candidate.GetMetaData().GetName() == localName &&
                    candidate.GetMetaData().GetCRC() == localCrc) {
                    result.flags |= SCmpFileResult::kExists;
                    result.address = candidate.GetSpec();
                    break;
                }
            if (name)
                *name = localName;
            return 0;
        }
        compareCrc = true;
    } else if (namesNotUnique) {
        return 0;
    }

    CFile* found = nullptr;
    int lookup = partition.GetFile(localName, &found, CPartition::kCaseExact);
    if (name)
        *name = localName;
    if (lookup == 1 && IsNameCharsRestricted(props)) {
        const wxString cleaned = FileNameStripIllegalCharacters(localName);
        lookup = partition.GetFile(cleaned, &found, CPartition::kCaseExact);
        if (lookup == 0 && name)
            *name = cleaned;
    }
    if (lookup == 1) {
        result.flags &= ~SCmpFileResult::kExists;
        return 0;
    }
    if (lookup != 0 || !found) {
        result.text = "CPartition::GetFile failed";
        return 2;
    }

    result.flags |= SCmpFileResult::kExists;
    result.address = found->GetSpec();
    const uint32_t instrumentCrc = found->GetMetaData().GetCRC();
    EDate date = kDateNotCompared;
    if (IsDatesReported(props) && IsDateComparable(result.address.partition) &&
        !IsDateEqual(*found, file, &date)) {
        const uint32_t dateBit =
            date == kDateLocalNewer ? SCmpFileResult::kLocalNewer : SCmpFileResult::kLocalOlder;
        result.flags |= dateBit;
        if (checksums) {
            if (!S_GetLocalCRC(file, localCrc, result))
                return 2;
            if (localCrc == instrumentCrc)
                result.flags &= ~dateBit;
            else
                result.flags |= SCmpFileResult::kContentDiffers;
        }
    }
    if (compareCrc && localCrc != instrumentCrc)
        result.flags |= SCmpFileResult::kContentDiffers;
    return 0;
}

ICommand::EResult GetDownloadAction_ReplaceDlg_(const wxString& message, const wxString& title,
                                                uint32_t& action, const FMessageBox& ask) {
    ++s_replaceDialogCnt;
    const std::optional<int> answer = ask(message, title, wxYES_NO | wxCANCEL | wxICON_QUESTION);
    if (!answer)
        return ICommand::kNotConnected;
    switch (*answer) {
    case wxYES:
        action |= SDownloadActionResult::kDownload | SDownloadActionResult::kReplace;
        return ICommand::kSuccess;
    case wxNO:
        return ICommand::kUpToDate;
    default:
        return ICommand::kCancelled;
    }
}

ICommand::EResult GetDownloadAction(const CPartition& partition, const CLocalFilePtr& file,
                                    const wxString& title, ICommand::EReplace replace,
                                    SDownloadActionResult& result, const FMessageBox& ask) {
    constexpr uint32_t kReplacing = SDownloadActionResult::kDownload | SDownloadActionResult::kReplace;
    const int compared = CmpFile(partition, file, result.comparison, &result.name);
    if (compared == 1) {
        // The download itself then fails on opening the file, with its own message.
        result.action |= kReplacing;
        return ICommand::kSuccess;
    }
    if (compared == 2)
        return ICommand::kLocalFileError;
    const uint32_t flags = result.comparison.flags;
    if (!(flags & SCmpFileResult::kExists)) {
        result.action |= SDownloadActionResult::kDownload;
        return ICommand::kSuccess;
    }
    if (!(flags & SCmpFileResult::kDiffers))
        return ICommand::kSuccess;
    if (replace != ICommand::kReplaceAsk) {
        result.action |= kReplacing;
        return ICommand::kSuccess;
    }
    const wxString entity =
        Product::Get()->GetPartition(result.comparison.address.partition)->GetEntityName();
    wxString message = "The " + entity + " " + result.name;
    if (flags & SCmpFileResult::kContentDiffers)
        message << " does already exist in the instrument, but its content differs.";
    else
        message << " does already exist in instrument. The file you are downloading is "
                << ((flags & SCmpFileResult::kLocalOlder) ? "older" : "newer")
                << " than the one in the instrument.";
    message << "\n\nDo you want to replace this file?";
    return GetDownloadAction_ReplaceDlg_(message, title, result.action, ask);
}

ICommand::EResult CmpFilesEx(const ICmpFilesEx& policy, const CPartition& partition,
                             const CLocalFileCollection& files, CLocalFileCollection& download,
                             CLocalFileCollection& changed, ICommand::EReplace replace, SCmpRes& result,
                             const FMessageBox& ask) {
    result = SCmpRes();
    s_replaceDialogCnt = 0;
    wxString skippedName;
    for (uint32_t i = 0; i < files.GetCnt(); ++i) {
        const CLocalFilePtr& file = files.Get(i);
        SDownloadActionResult decision;
        const ICommand::EResult decided =
            GetDownloadAction(partition, file, "Download", replace, decision, ask);
        if (decided != ICommand::kSuccess && decided != ICommand::kUpToDate) {
            result.message = decision.comparison.text;
            return decided;
        }
        if (!policy.IsCmpFile(decision.comparison.address)) {
            download.Add(file);
            continue;
        }
        if (decision.action & SDownloadActionResult::kDownload)
            download.Add(file);
        else
            skippedName = decision.name;
        if (decision.comparison.flags & SCmpFileResult::kDiffers)
            changed.Add(file);
    }
    result.dialogShown = s_replaceDialogCnt > 0;
    const int skipped = static_cast<int>(files.GetCnt()) - static_cast<int>(download.GetCnt());
    if (skipped > 0) {
        const Product::SPartition* description = DescriptionByName(partition.GetName());
        const wxString entity = description ? description->GetEntityName() : wxString();
        result.message =
            skipped == 1
                ? wxString::Format("The %s \"%s\" already exists in instrument and will not be downloaded.",
                                   entity, skippedName)
                : wxString::Format("%d %s%s already exist%s in instrument and will not be downloaded.",
                                   skipped, entity, "s", "");
    }
    return download.GetCnt() == 0 ? ICommand::kUpToDate : ICommand::kSuccess;
}

ICommand::EResult CmpFiles(const CPartition& partition, const CLocalFileCollection& files,
                           CLocalFileCollection& download, CLocalFileCollection& changed,
                           ICommand::EReplace replace, SCmpRes& result, const FMessageBox& ask) {
    return CmpFilesEx(CAcceptAll(), partition, files, download, changed, replace, result, ask);
}

} // namespace Quarn::FileManager::Util
