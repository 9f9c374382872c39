#pragma once

#include "lib/usb/Backend.h"
#include "lib/usb/DeviceCap.h"
#include "lib/usb/Result.h"
#include "lib/usb/UsbHandle.h"

#include <wx/timer.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace Quarn::USB {

// Told of the completions of an open slot; every call but StreamClosedCallback runs on
// the device's completion thread.
class IStreamCallback {
public:
    virtual ~IStreamCallback() = default;
    virtual void InterruptInputCallback(const CResult& result, void* data, unsigned long length) = 0;
    virtual void BulkInputCallback(const CResult& result, void* data, unsigned long length) = 0;
    virtual void BulkWrittenCallback(const CResult& result, unsigned long length, void* userData,
                                     int transactionId) = 0;
    virtual void ErrorCallback(const CResult& result) = 0;
    virtual void StreamClosedCallback() = 0;
    // After a completed input of the pipe: false holds its next read, which the stream
    // then asks for on the main thread with CUSBMan::ResumeReading.
    virtual bool MayReadOn(EPipe pipe) = 0;
};

// The device manager's owner (the factory); called on the main thread.
class IFactoryCallback {
public:
    virtual ~IFactoryCallback() = default;
    virtual void DeviceAddedCallback(signed char slot) = 0;
    virtual void DeviceRemovedCallback(signed char slot) = 0;
    virtual void ErrorCallback(const CResult& result) = 0;
    virtual void ErrorCallback(signed char slot, const CResult& result) = 0;
};

// The maker's devices on the bus, one numbered slot each, and the transfers of the
// open ones.
class CUSBMan : public wxTimer, private IBackendListener {
public:
    static constexpr size_t kBufferSize = 0xC000;
    static constexpr size_t kInterruptSize = 16;

    CUSBMan(IFactoryCallback& owner, int slotCount, std::unique_ptr<IBackend> backend);
    ~CUSBMan() override;

    // Registers the devices already plugged in, from the event loop, after a short delay.
    void RequestDeviceListUpdate();
    bool UpdateDeviceDriverList();
    void Notify() override;

    uint16_t GetDeviceDriverCount() const { return m_list.GetCount(); }
    uint32_t GetDeviceDriverNativeId(int index) const { return m_list.GetNativeId(index); }
    int GetSlotCount() const { return static_cast<int>(m_ports.size()); }
    CDeviceCap* GetCaps(signed char slot);
    bool IsPortAllocated(signed char slot) const;
    bool IsPortOpen(signed char slot) const;
    void IgnorePort(signed char slot, bool ignore);
    // Removes every open device as if it had been unplugged (before the system sleeps).
    void Suspend();
    // Offers every device present as new (after the system has woken); a device still
    // registered keeps its one slot.
    void Resume();

    void OpenPort(signed char slot, IStreamCallback* callback, bool startReading);
    void ClosePort(signed char slot);
    // Submits the read of the pipe that its stream held, if the slot is still open.
    void ResumeReading(signed char slot, EPipe pipe);
    int WriteAsync(signed char slot, const void* data, unsigned long length, void* userData);
    unsigned long WriteSync(signed char slot, const void* data, unsigned long length);
    static int GetNextTransactionID();
    // Where the shared transaction counter continues; lets tests reach the wrap.
    static void SetNextTransactionID(int next);
    static wxString GetNativeErrorString(const CResult& result) { return USB::GetNativeErrorString(result); }

private:
    struct CUSBPort : ITransferSink {
        CUSBPort(CUSBMan& man, signed char slot);
        void TransferDone(EPipe pipe, int32_t native, size_t bytes) override;
        void Reset();
        void SubmitRead();
        void SubmitInterruptRead();
        // Tells the slot's stream, or the manager's owner when there is none.
        void ReportError(const CResult& result);
        void BulkReadDone(int32_t native, size_t bytes);
        void BulkWriteDone(int32_t native, size_t bytes);
        void InterruptDone(int32_t native, size_t bytes);

        CUSBMan& man;
        signed char slot;
        uint32_t nativeId = 0;
        std::unique_ptr<CUSBHandle> handle;
        // The open device as its completion thread uses it: valid until that thread has ended.
        std::atomic<IOpenDevice*> device{nullptr};
        std::vector<uint8_t> interruptBuffer;
        std::vector<uint8_t> readBuffer;
        std::vector<uint8_t> writeBuffer;
        std::atomic<IStreamCallback*> callback{nullptr};
        std::atomic<bool> readPending{false};
        std::atomic<bool> writePending{false};
        std::atomic<bool> closing{false};
        std::atomic<void*> userData{nullptr};
        std::atomic<int> transactionId{-1};
        std::mutex writeMutex;
        std::condition_variable writeDone;
    };

    void DeviceArrived(uint32_t nativeId) override;
    void DeviceLeft(uint32_t location) override;
    void SystemWillSleep() override { Suspend(); }
    void SystemHasPoweredOn() override { Resume(); }
    void LowLevel_NewDevice(uint32_t nativeId);
    void LowLevel_RemoveDevice(uint32_t location);
    // Frees the slot and forgets its device.
    void FreeSlot(CUSBPort& port);
    CUSBPort& OpenSlot(signed char slot);

    IFactoryCallback& m_owner;
    std::unique_ptr<IBackend> m_backend;
    CUSBDeviceDriverList m_list;
    std::vector<std::unique_ptr<CUSBPort>> m_ports;
    bool m_listening = false;
};

} // namespace Quarn::USB
