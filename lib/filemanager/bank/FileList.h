#pragma once

// The local files offered for one partition in a bank download, with the checks that
// decide whether the set can go into a bank at all (one file type; one bank, or folders
// named like the files' banks as a backup lays them out) and the filter that separates
// the files the instrument does not hold yet from those it holds already.

#include "app/core/DialogService.h"
#include "lib/filemanager/LocalFileCollection.h"
#include "lib/filemanager/base/Command.h"

#include <cstdint>
#include <utility>

namespace Quarn::FileManager::Feature {

class CFileList {
public:
    // The outcome of the bank check.
    struct SCheck {
        bool dedicatedBanks = false;
        // The bank the files name, -1 when none does.
        int32_t commonBank = -1;
        // Every file lies in a folder named like its bank.
        bool allBanksPermitted = false;
    };

    // The boxes of the checks are nested loops of the owner of dialogs.
    CFileList(const ICommandEx& command, uint32_t partition, CDialogsOf dialogs)
        : m_command(command), m_partition(partition), m_dialogs(std::move(dialogs)) {}

    void Clear();
    // Offers the files; answers Check.
    int SetFileList(const CLocalFileCollection& files, SCheck& check);
    // 1 when the types are refused, else CheckBanks.
    int Check(SCheck& check);
    // 0 accepted, 1 refused (a box told why).
    int CheckTypes();
    // 0 accepted, 2 files of different banks, 3 a file's header unreadable (a box told).
    int CheckBanks(SCheck& check);
    bool IsAllBanksPermitted() const;
    // Everything offered (all); or what the instrument lacks or holds otherwise, where
    // the files of the excepted bank count as absent (except bank); or against the whole
    // partition.
    void Filter(bool all, bool exceptBank, uint32_t bank);

    bool IsFiltered() const { return m_offered.GetCnt() != m_filtered.GetCnt(); }
    bool IsEmpty() const { return m_offered.GetCnt() == 0; }
    const CLocalFileCollection& GetOriginal() const { return m_offered; }
    const CLocalFileCollection& GetFiltered() const { return m_filtered; }
    const CLocalFileCollection& GetDiffs() const { return m_diffs; }
    // The owner went inside a box of the checks: the partition, gone with the connection,
    // is not read again.
    bool IsGone() const { return m_gone; }

private:
    // Notes when the owner went meanwhile.
    void ShowBox(const wxString& message, const wxString& caption, long icon) const;

    const ICommandEx& m_command;
    uint32_t m_partition;
    CDialogsOf m_dialogs;
    mutable bool m_gone = false;
    CLocalFileCollection m_offered;
    CLocalFileCollection m_filtered;
    CLocalFileCollection m_diffs;
};

} // namespace Quarn::FileManager::Feature
