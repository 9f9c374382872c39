#include "lib/codec/util/DecodeBundle.h"

#include "lib/codec/CodecFactory.h"
#include "lib/codec/util/VeskFile.h"

#include <wx/filename.h>

#include <iterator>

namespace Quarn::Codec::Util {

namespace {

CNotifyDecode s_noNotify;

} // namespace

bool CDecodeStrokeThread::Decode() {
    CDecodeData& task = m_run->m_tasks[m_task];
    try {
        task.m_decoder->DecodeStroke(task.m_id, *task.m_stream, task.m_stroke.get(), task.m_output.get());
        task.m_nativeResult = kResultSuccess;
    } catch (...) {
        task.m_nativeResult = kResultFailed;
    }
    m_nativeResult = task.m_nativeResult;
    return m_nativeResult == kResultSuccess;
}

CDecodeMultiThreaded::CDecodeMultiThreaded(const wxString& path, INotifyDecode& notify)
    : m_path(path), m_notify(notify) {}

CDecodeMultiThreaded::~CDecodeMultiThreaded() {
    Dispose();
}

wxString CDecodeMultiThreaded::GetErrorText(EResult result) {
    return GetDecodeResultText(result);
}

EResult CDecodeMultiThreaded::TranslateException(int kind) {
    // The result of each decoder kind from 0 on; kinds beyond the table are unknown failures.
    static constexpr EDecodeResult kByKind[] = {
        kDecodeUnknownFailure,     kDecodeUnknownFailure, kDecodeUnknownFailure, kDecodeUnsupportedTag,
        kDecodeUnsupportedVersion, kDecodeHeaderFailed,   kDecodeHeaderFailed,   kDecodeHeaderFailed,
        kDecodeMapFailed,          kDecodeMapFailed,      kDecodeMapFailed,      kDecodeStrokeFailed,
        kDecodeUnknownFailure,     kDecodeStrokeFailed,   kDecodeStrokeFailed,   kDecodeParamSetFailed,
        kDecodeParamSetFailed,     kDecodeParamSetFailed, kDecodeParamSetFailed,
    };
    const auto index = static_cast<uint32_t>(kind);
    return index < std::size(kByKind) ? kByKind[index] : kDecodeUnknownFailure;
}

EResult CDecodeMultiThreaded::Translated(const std::function<void()>& operation) {
    try {
        operation();
        return kResultSuccess;
    } catch (CSmpDecode::EException kind) {
        return TranslateException(kind);
    } catch (...) {
        return kResultFailed;
    }
}

EResult CDecodeMultiThreaded::DecodeProlog(CAttributes* attributes) {
    m_attributes = attributes;
    m_run = std::make_shared<SDecodeRun>();
    DOdiInputVeskFile file(m_path);
    m_run->m_payload = file.ReadPayload();
    if (!m_run->m_payload) {
        ReleaseRun();
        return kDecodeUnableToOpen;
    }
    m_codec = ProbeCodec(*m_run->m_payload);
    if (m_codec.m_format == Dufa::VeskSmp::kFormatNone) {
        ReleaseRun();
        return kDecodeNotRecognized;
    }

    // The codec keeps process-wide state: a second encode or decode while one runs fails.
    m_run->m_session = CCodecSession::S_TryBegin();
    EResult result = kResultFailed;
    if (m_run->m_session) {
        SDecodeAttributes decode;
        decode.m_fileName = wxFileName(m_path).GetName();
        m_run->m_decoder = CreateDecoder(m_codec, decode);
        result = DecodeBegin(*m_run->m_payload, attributes);
    }
    if (result == kResultSuccess)
        return kResultSuccess;
    ReleaseRun();
    return DecodeExit(result);
}

EResult CDecodeMultiThreaded::StartStrokes(CStrokeList& strokes) {
    m_strokes = &strokes;
    const std::vector<SMapAttributes::SStrokeParams>& list = m_attributes->GetMap().GetStrokeList();
    strokes.reserve(strokes.size() + list.size());
    for (const SMapAttributes::SStrokeParams& entry : list) {
        CDecodeData task;
        task.m_id = static_cast<unsigned>(entry.GetId());
        task.m_decoder = m_run->m_decoder.get();
        task.m_stream = std::make_unique<DOdiStreamRef>(*m_run->m_payload);
        task.m_output = std::make_unique<CSmpStreamBridgeDecode>();
        task.m_stroke = std::make_unique<SStrokeAttributes>();
        m_run->m_tasks.push_back(std::move(task));
    }
    Init(static_cast<unsigned>(list.size()));
    // Without strokes the run ends as soon as the main loop is back, as it would after the last one.
    if (list.empty())
        CallAfter([this] { MultiThread_OnAllCompleted(); });
    return StartThreads() ? kResultSuccess : kResultFailed;
}

Thread::CThreadBase* CDecodeMultiThreaded::MultiThread_CreateThread(unsigned task) {
    return new CDecodeStrokeThread(m_run, task);
}

void CDecodeMultiThreaded::MultiThread_OnAllCompleted() {
    if (m_reported)
        return;
    const EResult result = DecodeEnd(*m_run->m_payload, m_attributes);
    for (CDecodeData& task : m_run->m_tasks)
        m_strokes->push_back(
            std::make_unique<CStrokeIO>(task.m_stroke.release(), task.m_output.release(), true));
    Finish(result);
}

void CDecodeMultiThreaded::Finish(EResult result) {
    if (m_reported)
        return;
    m_reported = true;
    ReleaseRun();
    m_notify.OnDecodeCompleted(result);
}

void CDecodeMultiThreaded::MultiThread_OnError(Thread::CThreadBase& worker) {
    if (m_cancelled)
        return;
    m_cancelled = true;
    Cancel(static_cast<CDecodeStrokeThread&>(worker).GetNativeResult());
}

void CDecodeMultiThreaded::MultiThread_Abort(int reason) {
    Finish(DecodeExit(reason));
}

EResult CDecodeBundle::DecodeAsync(CAttributes* attributes, CStrokeList& strokes) {
    if (m_started)
        return kResultFailed;
    m_started = true;
    if (const EResult result = DecodeProlog(attributes); result != kResultSuccess)
        return result;
    return StartStrokes(strokes);
}

EResult CDecodeMultiThreaded::DecodeBegin(const DOdiStream& stream, CAttributes* attributes) {
    return Translated([&] { GetDecoder().DecodeBegin(stream, attributes); });
}

EResult CDecodeBundle::DecodeEnd(const DOdiStream& stream, CAttributes* attributes) {
    return Translated([&] { GetDecoder().DecodeEnd(stream, attributes); });
}

CPeekBundle::CPeekBundle(const wxString& path) : CDecodeMultiThreaded(path, s_noNotify) {
    CAttributes attributes;
    if (DecodeProlog(&attributes) == kResultSuccess)
        m_factoryLibrary = attributes.GetCommon().IsFactorySound();
    ReleaseRun();
}

} // namespace Quarn::Codec::Util
