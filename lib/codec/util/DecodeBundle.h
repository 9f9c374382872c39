#pragma once

#include "lib/codec/Codec.h"
#include "lib/codec/CodecSession.h"
#include "lib/codec/SmpCodec.h"
#include "lib/codec/util/CodecJob.h"
#include "lib/codec/util/RunWorker.h"
#include "lib/foundation/thread/MultiThreadBase.h"

#include <functional>
#include <memory>
#include <vector>

namespace Quarn::Codec::Util {

// The task of one stroke: its own view of the payload, and the attributes and stream it fills, owned
// until they are handed to the caller.
struct CDecodeData {
    unsigned m_id = 0;
    CSmpDecode* m_decoder = nullptr;
    std::unique_ptr<DOdiStream> m_stream;
    std::unique_ptr<CSmpStreamBridgeDecode> m_output;
    std::unique_ptr<SStrokeAttributes> m_stroke;
    EResult m_nativeResult = kResultFailed;
};

// Everything the workers of one decode use, shared by the job and every running worker.
struct SDecodeRun {
    // Released last, after everything that uses the codec.
    std::unique_ptr<CCodecSession> m_session;
    std::unique_ptr<DOdiStreamMemory> m_payload;
    std::unique_ptr<CSmpDecode> m_decoder;
    std::vector<CDecodeData> m_tasks;
};

// Decodes one stroke on a worker.
class CDecodeStrokeThread : public CRunWorker<SDecodeRun> {
public:
    using CRunWorker::CRunWorker;

    // Decodes the task's stroke; false after a failure, whose result the task then holds.
    bool Decode();

protected:
    bool Work() override { return Decode(); }
};

// A decode job: loads a sample file, reads the sections before the strokes on the calling thread,
// decodes every stroke on its own worker and reads the sections after them. It reports exactly once.
class CDecodeMultiThreaded : public Thread::CMultiThreadBase {
public:
    CDecodeMultiThreaded(const wxString& path, INotifyDecode& notify);
    ~CDecodeMultiThreaded() override;

    // The codec found in the file; all zero when it did not load.
    const SCodec& GetCodec() const { return m_codec; }

    static wxString GetErrorText(EResult result);
    static EResult TranslateException(int kind);

protected:
    // Reads the sections before the strokes with the decoder.
    virtual EResult DecodeBegin(const DOdiStream& stream, CAttributes* attributes);
    virtual EResult DecodeEnd(const DOdiStream& stream, CAttributes* attributes) = 0;
    virtual EResult DecodeExit(EResult result) = 0;

    // Loads the file, finds its codec and reads the sections before the strokes; 0 or a result.
    EResult DecodeProlog(CAttributes* attributes);
    // Starts one worker per stroke of the map; the decoded strokes are appended to the list at the end.
    EResult StartStrokes(CStrokeList& strokes);
    // Turns a decoder failure of the operation into a result.
    static EResult Translated(const std::function<void()>& operation);
    CSmpDecode& GetDecoder() const { return *m_run->m_decoder; }
    void ReleaseRun() { m_run.reset(); }

    Thread::CThreadBase* MultiThread_CreateThread(unsigned task) override;
    void MultiThread_OnCompleted(Thread::CThreadBase& worker) override {}
    void MultiThread_OnAllCompleted() override;
    void MultiThread_OnError(Thread::CThreadBase& worker) override;
    void MultiThread_Abort(int reason) override;

private:
    // The run's one report; the receiver may delete this job, so nothing comes after it.
    void Finish(EResult result);

    wxString m_path;
    SCodec m_codec;
    CAttributes* m_attributes = nullptr;
    INotifyDecode& m_notify;
    CStrokeList* m_strokes = nullptr;
    std::shared_ptr<SDecodeRun> m_run;
    bool m_cancelled = false;
    bool m_reported = false;
};

// Decodes a whole sample file into an attribute set and one stroke per stroke of its map.
class CDecodeBundle : public CDecodeMultiThreaded {
public:
    CDecodeBundle(const wxString& path, INotifyDecode& notify) : CDecodeMultiThreaded(path, notify) {}

    // 0 when the strokes are being decoded and OnDecodeCompleted will follow; 1 when a worker failed to
    // start (the run then ends through the receiver too); any other answer is the result of a failure
    // before any stroke started, and no receiver is called. A job runs once.
    EResult DecodeAsync(CAttributes* attributes, CStrokeList& strokes);

protected:
    EResult DecodeEnd(const DOdiStream& stream, CAttributes* attributes) override;
    EResult DecodeExit(EResult result) override { return result; }

private:
    bool m_started = false;
};

// Reads the codec and the sections before the strokes of a sample file, at once in its constructor.
class CPeekBundle : public CDecodeMultiThreaded {
public:
    explicit CPeekBundle(const wxString& path);

    // Whether the file is marked as a factory library sound.
    bool IsFactoryLibrary() const { return m_factoryLibrary; }

protected:
    EResult DecodeEnd(const DOdiStream&, CAttributes*) override { return kDecodeUnknownFailure; }
    EResult DecodeExit(EResult) override { return kResultSuccess; }

private:
    bool m_factoryLibrary = false;
};

} // namespace Quarn::Codec::Util
