#pragma once

#include "lib/usb/Backend.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>

namespace Quarn::USB {

class CInputPlace;

// The bound on a stream's input that waits in the main thread's event queue. Every input
// event holds a place until wx destroys it, on the main thread, once it has been handled or
// its queue has been discarded. An input pipe reads on only while fewer than kPlaces inputs
// wait; otherwise its next read is held, and the main thread submits it as soon as a place is
// given back. A device that sends without being asked is then flow-controlled at the bus,
// and no data is lost: what it has not sent waits in the device.
//
// No thread ever waits for another here. A device's thread that waited for the main thread
// would also hold the completions of writes and libusb's own event handling, which the main
// thread waits for in every write.
class CInputCredit : public std::enable_shared_from_this<CInputCredit> {
public:
    // With the bulk and the interrupt pipe, each at most one read past the last check:
    // never more than kPlaces + 1 inputs (of at most one read buffer each) wait.
    static constexpr std::size_t kPlaces = 64;
    // Called on the main thread for a held pipe once a place is free.
    using ReadOn = std::function<void(EPipe pipe)>;

    explicit CInputCredit(ReadOn readOn) : m_readOn(std::move(readOn)) {}

    // Any thread: a place, given back when the last copy of the answer is destroyed.
    std::shared_ptr<const CInputPlace> TakePlace();
    // On the device's thread, after a completed input: false holds the pipe's next read.
    bool MayReadOn(EPipe pipe);
    // Main thread, once the port's device thread has ended: held reads are dropped, so that
    // a place given back later reads on no port.
    void Forget();
    // Main thread: the stream is gone; nothing reads on any more.
    void Detach();

private:
    friend class CInputPlace;
    void GiveBack();
    static std::size_t Index(EPipe pipe) { return static_cast<std::size_t>(pipe); }

    std::mutex m_mutex;
    std::size_t m_taken = 0;
    std::array<bool, 3> m_held{};
    ReadOn m_readOn;
};

// One input's place in its stream's bound.
class CInputPlace {
public:
    explicit CInputPlace(std::shared_ptr<CInputCredit> credit) : m_credit(std::move(credit)) {}
    ~CInputPlace() { m_credit->GiveBack(); }
    CInputPlace(const CInputPlace&) = delete;
    CInputPlace& operator=(const CInputPlace&) = delete;

private:
    std::shared_ptr<CInputCredit> m_credit;
};

} // namespace Quarn::USB
