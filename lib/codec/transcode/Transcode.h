#pragma once

#include "lib/codec/Attributes.h"
#include "lib/codec/Codec.h"
#include "lib/codec/util/DecodeBundle.h"
#include "lib/codec/util/EncodeBundle.h"
#include "lib/foundation/delegate/Delayed.h"
#include "lib/foundation/filesystem/TempFolder.h"

#include <wx/arrstr.h>

#include <memory>

// Converting sample files into another format generation: each file is decoded completely and encoded
// again with the target codec, recording in its common attributes who transcoded it.
namespace Quarn::Transcode {

// Receives what a transcode reports, on the main thread.
class ITranscode {
public:
    enum EResult : int32_t {
        kSuccess = 0,
        kFileError = 1,
        kDecodeError = 2,
        kEncodeError = 3,
        kBusy = 4,
    };

    virtual void OnTranscodeCompleted(EResult result, const Codec::Util::SDetails& details) = 0;
    virtual void OnTranscodeProgress(unsigned percent) = 0;
    virtual void OnTranscodeError(EResult result, const wxString& text) = 0;

protected:
    ~ITranscode() = default;
};

// The request of a batch: who transcodes, and into which codec.
struct STranscodeInfo {
    Codec::STranscodeInfo m_origin;
    Codec::SCodec m_target;
};

// The request for one file.
struct STranscodeAttributesFile {
    Codec::STranscodeInfo m_origin;
    Codec::SCodec m_target;
    wxString m_sourcePath;
    wxString m_targetPath;
};

// Transcodes one file: decode, then encode, then one OnTranscodeCompleted.
class CTranscode : public Codec::Util::IProgress,
                   public Codec::Util::INotifyEncode,
                   public Codec::Util::INotifyDecode {
public:
    CTranscode(const STranscodeAttributesFile& request, ITranscode& listener);
    ~CTranscode() override;

    // Starts the decode: 0 while it runs, else the failure's code.
    ITranscode::EResult TranscodeAsync();
    ITranscode::EResult DecodeAsync();
    ITranscode::EResult EncodeAsync();

    const Codec::SCodec& GetSrcCodec() const { return m_srcCodec; }
    const Codec::SCodec& GetTgtCodec() const { return m_request.m_target; }
    wxString GetErrorText(ITranscode::EResult result) const { return S_GetErrorText(result, m_errorText); }
    // The text of a result, with the codec job's text of the last failure.
    static wxString S_GetErrorText(ITranscode::EResult result, const wxString& jobText);

    void OnProgress(unsigned) override {}
    void OnSetStatus(const wxString&) override {}
    void OnLog(const wxString&) override {}
    void OnEncodeCompleted(Codec::Util::EResult result) override;
    void OnDecodeCompleted(Codec::Util::EResult result) override;

private:
    STranscodeAttributesFile m_request;
    Codec::SCodec m_srcCodec;
    ITranscode& m_listener;
    wxString m_errorText = "Unknown";
    Codec::Util::SDetails m_details;
    // Filled by the decode, then shared with the encode, whose workers may outlive this transcoder.
    std::shared_ptr<Codec::CAttributes> m_attributes = std::make_shared<Codec::CAttributes>();
    std::shared_ptr<Codec::Util::CStrokeList> m_strokes = std::make_shared<Codec::Util::CStrokeList>();
    std::unique_ptr<Codec::Util::CEncodeBundle> m_encode;
    std::unique_ptr<Codec::Util::CDecodeBundle> m_decode;
    bool m_decodeStartFailed = false;
};

// Transcodes a list of files one after another into outputs it names, reporting the batch's progress
// and its end to a listener.
class CTranscodeMulti : public ITranscode {
public:
    enum EOutput : int32_t {
        kOutputTempFolder = 0,
        kOutputBesideSource = 1, // any value but 0: a folder named after the target extension
    };

    CTranscodeMulti(ITranscode& listener, const STranscodeInfo& request, const wxArrayString& inputs,
                    EOutput output);
    ~CTranscodeMulti();

    // 4 while busy; otherwise names the outputs (once) and starts the next file: 0 while it runs.
    EResult TranscodeAsync();
    bool IsBusy() const { return m_busy; }
    const wxArrayString& GetOutputFiles() const { return m_outputs; }
    wxString GetErrorText(EResult result) const;
    // The batch's percentage with finished files done and the current file at percent.
    static unsigned S_GetBatchPercent(unsigned finished, unsigned total, unsigned percent);

    void OnTranscodeCompleted(EResult result, const Codec::Util::SDetails& details) override;
    void OnTranscodeProgress(unsigned percent) override;
    void OnTranscodeError(EResult result, const wxString& text) override;
    void OnDone(EResult result, const Codec::Util::SDetails& details);

private:
    // Names the outputs of the inputs that have none yet, making their folders.
    EResult NameOutputs();
    EResult TranscodeNextAsync();
    // The reaction to a finished file, from the main loop once the file's transcoder has returned.
    void HandleTranscodeCompleted();

    std::unique_ptr<Delegate::CDelayed<void()>> m_timer;
    EResult m_result = kSuccess;
    Codec::Util::SDetails m_details;
    ITranscode& m_listener;
    STranscodeInfo m_request;
    EOutput m_output;
    std::unique_ptr<CTranscode> m_current;
    wxArrayString m_inputs;
    wxArrayString m_outputs;
    unsigned m_count = 0;
    std::unique_ptr<FileSystem::CTempFolder> m_tempFolder;
    bool m_busy = false;
};

// The file names of the paths without folder and extension, joined by ", ", the one at index between
// "==" marks.
wxString TraceQueue(const wxArrayString& paths, unsigned index);

} // namespace Quarn::Transcode
