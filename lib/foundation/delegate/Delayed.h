#pragma once

#include <wx/timer.h>

#include <functional>

namespace Quarn::Delegate {

// A toolkit timer that, when it fires on the main thread, makes one call. Started like any timer
// (Start with an interval and one-shot true); destroying it stops it.
class CDelayedBase : public wxTimer {
public:
    void Notify() override { OnDelayed(); }

protected:
    virtual void OnDelayed() = 0;
};

template <typename TSignature> class CDelayed;

// Calls a member function of an object that outlives the timer.
template <> class CDelayed<void()> : public CDelayedBase {
public:
    template <typename TObject>
    CDelayed(TObject* object, void (TObject::*method)())
        : m_call([object, method] { (object->*method)(); }) {}

protected:
    void OnDelayed() override { m_call(); }

private:
    std::function<void()> m_call;
};

} // namespace Quarn::Delegate
