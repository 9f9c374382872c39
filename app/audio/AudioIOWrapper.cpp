/*
 * Passes one stream's callbacks on to a list of listeners guarded by a mutex. OnAudio and OnDone
 * only try to take it, so the calling thread does not wait while the list is being edited. The
 * stream pointer is dropped when the last listener leaves or the stream is deleted; listeners
 * added after that are stored but not connected.
 */
#include "app/audio/AudioIOWrapper.h"

#include <algorithm>

namespace Quarn::Audio {

CAudioIOWrapper::~CAudioIOWrapper() {
    wxMutexLocker lock(m_lock);
    m_listeners.clear();
    Detach();
}

void CAudioIOWrapper::Detach() {
    if (m_stream)
        m_stream->SetCallback(nullptr);
    // Makes a second Detach do nothing, as when the stream is deleted before the last listener
    // leaves.
    m_stream = nullptr;
}

void CAudioIOWrapper::AddCallback(ICallback* listener) {
    bool first = false;
    {
        wxMutexLocker lock(m_lock);
        m_listeners.push_back(listener);
        first = m_listeners.size() == 1;
    }
    if (first && m_stream)
        m_stream->SetCallback(this);
}

bool CAudioIOWrapper::RemoveCallback(ICallback* listener) {
    bool nowEmpty = false;
    {
        wxMutexLocker lock(m_lock);
        const auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
        if (it == m_listeners.end())
            return false;
        m_listeners.erase(it);
        nowEmpty = m_listeners.empty();
    }
    if (nowEmpty)
        Detach();
    return true;
}

bool CAudioIOWrapper::IsEmpty() {
    wxMutexLocker lock(m_lock);
    return m_listeners.empty();
}

int CAudioIOWrapper::OnAudio(CStreamBase* stream, const void* input, void* output, int frames) {
    // A busy lock counts as unhandled: the listeners miss this block.
    if (m_lock.TryLock() != wxMUTEX_NO_ERROR)
        return 0;
    int handled = 0;
    for (ICallback* listener : m_listeners) {
        // With answers 0, 1, 0 the third listener is not called and 1 is returned.
        handled = listener->OnAudio(stream, input, output, frames);
        if (handled != 0)
            break;
    }
    m_lock.Unlock();
    return handled;
}

void CAudioIOWrapper::OnDone(CStreamBase* stream) {
    if (m_lock.TryLock() != wxMUTEX_NO_ERROR)
        return;
    for (ICallback* listener : m_listeners)
        listener->OnDone(stream);
    m_lock.Unlock();
}

void CAudioIOWrapper::OnStreamDelete(CStreamBase*) {
    Detach();
}

} // namespace Quarn::Audio
