#pragma once

#include <memory>

namespace Quarn::Codec {

// The codec keeps process-wide state while it works on a sample file (the encoder input's
// requested bit depth and normalize mode, the file-wide peak of the stroke sections, the
// legacy key-map resolver), so one encode or decode runs at a time. A job opens a session
// before it sets that state and keeps it until its last worker has finished; sessions are
// not tied to a thread, so a job may open one on one thread and end it on another.
class CCodecSession {
public:
    // A new session, or null while another one is open: the caller then reports it is busy.
    static std::unique_ptr<CCodecSession> S_TryBegin();
    static bool S_IsBusy();

    CCodecSession(const CCodecSession&) = delete;
    CCodecSession& operator=(const CCodecSession&) = delete;
    ~CCodecSession();

private:
    CCodecSession() = default;
};

} // namespace Quarn::Codec
