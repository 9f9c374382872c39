#pragma once

#include "lib/codec/util/CodecJob.h"
#include "lib/foundation/thread/ThreadBase.h"

#include <memory>

namespace Quarn::Codec::Util {

// A worker that does one task of a run it shares with its job. It lets go of the run as soon as its
// work is done, before its completion is posted: once the job has handled the last completion, no worker
// holds the codec any more, and a job that ended early never frees what a worker still uses.
template <typename TRun> class CRunWorker : public Thread::CThreadBase {
public:
    CRunWorker(std::shared_ptr<TRun> run, unsigned task) : m_run(std::move(run)), m_task(task) {}

    // The task's result; read on the main thread once the worker reported its completion.
    EResult GetNativeResult() const { return m_nativeResult; }

protected:
    // Does the task's work, keeps its result, and answers whether it succeeded.
    virtual bool Work() = 0;

    Thread::EResult DoThreadedWork() override {
        const bool done = Work();
        m_run.reset();
        return done ? Thread::eSuccess : Thread::eFailure;
    }

    std::shared_ptr<TRun> m_run;
    const unsigned m_task;
    EResult m_nativeResult = kResultFailed;
};

} // namespace Quarn::Codec::Util
