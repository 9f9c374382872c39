#pragma once

#include "lib/codec/Codec.h"
#include "lib/codec/CodecSession.h"
#include "lib/codec/SmpCodec.h"
#include "lib/codec/util/CodecJob.h"
#include "lib/codec/util/RunWorker.h"
#include "lib/codec/util/VeskFile.h"
#include "lib/foundation/thread/MultiThreadBase.h"

#include <functional>
#include <memory>
#include <vector>

namespace Quarn::Codec::Util {

// The task of one stroke; its stroke and stream belong to the run's stroke list.
struct CEncodeData {
    unsigned m_index = 0;
    CSmpEncode* m_encoder = nullptr;
    const SStrokeAttributes* m_stroke = nullptr;
    const CSmpStreamBridge* m_stream = nullptr;
    EResult m_nativeResult = kResultFailed;
    // The entry that fills the stream when the stroke is coded.
    CStrokeIO* m_source = nullptr;
};

// Everything the workers of one encode use. The job and every running worker share it, so it lives
// until the last of them lets go: a cancelled job may report its end while a worker still codes.
struct SEncodeRun {
    // Released last: the process-wide codec state stays this run's until everything else is gone.
    std::unique_ptr<CCodecSession> m_session;
    // Shared with the caller: the encoder and the tasks point into them while a worker still codes.
    std::shared_ptr<const CAttributes> m_attributes;
    std::shared_ptr<const CStrokeList> m_strokes;
    std::unique_ptr<CProgressEx> m_progress;
    std::unique_ptr<CSmpEncode> m_encoder;
    std::vector<CEncodeData> m_tasks;
};

// Renders and encodes one stroke on a worker.
class CEncodeStrokeThread : public CRunWorker<SEncodeRun> {
public:
    using CRunWorker::CRunWorker;

    // Encodes the task's stroke; false after a failure, whose result the task then holds.
    bool Encode();

protected:
    bool Work() override { return Encode(); }
};

// The writing of the payload once every stroke is coded, as its worker runs it. A worker whose TestDestroy()
// answers true belongs to a job that was let go of: its output is then left incomplete, so no file stays.
using FWritePayload = std::function<EResult(CSmpEncode& encoder, Thread::CThreadBase& worker)>;

// Writes the payload on a worker.
class CWritePayloadThread : public CRunWorker<SEncodeRun> {
public:
    CWritePayloadThread(std::shared_ptr<SEncodeRun> run, FWritePayload write)
        : CRunWorker(std::move(run), 0), m_write(std::move(write)) {}

protected:
    bool Work() override;

private:
    FWritePayload m_write;
};

// Runs the writing of the payload on a worker of its own, so that the main loop stays live while a large
// file is written, and hands its result to the main thread. The worker holds the run and what the writing
// writes to: the job may be let go of before it ends.
class CWritePayloadJob : public Thread::CMultiThreadBase {
public:
    CWritePayloadJob(std::shared_ptr<SEncodeRun> run, FWritePayload write, std::function<void(EResult)> done)
        : m_run(std::move(run)), m_write(std::move(write)), m_done(std::move(done)) {}
    ~CWritePayloadJob() override { Dispose(); }

    // The result comes to done exactly once, which may delete this job.
    void Start();

protected:
    // The one task's worker takes the run and the writing over.
    Thread::CThreadBase* MultiThread_CreateThread(unsigned) override {
        return new CWritePayloadThread(std::move(m_run), std::move(m_write));
    }
    void MultiThread_OnCompleted(Thread::CThreadBase&) override {}
    void MultiThread_OnAllCompleted() override { m_done(kResultSuccess); }
    void MultiThread_OnError(Thread::CThreadBase& worker) override;
    void MultiThread_Abort(int reason) override { m_done(reason); }

private:
    std::shared_ptr<SEncodeRun> m_run;
    FWritePayload m_write;
    std::function<void(EResult)> m_done;
};

// An encode job: the sections before the strokes on the calling thread, one worker per stroke that
// renders and codes it, the payload on a worker of its own once every stroke is coded. It reports exactly
// once, on the main thread, and its output is complete or absent.
class CEncodeMultiThreaded : public Thread::CMultiThreadBase {
public:
    CEncodeMultiThreaded(const SCodec& codec, const wxString& path, IProgress& progress,
                         INotifyEncode& notify);
    ~CEncodeMultiThreaded() override;

    // 0 when the strokes are being encoded and OnEncodeCompleted will follow; any other answer is the
    // result of a failure before any stroke started, and no receiver is called. A job runs once.
    // The job shares the attributes and the strokes until its last worker has ended, which may come after
    // its report: the caller may let go of them at any time but changes nothing in them while it shares
    // them. A stroke its entry does not own must outlive that last worker too.
    EResult EncodeAsync(std::shared_ptr<const CAttributes> attributes,
                        std::shared_ptr<const CStrokeList> strokes);
    // Cancels the run with result 7: no further stroke starts, the strokes being encoded run to their end.
    void Quit();
    // The statistics of a successful run; all zero otherwise.
    void GetDetails(SDetails& details) const { details = m_details; }

    static wxString GetErrorText(EResult result);
    static EResult TranslateException(CSmpEncode::EException kind);

protected:
    virtual EResult EncodeBegin(const CAttributes& attributes) = 0;
    // The writing of the payload, with the output it writes to.
    virtual FWritePayload EncodeEnd() = 0;
    virtual EResult EncodeExit(EResult result) = 0;
    virtual DOdiStream* GetOutput() = 0;

    CSmpEncode& GetEncoder() const { return *m_run->m_encoder; }
    const SCodec& GetCodec() const { return m_codec; }
    const wxString& GetPath() const { return m_path; }

    Thread::CThreadBase* MultiThread_CreateThread(unsigned task) override;
    void MultiThread_OnCompleted(Thread::CThreadBase& worker) override;
    void MultiThread_OnAllCompleted() override;
    void MultiThread_OnError(Thread::CThreadBase& worker) override;
    void MultiThread_Abort(int reason) override;

private:
    // Refuses, before anything is coded, a stroke the encoder could never code.
    EResult CheckStrokes() const;
    // Lets go of the run and its receiver of log lines; workers still running keep the rest alive.
    void ReleaseRun();
    // The end of the run; the receiver may delete this job, so nothing comes after it.
    void Finish(EResult result);

    SCodec m_codec;
    wxString m_path;
    INotifyEncode& m_notify;
    IProgress& m_progress;
    std::shared_ptr<SEncodeRun> m_run;
    std::unique_ptr<CWritePayloadJob> m_writing;
    unsigned m_completed = 0;
    unsigned m_taskCount = 0;
    bool m_started = false;
    bool m_reported = false;
    SDetails m_details;
};

// The encode job of a sample file in its TBIN container.
class CEncodeBundle : public CEncodeMultiThreaded {
public:
    CEncodeBundle(const SCodec& codec, const wxString& path, IProgress& progress, INotifyEncode& notify)
        : CEncodeMultiThreaded(codec, path, progress, notify) {}

    DOdiStream* GetOutput() override { return m_output.get(); }

protected:
    EResult EncodeBegin(const CAttributes& attributes) override;
    FWritePayload EncodeEnd() override;
    EResult EncodeExit(EResult result) override;

private:
    std::shared_ptr<DOdiOutputVeskFile> m_output;
};

} // namespace Quarn::Codec::Util
