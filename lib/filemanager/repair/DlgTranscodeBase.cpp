/*
 * Passes chosen files to the transcode helper and routes its answer to the derived dialog. Files
 * that need no conversion are handed over at once; once a conversion has started, the controls
 * stay disabled until TranscodeHelper_OnDone hands over the files or shows the error.
 */
#include "lib/filemanager/repair/DlgTranscodeBase.h"

#include "lib/filemanager/repair/DownloadChooser.h"

namespace Quarn::FileManager::Util {

CDlgTranscodeBase::CDlgTranscodeBase(const ICommandEx& command, uint32_t partition)
    : m_command(command), m_partition(partition), m_transcoder(std::make_unique<CTranscodeHelper>(*this)) {}

CDlgTranscodeBase::~CDlgTranscodeBase() = default;

void CDlgTranscodeBase::ShowDownloadDialog(bool multiple) {
    // Names no convertible extensions to the chooser, whatever the partition; conversion is left
    // to m_transcoder, which gets the files in OnFileList.
    const FConvertibleExts noConversions = [](uint32_t, const wxString&) { return wxArrayString(); };
    CLocalFileCollection files;
    if (ChooseDownloadFiles(TranscodeHelper_Dialogs(), m_command, SFileSpec(m_partition), files,
                            multiple ? kSelectionMultiple : kSelectionSingle, noConversions))
        OnFileList(files);
}

void CDlgTranscodeBase::OnFileList(const CLocalFileCollection& files) {
    switch (m_transcoder->OnFilesDropped(files, CTranscodeHelper::kModeAsk)) {
    case kNothingToConvert:
        DlgTranscodeBase_SetFiles(files);
        break;
    case kStarted:
        m_transcoding = true;
        DlgTranscodeBase_EnableUI(false);
        break;
    case kFailed:
        DlgTranscodeBase_OnText(m_transcoder->GetErrorText());
        break;
    // Any other answer leaves the dialog's files, text and controls as they were.
    default:
        break;
    }
}

void CDlgTranscodeBase::TranscodeHelper_OnDone(EResult result, const CLocalFileCollection& files) {
    // Cleared before the virtual calls, so that the derived dialog no longer sees a running
    // conversion when it gets its controls and files back.
    m_transcoding = false;
    DlgTranscodeBase_EnableUI(true);
    if (result == kDone)
        DlgTranscodeBase_SetFiles(files);
    else
        DlgTranscodeBase_OnText(m_transcoder->GetErrorText());
}

void CDlgTranscodeBase::TranscodeHelper_OnText(const wxString& text) {
    DlgTranscodeBase_OnText(text);
}

void CDlgTranscodeBase::TranscodeHelper_OnProgress(unsigned percent) {
    DlgTranscodeBase_OnText(wxString::Format("Converting samples... %d%%", int(percent)));
}

} // namespace Quarn::FileManager::Util
