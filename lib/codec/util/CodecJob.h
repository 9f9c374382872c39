#pragma once

#include "lib/codec/Attributes.h"
#include "lib/codec/CodecProgress.h"
#include "lib/codec/samples/SmpStreamBridge.h"
#include "lib/codec/util/JobResult.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// What the codec's asynchronous jobs share: their result, the receivers their callers implement, and the
// strokes handed to or returned by them.
namespace Quarn::Codec::Util {

// Receives a job's progress, status and log lines. OnLog comes from worker threads, one call at a time;
// everything else on the main thread.
class IProgress {
public:
    virtual ~IProgress() = default;
    virtual void OnProgress(unsigned percent) = 0;
    virtual void OnSetStatus(const wxString& status) = 0;
    virtual void OnLog(const wxString& text) = 0;
};

class INotifyEncode {
public:
    virtual ~INotifyEncode() = default;
    virtual void OnEncodeCompleted(EResult result) = 0;
};

class INotifyDecode {
public:
    virtual ~INotifyDecode() = default;
    virtual void OnDecodeCompleted(EResult result) = 0;
};

class CNotifyDecode : public INotifyDecode {
public:
    void OnDecodeCompleted(EResult) override {}
};

// One stroke: its attributes and its sample stream, owned when the stroke came from a decode. Its
// stream's properties are known from the start; a stroke may make its samples only when it is coded.
class CStrokeIO {
public:
    CStrokeIO(SStrokeAttributes* attributes, CSmpStreamBridge* stream, bool owns)
        : m_attributes(attributes), m_stream(stream), m_owns(owns) {}
    virtual ~CStrokeIO() {
        if (m_owns) {
            delete m_attributes;
            delete m_stream;
        }
    }

    // Fills the stream, on the worker that codes the stroke just before it does, so that an encode holds
    // only the samples of the strokes in flight; a stream filled beforehand is left as it is.
    virtual void Render() {}
    // Frees the samples once the stroke is coded, on the same worker; its properties stay.
    virtual void Release() {}
    CStrokeIO(const CStrokeIO&) = delete;
    CStrokeIO& operator=(const CStrokeIO&) = delete;

    SStrokeAttributes* GetAttributes() const { return m_attributes; }
    CSmpStreamBridge* GetStream() const { return m_stream; }

private:
    SStrokeAttributes* m_attributes;
    CSmpStreamBridge* m_stream;
    bool m_owns;
};

using CStrokeList = std::vector<std::unique_ptr<CStrokeIO>>;

// The statistics of an encode.
struct SDetails {
    int32_t m_consumedBytes = 0;
    int32_t m_producedBytes = 0;
    double m_compression = 0.0;
    double m_lowestDensity = 0.0;
    double m_highestDensity = 0.0;
    unsigned m_fltOrderCnt = 0;
    double m_fltOrder[16] = {};
    unsigned m_bitWidthCnt = 0;
    double m_bitWidth[16] = {};
};

// The encoder's statistics sink of one encode job: it hands the encoder's log lines to the job's
// progress receiver, one at a time, until the job lets go of the receiver.
class CProgressEx : public CProgress {
public:
    explicit CProgressEx(IProgress& progress) : m_progress(&progress) {}

    void OnLog(const wxString& text) override;
    // No log line reaches the receiver after this returns; workers may still be logging.
    void Detach();
    SDetails GetDetails() const;

private:
    IProgress* m_progress;
    std::mutex m_logLock;
};

} // namespace Quarn::Codec::Util
