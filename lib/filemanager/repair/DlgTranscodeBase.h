#pragma once

// The base of the dialogs that let the user choose local files for a download and convert
// them first when the instrument cannot take them (the bank download and replace dialogs).
// The derived dialog shows texts, enables its controls and takes the chosen files.

#include "lib/filemanager/base/Command.h"
#include "lib/filemanager/repair/TranscodeHelper.h"

#include <memory>

namespace Quarn::FileManager::Util {

class CDlgTranscodeBase : public ITranscodeHelper {
public:
    CDlgTranscodeBase(const ICommandEx& command, uint32_t partition);
    virtual ~CDlgTranscodeBase();

    // The sound-download chooser for the partition; the chosen files go to OnFileList.
    void ShowDownloadDialog(bool multiple);
    // Files chosen or found otherwise: taken at once, or once they are converted.
    void OnFileList(const CLocalFileCollection& files);
    // While true the derived dialog ignores closing, OK and Cancel.
    bool IsTranscoding() const { return m_transcoding; }

    void TranscodeHelper_OnDone(EResult result, const CLocalFileCollection& files) override;
    void TranscodeHelper_OnText(const wxString& text) override;
    void TranscodeHelper_OnProgress(unsigned percent) override;
    CDialogsOf TranscodeHelper_Dialogs() override { return m_loops.Dialogs(nullptr); }

protected:
    virtual void DlgTranscodeBase_OnText(const wxString& text) = 0;
    virtual void DlgTranscodeBase_EnableUI(bool enable) = 0;
    virtual void DlgTranscodeBase_SetFiles(const CLocalFileCollection& files) = 0;

private:
    const ICommandEx& m_command;
    uint32_t m_partition;
    std::unique_ptr<CTranscodeHelper> m_transcoder;
    bool m_transcoding = false;
    CLoopOwner m_loops;
};

} // namespace Quarn::FileManager::Util
