/*
 * Puts a set of local files through a type check and then a bank check, and later splits it by
 * comparison with what the partition holds. Offering files empties both result lists, and they
 * stay empty until the filter runs. The owner may go while a box is open; that is remembered for
 * the life of the object and ends the bank check before the partition is read again.
 */
#include "lib/filemanager/bank/FileList.h"

#include "app/core/DialogService.h"
#include "lib/filemanager/Util.h"
#include "lib/filemanager/UtilCompare.h"
#include "lib/filemanager/UtilDownload.h"
#include "lib/filemanager/base/Partition.h"
#include "lib/filemanager/base/PartitionFlags.h"
#include "lib/product/Product.h"

#include <wx/msgdlg.h>

namespace Quarn::FileManager::Feature {

namespace {

// Cast to int32_t this is -1, so a set whose files name no bank leaves commonBank at its "none"
// value.
constexpr uint32_t kNoBank = 0xFFFFFFFF;

// The name of the folder that directly holds the file; the whole path without a separator.
wxString HoldingFolderName(const CLocalFilePtr& file) {
    // "a/B/x.f" is cut to "a/B" and then to "B"; "B/x.f" is cut to "B", which has no parent to
    // strip.
    const wxString path = file->GetFullPath();
    const int last = path.Find('/', true);
    if (last == wxNOT_FOUND)
        return path;
    const wxString folder = path.Left(last);
    const int parent = folder.Find('/', true);
    return parent == wxNOT_FOUND ? folder : folder.Mid(parent + 1);
}

// Instrument files in the bank about to be replaced do not count as matches.
class CCmpFile : public Util::ICmpFilesEx {
public:
    explicit CCmpFile(uint32_t bank) : m_bank(bank) {}
    bool IsCmpFile(const SFileSpec& address) const override { return address.bank != m_bank; }

private:
    uint32_t m_bank;
};

// Passed as the question callback of the comparisons, so a filter pass answers yes by itself
// instead of opening a box.
int AskNothing(const wxString&, const wxString&, long) {
    return wxYES;
}

} // namespace

void CFileList::ShowBox(const wxString& message, const wxString& caption, long icon) const {
    // Once the flag is set the short circuit skips the call, so no further box is opened through
    // the dialogs of an owner that went.
    m_gone = m_gone || !m_dialogs.MessageBox(message, caption, wxOK | icon);
}

void CFileList::Clear() {
    m_offered.Clear();
    m_filtered.Clear();
    m_diffs.Clear();
}

int CFileList::SetFileList(const CLocalFileCollection& files, SCheck& check) {
    m_offered = files;
    m_filtered.Clear();
    m_diffs.Clear();
    return Check(check);
}

int CFileList::Check(SCheck& check) {
    // A refusal ends here and leaves check untouched. It also covers an owner that went inside the
    // type box, as the bank check would read the partition.
    if (CheckTypes() != 0)
        return 1;
    return CheckBanks(check);
}

int CFileList::CheckTypes() {
    if (IsNoRules(m_command.GetPartitionConst(m_partition)->GetProps()))
        return 0;
    const Product::SPartition* description = Product::Get()->GetPartition(m_partition);
    // Mixed types pass this test only where the partition allows them; the extensions are still
    // checked after it.
    if (description->allowsMixedTypes || Util::IsFileTypesSame(m_offered)) {
        wxString reason;
        if (m_command.PreDownload_IsExtsOk(m_partition, m_offered, &reason))
            return 0;
        ShowBox(reason, "Download Error", wxICON_INFORMATION);
        return 1;
    }
    ShowBox("The files you are trying to download are of different file types:\n " +
                Util::GetFileTypeDesc(m_offered) +
                ".\n\nPlease make sure you download one file type at a time, and try again.",
            "Download Error", wxICON_INFORMATION);
    return 1;
}

int CFileList::CheckBanks(SCheck& check) {
    check.allBanksPermitted = IsAllBanksPermitted();
    // This return comes before the resets below, so dedicatedBanks and commonBank keep what the
    // caller passed in.
    if (m_gone)
        return 3;
    check.dedicatedBanks = false;
    check.commonBank = -1;
    const CPartition* partition = m_command.GetPartitionConst(m_partition);
    if (IsEmpty() || !partition->HasDedicatedBanks())
        return 0;
    check.dedicatedBanks = true;
    uint32_t previous = kNoBank;
    for (uint32_t i = 0; i < m_offered.GetCnt(); ++i) {
        const CLocalFilePtr& file = m_offered.Get(i);
        FileStream::EResult result = FileStream::EResult_Success;
        const uint32_t bank = Util::PreferredLocation(file->GetMetaData(&result).GetBank());
        if (result != FileStream::EResult_Success) {
            ShowBox(file->GetErrorStringLong(), "Download Error", wxICON_ERROR);
            return 3;
        }
        // Files without a bank are skipped wherever they stand: banks none, 3, none, 3 are
        // accepted with commonBank 3, while 3, 5 answers 2 and leaves commonBank at 3.
        if (previous == kNoBank) {
            check.commonBank = static_cast<int32_t>(bank);
            previous = bank;
        } else if (bank != previous && bank != kNoBank) {
            return 2;
        }
    }
    return 0;
}

bool CFileList::IsAllBanksPermitted() const {
    const CPartProps& props = m_command.GetPartitionConst(m_partition)->GetProps();
    for (uint32_t i = 0; i < m_offered.GetCnt(); ++i) {
        const CLocalFilePtr& file = m_offered.Get(i);
        FileStream::EResult result = FileStream::EResult_Success;
        const uint32_t bank = Util::PreferredLocation(file->GetMetaData(&result).GetBank());
        if (result != FileStream::EResult_Success) {
            ShowBox(file->GetErrorStringLong(), "File Error", wxICON_ERROR);
            return false;
        }
        // The bank comes from the file, so it is tested against both the count and the vector's
        // size before it is used as an index.
        const wxString bankName = bank < props.bankCount && bank < props.banks.size()
                                      ? props.banks[bank].GetBankName_FS()
                                      : wxString("Unknown");
        if (HoldingFolderName(file) != bankName)
            return false;
    }
    // An empty set gets here too and counts as permitted.
    return true;
}

void CFileList::Filter(bool all, bool exceptBank, uint32_t bank) {
    m_filtered.Clear();
    m_diffs.Clear();
    // Both counts are then equal, so IsFiltered answers false, and the list of differences stays
    // empty.
    if (all) {
        m_filtered = m_offered;
        return;
    }
    const CPartition& partition = *m_command.GetPartitionConst(m_partition);
    Util::SCmpRes result;
    if (exceptBank)
        Util::CmpFilesEx(CCmpFile(bank), partition, m_offered, m_filtered, m_diffs,
                         ICommand::kReplaceDiffering, result, AskNothing);
    else
        Util::CmpFiles(partition, m_offered, m_filtered, m_diffs, ICommand::kReplaceDiffering, result,
                       AskNothing);
}

} // namespace Quarn::FileManager::Feature
