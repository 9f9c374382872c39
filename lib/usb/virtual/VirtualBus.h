#pragma once

#include "lib/usb/Backend.h"

#include <wx/string.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Quarn::USB {

// What a virtual device reports about itself.
struct SVirtualDevice {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    wxString manufacturer;
    wxString product;
    wxString serialNumber;
    // Answers of the vendor requests by code; a request without an answer stalls.
    std::map<uint8_t, std::vector<uint8_t>> vendorAnswers;
    // Vendor requests answer with an overrun (the value still arrives).
    bool overrunAnswers = false;
    bool hasInterruptPipe = false;
    uint8_t numConfigurations = 1;
    uint8_t numEndpoints = 2;
};

class CVirtualOpenDevice;

// A bus whose devices appear, answer, stall, time out and disappear on command. The
// scripting calls are made on the main thread; the completions of an open device run on
// its own thread, as on a real bus.
class CVirtualBus : public std::enable_shared_from_this<CVirtualBus> {
public:
    static std::shared_ptr<CVirtualBus> Create();
    std::unique_ptr<IBackend> MakeBackend();

    uint32_t Plug(const SVirtualDevice& device);
    // Pending transfers of an open device fail, then the device leaves.
    void Unplug(uint32_t nativeId);
    // Another program holds the device: opening it is refused for exclusive access.
    void Hold(uint32_t nativeId, bool held);
    // The next opens fail with the code (0 to stop).
    void FailOpen(uint32_t nativeId, int32_t native);
    // The next submission on the pipe fails with the code.
    void FailNextSubmit(uint32_t nativeId, EPipe pipe, int32_t native);
    // Completes the pending (or the next) bulk read with the bytes.
    void Answer(uint32_t nativeId, const std::vector<uint8_t>& bytes);
    void Stall(uint32_t nativeId);
    void TimeOut(uint32_t nativeId);
    void Interrupt(uint32_t nativeId, const std::vector<uint8_t>& bytes);
    // The answers of the pipe that the host has not read yet.
    size_t Unread(uint32_t nativeId, EPipe pipe);
    // The open device's thread has run every completion so far (a device not open: true).
    bool IsIdle(uint32_t nativeId);
    // Holds the completions of writes until released.
    void HoldWrites(uint32_t nativeId, bool held);
    // Every write the host made, in order (zero-length packets included).
    std::vector<std::vector<uint8_t>> Written(uint32_t nativeId);
    // Hands every later write on the device to the watcher, on the writing thread and
    // outside the bus's locks, so that it may answer at once (an empty watcher stops).
    using Watcher = std::function<void(const std::vector<uint8_t>&)>;
    void Watch(uint32_t nativeId, Watcher watcher);
    bool IsOpen(uint32_t nativeId);
    int OpenAttempts(uint32_t nativeId);
    // The system announces its sleep and its wake to the listener.
    void Sleep();
    void Wake();
    // Backends made from now on also follow the system's own announcements, as the
    // platform's bus does.
    void FollowSystemPower(bool follow);

private:
    friend class CVirtualBackend;
    friend class CVirtualOpenDevice;
    struct SEntry {
        SVirtualDevice device;
        uint32_t location = 0;
        bool held = false;
        int32_t openFailure = 0;
        int openAttempts = 0;
        CVirtualOpenDevice* open = nullptr;
    };

    IBackendListener* Listener();
    // Runs the action on the open device of the id, if any, under the bus lock.
    void WithOpen(uint32_t nativeId, const std::function<void(CVirtualOpenDevice&)>& action);

    // Called by open devices under their own lock; takes only the log's lock. Answers the
    // device's watcher, which the caller runs once its lock is released.
    Watcher RecordWrite(uint32_t nativeId, const uint8_t* bytes, size_t length);

    std::mutex m_mutex;
    std::map<uint32_t, SEntry> m_devices;
    std::mutex m_logMutex;
    std::map<uint32_t, std::vector<std::vector<uint8_t>>> m_written;
    std::map<uint32_t, Watcher> m_watchers;
    uint32_t m_nextId = 1;
    IBackendListener* m_listener = nullptr;
    bool m_followSystemPower = false;
};

} // namespace Quarn::USB
