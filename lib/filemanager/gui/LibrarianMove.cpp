/*
 * Handles rows dragged within the list and the duplicate command. OnListDataDropped turns the drop
 * point into a list of destinations, and Drop then chooses copy, move or swap, checks that the
 * file system supports it and issues one asynchronous command. DuplicateSelection finds free
 * locations itself and goes straight to the copy command. The planner that judges locations is
 * built anew for each request, so it works with the present bank sizes and list contents.
 */
#include "lib/filemanager/gui/LibrarianCtrl.h"
#include "lib/filemanager/gui/PartitionUsage.h"

#include <algorithm>

namespace Quarn::FileManager::View {

CMovePlanner CLibrarianCtrl::Planner() const {
    const auto& props = m_partInfo.props;
    std::vector<uint32_t> entryCnts;
    for (unsigned bank = 0; bank < std::min(props.bankCount, Protocol::FileTransfer::CPartProps::kMaxBanks);
         ++bank)
        entryCnts.push_back(props.banks[bank].GetEntryCnt());
    const CFileListCtrl* list = m_fileList;
    return CMovePlanner(
        m_partition, std::move(entryCnts), [this](const SFileSpec& spec) { return IsEntryInList(spec); },
        m_fileList->Hack_IsDazuzezoHackEnabled(),
        [list](const SFileSpec& spec) { return list->IsBaseEntry(spec); },
        [list](const SFileSpec& spec) { return list->IsSpacerEntry(spec); });
}

wxDragResult CLibrarianCtrl::OnListDataDropped(const SFileSpec& where, IDListDataObject* rows,
                                               wxDragResult proposed) {
    if (!m_expanded)
        return wxDragNone;
    SendEventIssueCommand();
    if (rows->GetPartition() != where.partition)
        return wxDragNone;
    const SpecList src = rows->GetSpecList();
    if ((where.bank == 0xFFFFFFFF && where.location == 0xFFFFFFFF) || src.empty())
        return wxDragNone;
    SpecList dst;
    // Works out where the dragged rows go from the drop point and their number; if they do not
    // fit, nothing is sent.
    if (!Planner().DropDestinations(where, src.size(), IsAllBanks(), dst)) {
        SetStatusLabel("Files will not fit in this bank.");
        return wxDragNone;
    }
    if (CMovePlanner::AreLocationsEqual(src, dst))
        return wxDragNone;
    return Drop(src, std::move(dst), proposed);
}

// A copy is made only when proposed; otherwise a move is tried first and a swap second. A move
// whose destinations are fine but which the file system does not support ends here and does not
// turn into a swap.
wxDragResult CLibrarianCtrl::Drop(const SpecList& dragged, SpecList dst, wxDragResult proposed) {
    const CMovePlanner planner = Planner();
    const auto& props = m_partInfo.props;
    // A changeable copy, because removing spacer entries below edits both lists.
    SpecList src = dragged;
    enum { kCopy, kMove, kSwap } operation;
    if (proposed == wxDragCopy) {
        if (!planner.IsCopyOk(src, dst)) {
            // The status text is set only if ErrorBox returns true, as the pane may be gone after
            // a dialog. Where the text is set before the box, this test is not needed for it.
            if (ErrorBox(
                    "The duplicate operation could not be completed since the destination is occupied.\n\n"
                    "Please try again with an empty destination.",
                    "Duplicate Failed"))
                SetStatusLabel("Duplicate failed: The destination is occupied.");
            return wxDragNone;
        }
        if (!IsCopySupported(props)) {
            SetStatusLabel("Duplicate is not supported on this file system.");
            return wxDragNone;
        }
        operation = kCopy;
    } else if (planner.IsMoveOk(src, dst)) {
        if (!IsMoveSupported(props)) {
            SetStatusLabel("Move is not supported on this file system.");
            return wxDragNone;
        }
        operation = kMove;
    } else if (planner.IsSwapOk(src, dst)) {
        if (!IsSwapSupported(props)) {
            SetStatusLabel("Swap is not supported on this file system.");
            return wxDragNone;
        }
        operation = kSwap;
    } else if (src.size() < 2) {
        SetStatusLabel("Move / swap failed.");
        ErrorBox("The move / swap operation could not be completed.", "Move/Swap Failed");
        return wxDragNone;
    } else {
        SetStatusLabel("Move failed.");
        ErrorBox("The move operation could not be completed since the destination is occupied.\n\n"
                 "Please try again with empty any destination.",
                 "Move Failed");
        return wxDragNone;
    }

    // Spacer rows take part in the checks above but not in the command. A drag of nothing but
    // spacers leaves empty lists and ends here.
    if (m_fileList->Hack_IsDazuzezoHackEnabled()) {
        planner.RemoveSpacerEntries(src, dst);
        if (src.empty() || dst.empty())
            return wxDragNone;
    }

    switch (operation) {
    case kCopy: {
        const ICommand::EResult result = m_cmd->CopyAsync(src, dst);
        if (result != ICommand::kSuccess) {
            SetStatusLabel(wxString::Format("Duplicate failed: %s", m_cmd->GetCommandErrorString(result)));
            if (!ErrorBox(m_cmd->GetDetailedErrorString(), "Duplicate Failed"))
                return wxDragNone;
        } else if (IsDownloading()) {
            Focus_SelectLocations({});
        }
        return wxDragCopy;
    }
    case kMove: {
        // The planner splits the request into the pairs to send and the rows in unmoved, which are
        // only added to the focus once the command is accepted.
        SpecList moveSrc, moveDst, unmoved;
        planner.Move_BuildCommandLists(src, dst, moveSrc, moveDst, unmoved);
        if (moveSrc.empty())
            return wxDragNone;
        const ICommand::EResult result = m_cmd->MoveAsync(moveSrc, moveDst);
        if (result != ICommand::kSuccess) {
            SetStatusLabel(wxString::Format("Move failed: %s", m_cmd->GetCommandErrorString(result)));
            ErrorBox(m_cmd->GetDetailedErrorString(), "Move Failed");
        } else {
            for (const SFileSpec& spec : unmoved)
                Focus_AppendLocation(spec);
            if (IsDownloading())
                Focus_SelectLocations(moveDst);
        }
        return proposed;
    }
    case kSwap: {
        const ICommand::EResult result = m_cmd->SwapAsync(src, dst);
        if (result != ICommand::kSuccess) {
            SetStatusLabel(wxString::Format("Swap failed: %s", m_cmd->GetCommandErrorString(result)));
            ErrorBox(m_cmd->GetDetailedErrorString(), "Swap Failed");
            return wxDragNone;
        }
        if (IsDownloading())
            Focus_SelectLocations(dst);
        return proposed;
    }
    }
    return wxDragNone;
}

void CLibrarianCtrl::DuplicateSelection() {
    SpecList selection;
    GetSelectedEntries(selection);
    if (selection.empty() || !m_cmd)
        return;
    // The search starts from the last selected entry and may find fewer locations than asked.
    // Nothing is duplicated in part: three selected files and two free locations fail before a
    // command is issued.
    const SpecList found = Planner().FindFreeLocations(selection.back(), selection.size());
    const wxString name = m_partInfo.props.name;
    if (found.size() < selection.size()) {
        SetStatusLabel("Duplicate failed: " + name + " partition does not contain enough empty locations");
        ErrorBox(wxString::Format(
                     "Duplicate failed since %s partition does not contain enough empty locations.", name),
                 "Duplicate Failed");
        return;
    }
    const ICommand::EResult result = m_cmd->CopyAsync(selection, found);
    if (result != ICommand::kSuccess) {
        const wxString text = "Duplicate failed: " + m_cmd->GetCommandErrorString(result);
        SetStatusLabel(text);
        ErrorBox(text, "Duplicate Failed");
        return;
    }
    if (IsAllBanks())
        return;
    // With one bank in view, a copy placed in another bank would be out of sight. For sources in
    // banks 1 and 1 and copies in banks 1 and 2, the second pair differs and the view changes to
    // all banks.
    for (size_t i = 0; i < selection.size(); ++i)
        if (selection[i].bank != found[i].bank) {
            SetBank(kAllBanks);
            return;
        }
}

} // namespace Quarn::FileManager::View
