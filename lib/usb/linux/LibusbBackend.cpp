// The bus of a Linux machine through libusb-1.0. Hot-plug notifications arrive on an
// event thread and are handed to the main thread with CallAfter; every open device
// gets its own libusb context and thread, so its completions run there and nowhere else.
// The system's sleep and wake come from the power watch, on the main thread too.
#include "lib/usb/Factory.h"
#include "lib/usb/Result.h"
#include "lib/usb/SystemPower.h"

#include <libusb.h>
#include <wx/app.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace Quarn::USB {

namespace {

// Longest wait of one pass of the event loop. It becomes the microseconds of a timeval, so it has
// to stay below 1000.
constexpr int kEventPollMs = 100;
// Reading an identity makes three string reads and five vendor requests. A device that has all
// three strings but answers nothing can hold up its caller for about eight seconds.
constexpr int kControlTimeoutMs = 1000;
// Bounds how long closing a device waits for its cancelled transfers to come back.
constexpr auto kCancelLimit = std::chrono::seconds(2);

// The choice of code steers the callers: busy becomes exclusive access, which
// CUSBHandle::OpenDevice retries, while missing permission becomes a plain open failure without a
// retry. An overflow becomes an overrun, which a vendor request still counts as an answer.
int32_t MapError(int error) {
    switch (error) {
    case LIBUSB_SUCCESS:
        return kNativeSuccess;
    case LIBUSB_ERROR_TIMEOUT:
        return kNativeTimeout;
    case LIBUSB_ERROR_BUSY:
        return kNativeExclusiveAccess;
    case LIBUSB_ERROR_NO_DEVICE:
        return kNativeNoDevice;
    case LIBUSB_ERROR_PIPE:
        return kNativePipeStalled;
    case LIBUSB_ERROR_OVERFLOW:
        return kNativeOverrun;
    case LIBUSB_ERROR_ACCESS:
        return kNativeNotPrivileged;
    case LIBUSB_ERROR_NOT_FOUND:
        return kNativeNotFound;
    case LIBUSB_ERROR_NO_MEM:
        return kNativeNoMemory;
    case LIBUSB_ERROR_IO:
        return kNativeIOError;
    case LIBUSB_ERROR_INVALID_PARAM:
        return kNativeBadArgument;
    case LIBUSB_ERROR_NOT_SUPPORTED:
        return kNativeUnsupported;
    case LIBUSB_ERROR_INTERRUPTED:
        return kNativeAborted;
    default:
        return kNativeError;
    }
}

// A cancelled transfer maps to aborted, which the port's completion handlers report as cancelled
// and not as failed.
int32_t MapStatus(libusb_transfer_status status) {
    switch (status) {
    case LIBUSB_TRANSFER_COMPLETED:
        return kNativeSuccess;
    case LIBUSB_TRANSFER_CANCELLED:
        return kNativeAborted;
    case LIBUSB_TRANSFER_STALL:
        return kNativePipeStalled;
    case LIBUSB_TRANSFER_NO_DEVICE:
        return kNativeNoDevice;
    case LIBUSB_TRANSFER_TIMED_OUT:
        return kNativeTimeout;
    case LIBUSB_TRANSFER_OVERFLOW:
        return kNativeOverrun;
    default:
        return kNativeIOError;
    }
}

// The bus number and the port path, packed: stable while the device stays plugged in.
uint32_t Location(libusb_device* device) {
    std::array<uint8_t, 7> ports{};
    const int depth = libusb_get_port_numbers(device, ports.data(), static_cast<int>(ports.size()));
    // The bus takes the top byte and each port four bits below it, nearest the root first. Bus 1
    // with the ports 2 and 3 gives 0x01230000. Six ports fill the remaining 24 bits. A device
    // without a port path, or an error from libusb, leaves the bus alone, as in 0x01000000.
    uint32_t location = static_cast<uint32_t>(libusb_get_bus_number(device)) << 24;
    for (int level = 0; level < depth && level < 6; ++level)
        location |= static_cast<uint32_t>(ports[level] & 0x0F) << (20 - 4 * level);
    return location;
}

// Runs libusb's event handling for one context until stopped.
class CEventThread {
public:
    explicit CEventThread(libusb_context* context)
        : m_context(context), m_thread([this] {
              while (!m_stop) {
                  timeval timeout{0, kEventPollMs * 1000};
                  libusb_handle_events_timeout_completed(m_context, &timeout, nullptr);
              }
          }) {}
    ~CEventThread() {
        // The flag is set before the interrupt, so that the woken loop sees it and ends without
        // waiting out its poll. The join means that an event thread must not destroy its own
        // object.
        m_stop = true;
        libusb_interrupt_event_handler(m_context);
        m_thread.join();
    }

private:
    libusb_context* m_context;
    std::atomic<bool> m_stop{false};
    // Has to stay the last member: the thread starts during construction and reads the two above
    // at once.
    std::thread m_thread;
};

// One opened device with a private context, a claimed interface 0 and one reusable transfer for
// each pipe. Submit is called from the main thread and from the completion thread; the destructor
// belongs to a thread other than the completion thread, because it joins that one.
class CLibusbOpenDevice : public IOpenDevice {
public:
    ~CLibusbOpenDevice() override {
        // Set before the cancelling, so that a completion handler that tries to read on gets
        // kNativeAborted from Submit.
        m_closing = true;
        for (auto& pipe : m_pipes)
            if (pipe.transfer && pipe.busy)
                libusb_cancel_transfer(pipe.transfer);
        {
            // Cancelling only asks; the transfers come back through Completed on the event thread,
            // which therefore has to keep running during this wait.
            std::unique_lock lock(m_mutex);
            m_idle.wait_for(lock, kCancelLimit, [this] {
                return std::none_of(m_pipes.begin(), m_pipes.end(),
                                    [](const SPipe& pipe) { return pipe.busy.load(); });
            });
        }
        if (m_handle)
            libusb_release_interface(m_handle, 0);
        // A pipe turns idle before its sink is called, so a callback may still be running here.
        // Joining the thread lets it finish, and only then can the transfers, the handle and the
        // context be released, in that order.
        m_events.reset();
        for (auto& pipe : m_pipes)
            if (pipe.transfer)
                libusb_free_transfer(pipe.transfer);
        if (m_handle)
            libusb_close(m_handle);
        if (m_context)
            libusb_exit(m_context);
    }

    int32_t Open(uint32_t location, ITransferSink* sink) {
        m_sink = sink;
        if (int error = libusb_init(&m_context); error != 0) {
            m_context = nullptr;
            return MapError(error);
        }
        // A libusb device belongs to the context that listed it, so the backend's pointer is of no
        // use here and the device is looked up again by its location. If it has left meanwhile,
        // the error stays at LIBUSB_ERROR_NO_DEVICE.
        libusb_device** list = nullptr;
        const ssize_t count = libusb_get_device_list(m_context, &list);
        int error = LIBUSB_ERROR_NO_DEVICE;
        for (ssize_t index = 0; index < count; ++index)
            if (Location(list[index]) == location) {
                error = libusb_open(list[index], &m_handle);
                if (error == 0)
                    FindPipes(list[index]);
                break;
            }
        // The 1 drops the list's references to the devices; an opened handle holds its own.
        if (count >= 0)
            libusb_free_device_list(list, 1);
        if (error != 0) {
            m_handle = nullptr;
            return MapError(error);
        }
        // Lets libusb take the interface from a kernel driver at the claim and give it back at the
        // release. The result is not needed, since a claim that is still refused fails in the next
        // step.
        libusb_set_auto_detach_kernel_driver(m_handle, 1);
        if (error = libusb_claim_interface(m_handle, 0); error != 0) {
            libusb_close(m_handle);
            m_handle = nullptr;
            return MapError(error);
        }
        // An allocation that fails leaves a null transfer, which Submit answers with
        // kNativeNotFound.
        for (auto& pipe : m_pipes)
            pipe.transfer = libusb_alloc_transfer(0);
        m_events = std::make_unique<CEventThread>(m_context);
        return kNativeSuccess;
    }

    bool HasInterruptPipe() const override { return Pipe(EPipe::Interrupt).endpoint != 0; }

    // Starts one transfer without a time limit and returns at once. The buffer has to stay in
    // place until the sink hears of the completion, and the pipe must be idle, since its single
    // transfer is filled anew.
    int32_t Submit(EPipe which, uint8_t* buffer, size_t length) override {
        SPipe& pipe = Pipe(which);
        if (m_closing)
            return kNativeAborted;
        if (pipe.endpoint == 0 || !pipe.transfer)
            return kNativeNotFound;
        if (which == EPipe::Interrupt)
            libusb_fill_interrupt_transfer(pipe.transfer, m_handle, pipe.endpoint, buffer,
                                           static_cast<int>(length), &CLibusbOpenDevice::Completed, this, 0);
        else
            libusb_fill_bulk_transfer(pipe.transfer, m_handle, pipe.endpoint, buffer,
                                      static_cast<int>(length), &CLibusbOpenDevice::Completed, this, 0);
        // The kernel ends a transfer of whole packets with the zero-length packet itself.
        if (which == EPipe::BulkOut && length > 0 && length % 64 == 0)
            pipe.transfer->flags |= LIBUSB_TRANSFER_ADD_ZERO_PACKET;
        {
            // Marked busy before the submit, because the completion may run on the event thread
            // before libusb_submit_transfer returns. Set afterwards, the flag could stay true for
            // a finished transfer and make closing wait for nothing.
            std::lock_guard lock(m_mutex);
            pipe.busy = true;
        }
        const int error = libusb_submit_transfer(pipe.transfer);
        if (error != 0) {
            std::lock_guard lock(m_mutex);
            pipe.busy = false;
        }
        return MapError(error);
    }

    int32_t TransferSync(EPipe which, uint8_t* buffer, size_t length, unsigned int timeoutMs,
                         size_t& transferred) override {
        transferred = 0;
        // Zero-length packets went out with their transfer (see Submit).
        if (length == 0)
            return kNativeSuccess;
        int done = 0;
        const int error = libusb_bulk_transfer(m_handle, Pipe(which).endpoint, buffer,
                                               static_cast<int>(length), &done, timeoutMs);
        transferred = static_cast<size_t>(done);
        return MapError(error);
    }

    // The outcome arrives later as an aborted completion. A pipe with nothing under way is left
    // alone.
    void Cancel(EPipe which) override {
        SPipe& pipe = Pipe(which);
        if (pipe.transfer && pipe.busy)
            libusb_cancel_transfer(pipe.transfer);
    }

private:
    struct SPipe {
        // 0 means that the device has no such pipe; that address belongs to the control endpoint.
        uint8_t endpoint = 0;
        libusb_transfer* transfer = nullptr;
        std::atomic<bool> busy{false};
    };

    // The enumerator's value is the index, and Completed turns the index back into an EPipe, so
    // the values have to stay 0 to 2.
    SPipe& Pipe(EPipe which) { return m_pipes[static_cast<size_t>(which)]; }
    const SPipe& Pipe(EPipe which) const { return m_pipes[static_cast<size_t>(which)]; }

    void FindPipes(libusb_device* device) {
        libusb_config_descriptor* config = nullptr;
        // A failure here does not fail the open: the endpoints stay 0 and Submit answers
        // kNativeNotFound.
        if (libusb_get_config_descriptor(device, 0, &config) != 0)
            return;
        if (config->bNumInterfaces > 0 && config->interface[0].num_altsetting > 0) {
            const libusb_interface_descriptor& setting = config->interface[0].altsetting[0];
            for (int index = 0; index < setting.bNumEndpoints; ++index) {
                const libusb_endpoint_descriptor& endpoint = setting.endpoint[index];
                const bool in = (endpoint.bEndpointAddress & LIBUSB_ENDPOINT_IN) != 0;
                // The low two bits of the attributes hold the transfer type, and the top bit of
                // the address the direction. A bulk endpoint 0x81 becomes BulkIn and a bulk 0x02
                // BulkOut. The first endpoint of a kind is kept and later ones are passed over.
                const EPipe which = (endpoint.bmAttributes & 3) == LIBUSB_TRANSFER_TYPE_INTERRUPT
                                        ? EPipe::Interrupt
                                    : in ? EPipe::BulkIn
                                         : EPipe::BulkOut;
                if (Pipe(which).endpoint == 0)
                    Pipe(which).endpoint = endpoint.bEndpointAddress;
            }
        }
        libusb_free_config_descriptor(config);
    }

    static void LIBUSB_CALL Completed(libusb_transfer* transfer) {
        auto* self = static_cast<CLibusbOpenDevice*>(transfer->user_data);
        for (size_t index = 0; index < self->m_pipes.size(); ++index) {
            SPipe& pipe = self->m_pipes[index];
            if (pipe.transfer != transfer)
                continue;
            {
                // Cleared before the sink is called, because the sink may submit the same pipe
                // again from inside TransferDone. Cleared afterwards, it would mark the new
                // transfer as idle and closing would not cancel it.
                std::lock_guard lock(self->m_mutex);
                pipe.busy = false;
            }
            self->m_idle.notify_all();
            self->m_sink->TransferDone(static_cast<EPipe>(index), MapStatus(transfer->status),
                                       static_cast<size_t>(transfer->actual_length));
        }
    }

    libusb_context* m_context = nullptr;
    libusb_device_handle* m_handle = nullptr;
    ITransferSink* m_sink = nullptr;
    std::array<SPipe, 3> m_pipes;
    std::mutex m_mutex;
    std::condition_variable m_idle;
    // Created last in Open, after the transfers and the claimed interface are in place.
    std::unique_ptr<CEventThread> m_events;
    std::atomic<bool> m_closing{false};
};

// The listener as the main thread sees it; hot-plug hand-overs check it when they run.
struct SListenerBox {
    // Set and read on the main thread, so it needs no lock.
    IBackendListener* listener = nullptr;
};

// Holds the shared context for listing, descriptors, control requests and hot-plug, and maps the
// numbers used by the manager to libusb devices. The map is used by the main thread and the
// hot-plug thread under m_mutex.
class CLibusbBackend : public IBackend {
public:
    CLibusbBackend() {
        if (libusb_init(&m_context) != 0)
            m_context = nullptr;
    }

    ~CLibusbBackend() override {
        // Ends the hot-plug thread before the mutex is taken. That thread locks it in Register and
        // Forget, so joining it with the lock held could block for good.
        SetListener(nullptr);
        std::lock_guard lock(m_mutex);
        for (auto& [id, device] : m_devices)
            libusb_unref_device(device);
        if (m_context)
            libusb_exit(m_context);
    }

    void SetListener(IBackendListener* listener) override {
        // Changed first: hand-overs already queued for the main thread look here when they run and
        // do nothing once it is null.
        m_box->listener = listener;
        m_power = listener ? std::make_unique<CSystemPowerWatch>(*listener) : nullptr;
        if (!m_context)
            return;
        // Registered without the enumerate flag, so devices already plugged in are not reported
        // here and come from Enumerate. Where libusb has no hot-plug support, Enumerate is the one
        // source of devices.
        if (listener && !m_hotplug && libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG)) {
            m_events = std::make_unique<CEventThread>(m_context);
            m_hotplug = libusb_hotplug_register_callback(
                            m_context,
                            static_cast<libusb_hotplug_event>(LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED |
                                                              LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT),
                            LIBUSB_HOTPLUG_NO_FLAGS, LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY,
                            LIBUSB_HOTPLUG_MATCH_ANY, &CLibusbBackend::Hotplug, this, &m_hotplugHandle) == 0;
        } else if (!listener && m_hotplug) {
            // Deregistering stops new notifications, and ending the thread waits for one still
            // running, so Hotplug no longer uses this object afterwards.
            libusb_hotplug_deregister_callback(m_context, m_hotplugHandle);
            m_hotplug = false;
            m_events.reset();
        }
    }

    std::vector<uint32_t> Enumerate() override {
        std::vector<uint32_t> ids;
        if (!m_context)
            return ids;
        libusb_device** list = nullptr;
        const ssize_t count = libusb_get_device_list(m_context, &list);
        // Lists the whole bus, other makers' devices included. A device seen before keeps its
        // number, which lets the manager recognise it.
        for (ssize_t index = 0; index < count; ++index)
            ids.push_back(Register(list[index]));
        if (count >= 0)
            libusb_free_device_list(list, 1);
        return ids;
    }

    int32_t Describe(uint32_t nativeId, SDeviceDescriptor& descriptor) override {
        libusb_device* device = Find(nativeId);
        libusb_device_descriptor raw{};
        if (!device)
            return kNativeNoDevice;
        if (int error = libusb_get_device_descriptor(device, &raw); error != 0)
            return MapError(error);
        descriptor = {raw.idVendor, raw.idProduct,     Location(device),      raw.iManufacturer,
                      raw.iProduct, raw.iSerialNumber, raw.bNumConfigurations};
        libusb_config_descriptor* config = nullptr;
        // The endpoint count is an extra: if the configuration cannot be read, the field keeps its
        // initial value and the call still succeeds.
        if (libusb_get_config_descriptor(device, 0, &config) == 0) {
            if (config->bNumInterfaces > 0 && config->interface[0].num_altsetting > 0)
                descriptor.numEndpoints = config->interface[0].altsetting[0].bNumEndpoints;
            libusb_free_config_descriptor(config);
        }
        return kNativeSuccess;
    }

    int32_t ControlRequest(uint32_t nativeId, const Dufa::USB::Request::SDeviceRequest& request,
                           uint8_t* data, size_t& transferred) override {
        transferred = 0;
        libusb_device* device = Find(nativeId);
        libusb_device_handle* handle = nullptr;
        if (!device)
            return kNativeNoDevice;
        // The device is opened for this one request and closed again, so no handle is held between
        // requests. The data buffer needs room for request.length bytes, as libusb writes up to
        // that many.
        if (int error = libusb_open(device, &handle); error != 0)
            return MapError(error);
        const int result =
            libusb_control_transfer(handle, request.requestType, request.request, request.value,
                                    request.index, data, request.length, kControlTimeoutMs);
        libusb_close(handle);
        // A negative result is a libusb error; otherwise it is the number of bytes moved, which
        // may be fewer than asked for.
        if (result < 0)
            return MapError(result);
        transferred = static_cast<size_t>(result);
        return kNativeSuccess;
    }

    int32_t Open(uint32_t nativeId, ITransferSink* sink, std::unique_ptr<IOpenDevice>& device) override {
        libusb_device* known = Find(nativeId);
        if (!known)
            return kNativeNoDevice;
        auto open = std::make_unique<CLibusbOpenDevice>();
        // On failure the half-opened object is destroyed on return, which releases what it had got
        // so far, and the caller's pointer is left untouched.
        const int32_t native = open->Open(Location(known), sink);
        if (native == kNativeSuccess)
            device = std::move(open);
        return native;
    }

private:
    // Returns the known number or gives out the next one. The reference taken here keeps the
    // pointer from being freed and used for another device, so comparing pointers identifies a
    // device as long as its entry exists. After a removal, the same device plugged in again gets a
    // new number.
    uint32_t Register(libusb_device* device) {
        std::lock_guard lock(m_mutex);
        for (const auto& [id, known] : m_devices)
            if (known == device)
                return id;
        const uint32_t id = m_nextId++;
        m_devices[id] = libusb_ref_device(device);
        return id;
    }

    libusb_device* Find(uint32_t nativeId) {
        std::lock_guard lock(m_mutex);
        auto found = m_devices.find(nativeId);
        return found == m_devices.end() ? nullptr : found->second;
    }

    // On the hot-plug event thread: hand the change to the main thread.
    static int LIBUSB_CALL Hotplug(libusb_context*, libusb_device* device, libusb_hotplug_event event,
                                   void* user) {
        auto* self = static_cast<CLibusbBackend*>(user);
        wxAppConsole* app = wxAppConsole::GetInstance();
        if (!app)
            return 0;
        // The queued calls hold the box and not this object, so they can still run after the
        // backend is gone.
        std::shared_ptr<SListenerBox> box = self->m_box;
        if (event == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED) {
            const uint32_t id = self->Register(device);
            // The arrival leads to control requests, which block and are not allowed inside a
            // libusb callback; on the main thread they are.
            app->CallAfter([box, id] {
                if (box->listener)
                    box->listener->DeviceArrived(id);
            });
        } else {
            // Read before Forget gives up the map's reference. The removal travels as a location
            // because the number is no longer known once the main thread gets to it.
            const uint32_t location = Location(device);
            self->Forget(device);
            app->CallAfter([box, location] {
                if (box->listener)
                    box->listener->DeviceLeft(location);
            });
        }
        // 0 keeps the callback registered; libusb drops it on 1.
        return 0;
    }

    void Forget(libusb_device* device) {
        std::lock_guard lock(m_mutex);
        for (auto entry = m_devices.begin(); entry != m_devices.end(); ++entry)
            if (entry->second == device) {
                // Gives back the reference that Register took. A device that was never registered
                // changes nothing.
                libusb_unref_device(device);
                m_devices.erase(entry);
                return;
            }
    }

    libusb_context* m_context = nullptr;
    std::unique_ptr<CEventThread> m_events;
    std::unique_ptr<CSystemPowerWatch> m_power;
    libusb_hotplug_callback_handle m_hotplugHandle = 0;
    bool m_hotplug = false;
    std::shared_ptr<SListenerBox> m_box = std::make_shared<SListenerBox>();
    std::mutex m_mutex;
    std::map<uint32_t, libusb_device*> m_devices;
    // Starts at 1, since an empty slot of the manager carries 0.
    uint32_t m_nextId = 1;
};

} // namespace

std::unique_ptr<IBackend> MakeLibusbBackend() {
    return std::make_unique<CLibusbBackend>();
}

} // namespace Quarn::USB
