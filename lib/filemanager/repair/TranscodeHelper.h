#pragma once

// Sample files that the connected model cannot take as they are, converted into the
// format generation its sample library takes before they are downloaded. The owner (a
// librarian pane, the repair of missing sounds, a download dialog) hears of the result
// through ITranscodeHelper. Main thread only.

#include "app/core/DialogService.h"
#include "lib/codec/transcode/Transcode.h"
#include "lib/filemanager/LocalFileCollection.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Quarn::FileManager::Util {

class ITranscodeHelper {
public:
    enum EResult : int32_t {
        kDone = 0,
        kNothingToConvert = 1,
        kStarted = 2,
        kDeclined = 3,
        kFailed = 4,
    };

    // The files are those handed over for the drop or choice that started the conversion.
    virtual void TranscodeHelper_OnDone(EResult result, const CLocalFileCollection& files) = 0;
    virtual void TranscodeHelper_OnText(const wxString& text) = 0;
    virtual void TranscodeHelper_OnProgress(unsigned percent) = 0;
    // The owner's nested loops, which the conversion question counts as one of them.
    virtual CDialogsOf TranscodeHelper_Dialogs() = 0;

protected:
    ~ITranscodeHelper() = default;
};

class CTranscodeHelper : public Transcode::ITranscode {
public:
    enum EMode : int32_t {
        kModeAsk = 0,
        kModeSilent = 1, // any value but 0
    };

    explicit CTranscodeHelper(ITranscodeHelper& owner);
    // Running conversions are dropped without a report.
    ~CTranscodeHelper();
    CTranscodeHelper(const CTranscodeHelper&) = delete;
    CTranscodeHelper& operator=(const CTranscodeHelper&) = delete;

    // 1 when no file needs converting, 2 when the conversion started, 3 when the user
    // declined or the owner went inside the question, 4 when it could not start. The conversion's completion
    // hands over only the files of this drop: those that needed no conversion and the converted ones.
    ITranscodeHelper::EResult OnFilesDropped(const CLocalFileCollection& files, EMode mode);
    // One batch conversion of exactly these files; true when it started. Its completion
    // hands over the files given as passing through and the converted ones; a batch that
    // did not start hands over nothing, now or later.
    bool TranscodeAsync(CLocalFileCollection files, const CLocalFileCollection& passThrough = {});
    wxString GetErrorText() const { return m_errorText; }

    void OnTranscodeCompleted(EResult result, const Codec::Util::SDetails& details) override;
    void OnTranscodeProgress(unsigned percent) override;
    void OnTranscodeError(EResult result, const wxString& text) override;

private:
    // One started conversion with the files its completion hands over.
    struct SConversion {
        std::unique_ptr<Transcode::CTranscodeMulti> transcoder;
        CLocalFileCollection result;
    };

    static void Retire(std::unique_ptr<Transcode::CTranscodeMulti> transcoder);

    ITranscodeHelper& m_owner;
    // The started conversions in start order; one leaves when its transcoder has finished.
    std::vector<SConversion> m_conversions;
    wxString m_errorText;
};

// Whether a sample file of that name (a local path or a sound library address) will be
// converted for the current model: only its extension counts.
bool NeedsTranscodeByURL(const wxString& path);
// The size a file will have after the conversion NeedsTranscodeByURL foresees.
int64_t ApproximateTranscodedSize(const wxString& path, int64_t size);

// The codec a conversion for the current model writes, and who the converted files say
// converted them.
Codec::SCodec GetTranscodeTarget();
Codec::STranscodeInfo GetTranscodeOrigin();
// The id by which converted files name the application of that name.
uint32_t TranscodeAppId(const wxString& applicationName);

} // namespace Quarn::FileManager::Util
