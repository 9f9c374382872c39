/*
 * Decides which dropped files the current product cannot take as they are, converts them in the
 * background and hands the results to the owner. OnFilesDropped separates files to convert from
 * those that pass through, asks if told to, and starts a batch with TranscodeAsync. Each running
 * batch is kept in m_conversions with its pass-through files until OnTranscodeCompleted collects
 * both and calls the owner once. The free functions choose the target codec from what the "Samp
 * Lib" partition supports and estimate the size after conversion.
 */
#include "lib/filemanager/repair/TranscodeHelper.h"

#include "app/core/Application.h"
#include "app/core/DialogService.h"
#include "lib/product/Product.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace Quarn::FileManager::Util {
namespace {

const wxString kSampLib("Samp Lib");

// Also false when there is no product or it has no such partition, so callers see "not supported"
// instead of a null pointer.
bool SampLibTakes(const char* extension) {
    const Product::CProductBase* model = Product::Get();
    const Product::SPartition* partition = model ? model->GetPartitionByName(kSampLib) : nullptr;
    return partition && partition->fileSpecs.GetSupported(FileSystem::CFileExtension(extension)) ==
                            Product::CFileSpecList::kSupported;
}

// The wording follows the counts: one file is named without path and extension, 3 of 3 dropped
// become "these 3 samples", 3 of 5 become "3 of the samples".
wxString Question(const wxString& extension, const CLocalFileCollection& converted, uint32_t dropped) {
    const Product::CProductBase* model = Product::Get();
    wxString text = (model ? model->GetName() : wxString()) + " does not support samples in ." + extension +
                    " format.\n\n";
    if (converted.GetCnt() == 1)
        text += wxString::Format("Do you want to convert \"%s\"",
                                 wxFileName(converted.Get(0)->GetFullPath()).GetName());
    else if (converted.GetCnt() == dropped)
        text += wxString::Format("Do you want to convert these %d samples", int(converted.GetCnt()));
    else
        text += wxString::Format("Do you want to convert %d of the samples", int(converted.GetCnt()));
    return text + " to the supported format before download?";
}

} // namespace

Codec::SCodec GetTranscodeTarget() {
    using namespace Dufa::VeskSmp;
    // The older format is chosen only if it is the one of the two that is supported. If both or
    // neither are, or no product is set, format 4 is used.
    if (!SampLibTakes("vsmp4") && SampLibTakes("vsmp3"))
        return Codec::SCodec(kFormat3, kSubFormatA, kMetric32, 12);
    return Codec::SCodec(kFormat4, kSubFormatA, kMetric32, 5);
}

Codec::STranscodeInfo GetTranscodeOrigin() {
    // Without a CApplication the name comes from wxTheApp, if there is one, and the build is 0.
    const CApplication* application = CApplication::S_Get();
    const wxString name = application ? application->GetName()
                          : wxTheApp  ? wxTheApp->GetAppName()
                                      : wxString();
    return {TranscodeAppId(name), application ? application->GetBuild() : 0};
}

// The comparison is exact, including case; every other name shares the number 4.
uint32_t TranscodeAppId(const wxString& applicationName) {
    if (applicationName == "Vesk Sample Converter")
        return 1;
    if (applicationName == "Vesk Sample Editor")
        return 2;
    if (applicationName == "Vesk Sound Manager")
        return 3;
    return 4;
}

CTranscodeHelper::CTranscodeHelper(ITranscodeHelper& owner) : m_owner(owner) {}

// Takes the transcoder over from the finished conversion. The lambda does nothing: destroying it
// after the event loop has run it frees the object. It holds a shared_ptr because a lambda with a
// unique_ptr could not be copied.
void CTranscodeHelper::Retire(std::unique_ptr<Transcode::CTranscodeMulti> transcoder) {
    // The transcoder is still in the call that reports its completion: it goes once that
    // call has returned.
    if (wxTheApp)
        wxTheApp->CallAfter(
            [finished = std::shared_ptr<Transcode::CTranscodeMulti>(std::move(transcoder))] {});
}

CTranscodeHelper::~CTranscodeHelper() = default;

// With kNothingToConvert no callback follows and the caller handles the files itself. After
// kStarted the owner gets the pass-through files together with the converted ones, so the caller
// must not send them separately.
ITranscodeHelper::EResult CTranscodeHelper::OnFilesDropped(const CLocalFileCollection& files, EMode mode) {
    const Product::CProductBase* model = Product::Get();
    CLocalFileCollection convert;
    CLocalFileCollection passThrough;
    wxString extension;
    for (uint32_t i = 0; i < files.GetCnt(); ++i) {
        const CLocalFilePtr& file = files.Get(i);
        if (model && model->IsTranscode(*file)) {
            convert.Add(file);
            // With mixed formats, the last file to convert gives the extension named in the
            // question.
            extension = file->GetExtension().GetString();
        } else if (!passThrough.Contains(file)) {
            passThrough.Add(file);
        }
    }
    if (convert.GetCnt() == 0)
        return ITranscodeHelper::kNothingToConvert;
    // Any answer but yes returns before a member is used again.
    if (mode == kModeAsk &&
        m_owner.TranscodeHelper_Dialogs().MessageBox(Question(extension, convert, files.GetCnt()),
                                                     "Sample Conversion Required", wxYES_NO) != wxYES)
        return ITranscodeHelper::kDeclined;
    return TranscodeAsync(convert, passThrough) ? ITranscodeHelper::kStarted : ITranscodeHelper::kFailed;
}

bool CTranscodeHelper::TranscodeAsync(CLocalFileCollection files, const CLocalFileCollection& passThrough) {
    wxArrayString paths;
    files.GetFileNames(paths);
    m_owner.TranscodeHelper_OnText(paths.size() < 2 ? "Converting sample..." : "Converting samples...");
    auto transcoder = std::make_unique<Transcode::CTranscodeMulti>(
        *this, Transcode::STranscodeInfo{GetTranscodeOrigin(), GetTranscodeTarget()}, paths,
        Transcode::CTranscodeMulti::kOutputTempFolder);
    // The constants compared here are the transcoder's results, not those of ITranscodeHelper that
    // OnFilesDropped returns.
    const EResult started = transcoder->TranscodeAsync();
    if (started != kSuccess) {
        // A batch that did not start goes at once with its files: the completion of another
        // conversion would otherwise hand them over as its own.
        m_errorText = transcoder->GetErrorText(started);
        m_owner.TranscodeHelper_OnText(m_errorText);
        return false;
    }
    // The batch reports from the event loop, so it is listed before its completion comes.
    m_conversions.push_back({std::move(transcoder), passThrough});
    return true;
}

// Several batches may run at once, so every one that is no longer busy is collected and the others
// stay listed. A batch of 2 converted files and 1 passed through reports 3 files. On failure the
// owner gets kFailed with the pass-through files alone.
void CTranscodeHelper::OnTranscodeCompleted(EResult result, const Codec::Util::SDetails&) {
    // The finished conversions leave before the owner hears of them: it may start another.
    CLocalFileCollection files;
    for (auto it = m_conversions.begin(); it != m_conversions.end();) {
        if (it->transcoder->IsBusy()) {
            ++it;
            continue;
        }
        // These are the pass-through files stored by TranscodeAsync; they are added whatever the
        // result.
        for (uint32_t i = 0; i < it->result.GetCnt(); ++i)
            files.Add(it->result.Get(i));
        if (result != kSuccess)
            m_errorText = it->transcoder->GetErrorText(result);
        else
            files.Add(it->transcoder->GetOutputFiles());
        // Moved out before the erase, which would otherwise destroy the transcoder inside its own
        // callback.
        Retire(std::move(it->transcoder));
        it = m_conversions.erase(it);
    }
    if (result != kSuccess) {
        m_owner.TranscodeHelper_OnText("Conversion failed");
        m_owner.TranscodeHelper_OnDone(ITranscodeHelper::kFailed, files);
        return;
    }
    m_errorText = "Success";
    m_owner.TranscodeHelper_OnText("Conversion finished");
    m_owner.TranscodeHelper_OnDone(ITranscodeHelper::kDone, files);
}

void CTranscodeHelper::OnTranscodeProgress(unsigned percent) {
    m_owner.TranscodeHelper_OnProgress(percent);
}

void CTranscodeHelper::OnTranscodeError(EResult, const wxString& text) {
    m_owner.TranscodeHelper_OnText(text);
}

// Judges by the text after the last dot, for files that need not exist locally. True only for a
// vsmp3 extension where the product takes vsmp4 but not vsmp3. Contains also accepts an extension
// with text after it.
bool NeedsTranscodeByURL(const wxString& path) {
    const wxString extension = path.AfterLast('.');
    const bool v3 = extension.Contains("vsmp3");
    if (v3 && SampLibTakes("vsmp3"))
        return false;
    if (extension.Contains("vsmp4") && SampLibTakes("vsmp4"))
        return false;
    return v3 && SampLibTakes("vsmp4");
}

// Adds one percent for files that will be converted: 1000000 bytes count as 1010000. Others keep
// their size.
int64_t ApproximateTranscodedSize(const wxString& path, int64_t size) {
    return NeedsTranscodeByURL(path) ? int64_t(double(size) * 1.01) : size;
}

} // namespace Quarn::FileManager::Util
