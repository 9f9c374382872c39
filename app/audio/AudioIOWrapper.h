#pragma once

#include "app/audio/PortAudioStream.h"

#include <wx/thread.h>

#include <vector>

namespace Quarn::Audio {

// Lets several callbacks share one stream: the first listener makes the
// wrapper the stream's callback, the last one leaving detaches it for good.
class CAudioIOWrapper : public ICallback {
public:
    explicit CAudioIOWrapper(CStreamBase* stream) : m_stream(stream) {}
    ~CAudioIOWrapper() override;

    void AddCallback(ICallback* listener);
    bool RemoveCallback(ICallback* listener);
    bool IsEmpty();

    // Listeners in order until one answers non-zero; skipped when busy.
    int OnAudio(CStreamBase* stream, const void* input, void* output, int frames) override;
    void OnDone(CStreamBase* stream) override;
    void OnStreamDelete(CStreamBase* stream) override;

private:
    void Detach();

    CStreamBase* m_stream;
    std::vector<ICallback*> m_listeners;
    wxMutex m_lock;
};

} // namespace Quarn::Audio
