#include "lib/codec/util/EncodeBundle.h"

#include "lib/codec/Category.h"
#include "lib/codec/CodecFactory.h"
#include "lib/foundation/filesystem/FileType.h"

namespace Quarn::Codec::Util {

namespace {

// What the application's encode job asks of the encoder: 14 bits, no switches, scaled by the peak.
SEncodeAttributes JobEncodeAttributes() {
    SEncodeAttributes encode;
    encode.m_reqTgtBitDepth = 14;
    encode.m_linearOnly = 0;
    encode.m_fullWidth = 0;
    encode.m_normalize = kNormalizeEncode_Peak;
    return encode;
}

} // namespace

bool CEncodeStrokeThread::Encode() {
    CEncodeData& task = m_run->m_tasks[m_task];
    try {
        task.m_source->Render();
        task.m_encoder->EncodeStroke(*task.m_stroke, *task.m_stream);
        task.m_nativeResult = kResultSuccess;
    } catch (CSmpEncode::EException kind) {
        task.m_nativeResult = CEncodeMultiThreaded::TranslateException(kind);
    } catch (...) {
        task.m_nativeResult = kResultFailed;
    }
    task.m_source->Release();
    m_nativeResult = task.m_nativeResult;
    return m_nativeResult == kResultSuccess;
}

bool CWritePayloadThread::Work() {
    try {
        m_nativeResult = m_write(*m_run->m_encoder, *this);
    } catch (...) {
        m_nativeResult = kResultFailed;
    }
    // The output goes with the writing, here: one that was not closed complete is discarded.
    m_write = nullptr;
    return m_nativeResult == kResultSuccess;
}

void CWritePayloadJob::Start() {
    Init(1);
    // A worker that could not be started ends the job through its abort.
    StartThreads();
}

void CWritePayloadJob::MultiThread_OnError(Thread::CThreadBase& worker) {
    m_done(static_cast<CWritePayloadThread&>(worker).GetNativeResult());
}

CEncodeMultiThreaded::CEncodeMultiThreaded(const SCodec& codec, const wxString& path, IProgress& progress,
                                           INotifyEncode& notify)
    : m_codec(codec), m_path(path), m_notify(notify), m_progress(progress) {}

CEncodeMultiThreaded::~CEncodeMultiThreaded() {
    Dispose();
    m_writing.reset();
    ReleaseRun();
}

wxString CEncodeMultiThreaded::GetErrorText(EResult result) {
    return GetEncodeResultText(result);
}

EResult CEncodeMultiThreaded::TranslateException(CSmpEncode::EException kind) {
    switch (kind) {
    case CSmpEncode::kExFailedToExpand:
        return kEncodeFailedToExpand;
    case CSmpEncode::kExBandwidthTooLow:
        return kEncodeBandwidthTooLow;
    case CSmpEncode::kExCancelled:
        return kEncodeCancelled;
    case CSmpEncode::kExInvalidLoop:
    case CSmpEncode::kExSecondStartTooClose:
        return kEncodeInvalidLoop;
    case CSmpEncode::kExRateTooHigh:
        return kEncodeRateTooHigh;
    case CSmpEncode::kExTooManyChannels:
        return kEncodeTooManyChannels;
    default:
        return kResultFailed;
    }
}

EResult CEncodeMultiThreaded::CheckStrokes() const {
    try {
        for (const std::unique_ptr<CStrokeIO>& stroke : *m_run->m_strokes)
            m_run->m_encoder->CheckStroke(*stroke->GetAttributes(), *stroke->GetStream());
    } catch (CSmpEncode::EException kind) {
        return TranslateException(kind);
    }
    return kResultSuccess;
}

EResult CEncodeMultiThreaded::EncodeAsync(std::shared_ptr<const CAttributes> attributes,
                                          std::shared_ptr<const CStrokeList> strokes) {
    // A job runs once.
    if (m_started || !attributes || !strokes)
        return kResultFailed;
    m_started = true;
    m_completed = 0;
    m_taskCount = static_cast<unsigned>(strokes->size());
    // The codec keeps process-wide state: a second encode or decode while one runs fails at once.
    std::unique_ptr<CCodecSession> session = CCodecSession::S_TryBegin();
    if (!session)
        return kResultFailed;

    m_run = std::make_shared<SEncodeRun>();
    m_run->m_session = std::move(session);
    m_run->m_attributes = std::move(attributes);
    m_run->m_strokes = std::move(strokes);
    m_run->m_progress = std::make_unique<CProgressEx>(m_progress);
    m_run->m_encoder = CreateEncoder(m_codec, JobEncodeAttributes(), *m_run->m_progress);
    for (unsigned i = 0; i < m_taskCount; ++i) {
        CStrokeIO& stroke = *(*m_run->m_strokes)[i];
        m_run->m_tasks.push_back(
            {i, m_run->m_encoder.get(), stroke.GetAttributes(), stroke.GetStream(), kResultFailed, &stroke});
    }
    Init(m_taskCount);

    EResult result = CheckStrokes();
    if (result == kResultSuccess)
        result = EncodeBegin(*m_run->m_attributes);
    if (result != kResultSuccess) {
        ReleaseRun();
        return EncodeExit(result);
    }
    StartThreads();
    // Without strokes the payload is written as soon as the main loop is back, as after the last one.
    if (m_taskCount == 0)
        CallAfter([this] { MultiThread_OnAllCompleted(); });
    return kResultSuccess;
}

// The strokes being encoded run to their end; only the run's end stops the ones still running then.
void CEncodeMultiThreaded::Quit() {
    Cancel(kEncodeCancelled);
}

void CEncodeMultiThreaded::ReleaseRun() {
    if (!m_run)
        return;
    // Workers still coding stop at their next block; their results are dropped.
    m_run->m_progress->Quit();
    m_run->m_progress->Detach();
    m_run.reset();
}

void CEncodeMultiThreaded::Finish(EResult result) {
    if (m_reported)
        return;
    m_reported = true;
    if (result == kResultSuccess && m_run)
        m_details = m_run->m_progress->GetDetails();
    ReleaseRun();
    m_notify.OnEncodeCompleted(result);
}

Thread::CThreadBase* CEncodeMultiThreaded::MultiThread_CreateThread(unsigned task) {
    return new CEncodeStrokeThread(m_run, task);
}

void CEncodeMultiThreaded::MultiThread_OnCompleted(Thread::CThreadBase&) {
    ++m_completed;
    m_progress.OnProgress(m_completed * 100 / m_taskCount);
}

void CEncodeMultiThreaded::MultiThread_OnAllCompleted() {
    if (m_reported)
        return;
    m_writing = std::make_unique<CWritePayloadJob>(m_run, EncodeEnd(), [this](EResult result) {
        // A payload that could not be written completely leaves no file behind either.
        Finish(result == kResultSuccess ? result : EncodeExit(result));
    });
    m_writing->Start();
}

// A failure cancels the run with its result; a later failure of a stroke that was still running
// replaces it, as a second cancel does.
void CEncodeMultiThreaded::MultiThread_OnError(Thread::CThreadBase& worker) {
    Cancel(static_cast<CEncodeStrokeThread&>(worker).GetNativeResult());
}

void CEncodeMultiThreaded::MultiThread_Abort(int reason) {
    Finish(EncodeExit(reason));
}

EResult CEncodeBundle::EncodeBegin(const CAttributes& attributes) {
    // A set without category part gets the default category.
    const SCategoryAttributes fallback;
    const SCategoryAttributes& category = attributes.HasCategory() ? *attributes.GetCategory() : fallback;
    const unsigned packed = Dufa::VeskSmp::EncodeCategory(category.m_mainCat, category.m_subCat);
    const auto version = static_cast<unsigned>(
        GetBinHdrVersion(GetCodec(), static_cast<int32_t>(attributes.GetCommon().GetRevision())));
    m_output =
        std::make_unique<DOdiOutputVeskFile>(GetPath(), FileSystem::CFileType::s_kVSMP, version, packed);
    if (!m_output->IsOpened())
        return kEncodeUnableToOpen;
    try {
        GetEncoder().EncodeBegin(attributes);
    } catch (CSmpEncode::EException kind) {
        return TranslateException(kind);
    } catch (...) {
        return kResultFailed;
    }
    return kResultSuccess;
}

FWritePayload CEncodeBundle::EncodeEnd() {
    return [output = std::move(m_output)](CSmpEncode& encoder, Thread::CThreadBase& worker) {
        encoder.EncodeEnd(output.get());
        return !worker.TestDestroy() && output->Close() ? kResultSuccess : kResultFailed;
    };
}

// The output object discards whatever was not closed complete; the file it would have replaced stays.
EResult CEncodeBundle::EncodeExit(EResult result) {
    m_output.reset();
    return result;
}

} // namespace Quarn::Codec::Util
