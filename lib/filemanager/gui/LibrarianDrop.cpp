/*
 * Takes files dropped on the librarian pane through to a download or a substitution. The drop
 * handler only parks them in m_pendingDrops; OnFilesDroppedContinue later takes one drop at a time
 * through unzipping, program conversion, transcoding and the substitute question. A transcode that
 * has started splits this path: the target waits in m_dropSpec until TranscodeHelper_OnDone
 * finishes the drop and resumes the queue. When Dialogs().Run returns false, the current step ends
 * without touching the pane's members again.
 */
#include "app/core/DialogService.h"
#include "converter/ProgramConverter.h"
#include "lib/filemanager/DepWalker.h"
#include "lib/filemanager/LocalFile.h"
#include "lib/filemanager/gui/DroppedFilesStorage.h"
#include "lib/filemanager/gui/LibrarianCtrl.h"
#include "lib/product/Product.h"
#include "lib/soundlibrary/SoundLibrary.h"

#include <wx/app.h>
#include <wx/dataobj.h>

namespace Quarn::FileManager::View {

namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;

// The extension as the program converter's tables spell it.
std::string NarrowExtension(const CLocalFilePtr& file) {
    const wxCharBuffer narrow = file->GetExtension().GetString().mb_str(wxConvLibc);
    return narrow.data() ? std::string(narrow.data()) : std::string();
}

} // namespace

// Returns def before anything is unpacked or downloaded, so the drag result does not tell how the
// drop ends; later outcomes reach the user through status text and dialogs.
wxDragResult CLibrarianCtrl::OnFilesDropped(const SFileSpec& where, wxFileDataObject* files,
                                            wxDragResult def) {
    CLocalFileCollection dropped;
    CLocalFileCollection::S_Populate(files->GetFilenames(), dropped);
    m_pendingDrops->Hold(where, dropped);
    return def;
}

// A dialog of one drop runs a nested event loop, in which the next drop may become ready:
// it waits until this one is done, and until the files of a drop being transcoded are on
// their way to that drop's location.
void CLibrarianCtrl::OnFilesDroppedContinue(wxCommandEvent&) {
    // A call that arrives while the loop below is running leaves at once; that loop tests its
    // conditions again before each drop.
    if (m_dropBusy)
        return;
    m_dropBusy = true;
    CDeferredDrops::SDrop drop;
    const bool live = Dialogs().Run([&] {
        // TakeReady comes last because it takes the drop out of the store, which must not happen
        // while a transcode is under way.
        while (!m_dropTranscoding && !m_loops.IsGone() && m_pendingDrops->TakeReady(drop)) {
            _OnFilesDropped(drop.m_where, drop.m_files, wxDragCopy);
            // With a transcode running, the folder stays in m_tempFolder and
            // TranscodeHelper_OnDone puts it aside instead.
            if (!m_dropTranscoding)
                KeepUnzippedUntilQueueEnds();
        }
    });
    if (live)
        m_dropBusy = false;
}

// The order of the stages matters: a zip must be opened before its contents can be sorted by
// extension, and program files are converted before the transcode helper gets the plain list.
wxDragResult CLibrarianCtrl::_OnFilesDropped(const SFileSpec& where, CLocalFileCollection& files,
                                             wxDragResult def) {
    wxDragResult result = def;
    programConverter::CProgramConverter& converter = programConverter::CProgramConverter::S_Get();
    SendEventIssueCommand();
    if (IsZip(files) && !Dialogs().Run([&] { Zip2Files(files); }))
        return wxDragNone;

    const auto instrument = static_cast<Dufa::EInstrumentId>(Product::Get()->GetCaps().id);
    CLocalFileCollection toConvert;
    CLocalFileCollection plain;
    for (auto it = files.Begin(); it != files.End(); ++it)
        (converter.ProgramRequiresConversion(instrument, NarrowExtension(*it)) ? toConvert : plain).Add(*it);
    if (toConvert.GetCnt() != 0) {
        const Product::SPartition* partition = Product::Get()->GetPartition(m_partition);
        const wxString noun = partition ? partition->GetEntityName() : m_config.m_entityName;
        int converted = 0;
        if (!Dialogs().Run([&] { converted = converter.ConvertFiles(noun, instrument, toConvert, plain); }))
            return wxDragNone;
        // Results 0 and 1 let the drop go on; 2 or more ends it before the dropped files storage
        // is changed.
        if (converted >= 2) {
            SetStatusLabel("Conversion cancelled.");
            return wxDragCancel;
        }
    }

    CDroppedFilesStorage& store = CDroppedFilesStorage::S_Get();
    store.Set(plain);
    for (auto it = toConvert.Begin(); it != toConvert.End(); ++it) {
        const std::string extension = NarrowExtension(*it);
        if (converter.IsBundleExtension(instrument, extension) &&
            !converter.IsKeepDependencies(instrument, extension))
            store.RequestSilentRepair();
    }

    Util::ITranscodeHelper::EResult transcoding = Util::ITranscodeHelper::kDeclined;
    if (!Dialogs().Run([&] {
            transcoding = m_transcodeHelper->OnFilesDropped(plain, Util::CTranscodeHelper::kModeAsk);
        }))
        return wxDragNone;
    // Of these results, kNothingToConvert finishes the drop here, while kStarted leaves result at
    // def because the outcome is not known yet.
    switch (transcoding) {
    case Util::ITranscodeHelper::kNothingToConvert: {
        switch (OnFilesDropped_Substitute_(where, plain)) {
        case kSubstituteCancelled:
            result = wxDragNone;
            break;
        case kSubstituteDownload:
            if (DownloadAsyncEx_(OnFilesDropped_RefineDownloadLocation_(where), plain,
                                 ICommand::kReplaceAsk) != ICommand::kSuccess)
                result = wxDragNone;
            break;
        case kSubstituted:
            break;
        }
        SoundLibrary::CSoundLibrary& library = SoundLibrary::CSoundLibrary::S_Get();
        if (library.AddBundleFilesToDownloadLog() == 0)
            library.AddDroppedFilesToDownloadLog(plain);
        break;
    }
    case Util::ITranscodeHelper::kStarted:
        // TranscodeHelper_OnDone is not told the location, so it is kept here. The flag stops the
        // loop in OnFilesDroppedContinue, which keeps a second drop from overwriting m_dropSpec.
        m_dropSpec = where;
        m_dropTranscoding = true;
        break;
    case Util::ITranscodeHelper::kDeclined:
        result = wxDragCancel;
        break;
    default:
        TranscodeHelper_OnText(m_transcodeHelper->GetErrorText());
        result = wxDragError;
        break;
    }
    return result;
}

wxDragResult CLibrarianCtrl::OnFilesDropped_2(const SFileSpec& where, const CLocalFileCollection& files,
                                              wxDragResult def) {
    switch (OnFilesDropped_Substitute_(where, files)) {
    case kSubstituted:
        return def;
    case kSubstituteCancelled:
        return wxDragNone;
    case kSubstituteDownload:
        break;
    }
    return DownloadAsyncEx_(OnFilesDropped_RefineDownloadLocation_(where), files, ICommand::kReplaceAsk) ==
                   ICommand::kSuccess
               ? def
               : wxDragNone;
}

// True for a single zip only: two zips, or a zip beside another file, are passed on unopened.
bool CLibrarianCtrl::IsZip(const CLocalFileCollection& files) {
    return files.GetCnt() == 1 && files.Get(0)->GetExtension() == FileSystem::CFileExtension("zip");
}

// Only the foundation's archive unpacks: it refuses entries that would land outside the folder.
void CLibrarianCtrl::Zip2Files(CLocalFileCollection& files) {
    SetStatusLabel("Unzipping...");
    // Assigning here gives up the pane's reference to the former folder, so a folder that is still
    // needed must have been moved to m_queuedUnzips before.
    m_tempFolder = std::make_shared<FileSystem::CTempFolder>(FileSystem::CTempFolder::ELifeSpan_Object);
    Zip::CArchive archive(files.Get(0)->GetFullPath(), *this);
    const bool unpacked =
        m_tempFolder->Create() == 0 && archive.UnZip(m_tempFolder->GetDir()) == Zip::CArchive::s_kDone;
    if (!unpacked) {
        const wxString& why = archive.GetErrorText();
        SetStatusLabel("Unzip failed: Archive extraction error" + (why.empty() ? wxString() : ": " + why));
        return;
    }
    SetStatusLabel(wxString());
    // The collection is emptied only after a complete unpack, so after a failure it still holds
    // the zip itself.
    files.Clear();
    files.SetZip(true);
    files.AddFolder(FileSystem::CFolder(m_tempFolder->GetDir()), kSubFoldersAll);
    for (auto it = files.Begin(); it != files.End(); ++it)
        (*it)->HoldWhileInUse(m_tempFolder);
}

// Moving leaves m_tempFolder empty, so a second call, or a drop without a zip, adds nothing.
void CLibrarianCtrl::KeepUnzippedUntilQueueEnds() {
    if (m_tempFolder)
        m_queuedUnzips.push_back(std::move(m_tempFolder));
}

// The unzip stops once the pane has gone inside the yield.
bool CLibrarianCtrl::OnProgress(double percent) {
    // If Yield returns false, the short circuit gives true, the value that stops the unzip,
    // without calling ReportProgress on the pane.
    return !Dialogs().Yield() || ReportProgress(percent);
}

// Asks the user only when one supported file lands on a precise location in the expanded view and
// the users of that location can be listed. An unmet condition falls back to a plain download
// without a question.
CLibrarianCtrl::ESubstitute CLibrarianCtrl::OnFilesDropped_Substitute_(const SFileSpec& where,
                                                                       const CLocalFileCollection& files) {
    if (!m_config.m_references || !m_expanded || where.location == kNone || files.GetCnt() != 1 || !m_cmdEx)
        return kSubstituteDownload;
    const auto& props = m_partInfo.props;
    // The bank test comes first because it guards the index into props.banks. In a bank of 128
    // entries, location 127 is inside and 128 is beyond; a free location inside the bank leads to
    // a plain download.
    const bool beyondBank = where.bank < Protocol::FileTransfer::CPartProps::kMaxBanks &&
                            where.location >= props.banks[where.bank].GetEntryCnt();
    if (!m_files.Find(where) && !beyondBank)
        return kSubstituteDownload;
    const CLocalFilePtr& dropped = files.Get(0);
    const Product::SPartition* partition = Product::Get()->GetPartition(m_partition);
    if (!partition ||
        partition->GetFileTypeSupported(dropped->GetMetaData().GetFileType()) != Product::kSupportOk)
        return kSubstituteDownload;
    std::vector<SFileSpec> users;
    if (Util::CDepWalker(*m_cmdEx).GetReferences(where, users) != Util::CDepWalker::kOk)
        return kSubstituteDownload;

    wxString occupant = "(Unknown)";
    for (auto it = m_files.Begin(); it != m_files.End(); ++it) {
        const auto& meta = it->second->GetMetaData();
        if (meta.GetBank() == where.bank && meta.GetEntry() == where.location) {
            occupant = meta.GetName();
            break;
        }
    }
    const wxString newName = dropped->GetName();
    const wxString& noun = partition->GetEntityName();
    const wxString& referrers = partition->GetEntityName_Reference_Plural();
    wxString message;
    if (users.empty())
        message = "The " + noun + " \"" + occupant +
                  "\" is currently unused.\n\nDo you wish to replace this " + noun + " with \"" + newName +
                  "\"?";
    else
        message = "The " + noun + " \"" + occupant + "\" is used by " +
                  wxString::Format("%zu", users.size()) + " " + referrers +
                  ".\n\nPress Substitute to replace it with \"" + newName + "\", and relink the " +
                  referrers + " to use the new " + noun + " instead.";
    const std::optional<int> answer = Dialogs().MessageBoxWithLabels(
        message, "Substitute", wxYES_NO | wxCANCEL | wxICON_QUESTION, "Substitute", "Just Download");
    // An empty optional carries no button and counts as Cancel; the No button, labelled "Just
    // Download", reaches the default case below.
    if (!answer)
        return kSubstituteCancelled;
    switch (*answer) {
    case wxCANCEL:
        return kSubstituteCancelled;
    case wxYES:
        ReplaceWithDroppedFile(where, dropped);
        return kSubstituted;
    default:
        return kSubstituteDownload;
    }
}

// The event carries the file path but not the location, so the target must be selected first.
// ProcessEvent runs the handlers before it returns.
void CLibrarianCtrl::ReplaceWithDroppedFile(const SFileSpec& where, const CLocalFilePtr& file) {
    Focus_SelectLocations({where});
    wxCommandEvent event(EVT_LIBRARIANCTRL_SELECTION_REPLACE_WITH_FILE, 0);
    event.SetEventObject(this);
    event.SetString(file->GetFullPath());
    GetEventHandler()->ProcessEvent(event);
}

SFileSpec CLibrarianCtrl::OnFilesDropped_RefineDownloadLocation_(const SFileSpec& where) const {
    if (m_expanded)
        return where;
    // Outside the expanded view the exact location is dropped: bank 2, location 5 becomes bank 2
    // with no location, and loses the bank too when all banks are shown or m_anyBankDownload is
    // set.
    const bool anyBank = IsAllBanks() || where.bank == kNone || m_config.m_anyBankDownload;
    return SFileSpec(where.partition, anyBank ? kNone : where.bank, kNone);
}

// Second half of a drop whose transcode was started by _OnFilesDropped. A result other than kDone
// sets the status text and still falls through, so the queue moves on.
void CLibrarianCtrl::TranscodeHelper_OnDone(Util::ITranscodeHelper::EResult result,
                                            const CLocalFileCollection& files) {
    if (result != Util::ITranscodeHelper::kDone)
        SetStatusLabel("An error occured: File convert failed!");
    else if (OnFilesDropped_Substitute_(m_dropSpec, files) == kSubstituteDownload &&
             !DownloadAsyncEx_(OnFilesDropped_RefineDownloadLocation_(m_dropSpec), files,
                               ICommand::kReplaceAsk))
        return;
    // Both steps precede the resume: the next drop may assign a new m_tempFolder, and the loop
    // takes nothing while the flag is set.
    KeepUnzippedUntilQueueEnds();
    m_dropTranscoding = false;
    wxCommandEvent next;
    OnFilesDroppedContinue(next);
}

} // namespace Quarn::FileManager::View
