#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace Dufa {
// The instrument id, equal to its USB product id; -2 in a match record accepts every instrument.
using EInstrumentId = int32_t;
constexpr EInstrumentId kAnyInstrument = -2;

namespace USB {
// 0 "Main", 1 "Trace", 2 "DSP Monitor"; -1 when unknown; -2 in a match record accepts every type.
using EInterfaceType = int32_t;
constexpr EInterfaceType kInterfaceMain = 0;
constexpr EInterfaceType kInterfaceUnknown = -1;
constexpr EInterfaceType kAnyInterface = -2;
wxString GetInterfaceTypeName(EInterfaceType type);
} // namespace USB
} // namespace Dufa

namespace Quarn::USB {

// The devices a port accepts: an interface type and a list of instrument ids.
class CDeviceSpec {
public:
    CDeviceSpec(Dufa::USB::EInterfaceType type, const Dufa::EInstrumentId* ids, int count);
    CDeviceSpec(std::vector<Dufa::EInstrumentId> ids, Dufa::USB::EInterfaceType type);
    CDeviceSpec(Dufa::EInstrumentId id, Dufa::USB::EInterfaceType type);

    bool IsCompatible(Dufa::EInstrumentId id) const;
    bool IsCompatibleInterface(Dufa::USB::EInterfaceType type) const;
    int GetProductIDCnt() const { return static_cast<int>(m_ids.size()); }
    Dufa::EInstrumentId GetProductID(int index) const { return m_ids[index]; }
    Dufa::USB::EInterfaceType GetInterfaceType() const { return m_type; }

private:
    Dufa::USB::EInterfaceType m_type;
    std::vector<Dufa::EInstrumentId> m_ids;
};

// What a device tells about itself when it arrives.
class CDeviceCap {
public:
    CDeviceCap() = default;
    explicit CDeviceCap(signed char deviceId) : m_deviceId(deviceId) {}

    // Restores every field but the device id.
    void Init();
    bool IsCompatible(const CDeviceSpec& spec) const;
    static const CDeviceCap& Empty();

    Dufa::USB::EInterfaceType GetInterfaceType() const { return m_interfaceType; }
    void SetInterfaceType(Dufa::USB::EInterfaceType type) { m_interfaceType = type; }
    uint16_t GetInterfaceIndex() const { return m_interfaceIndex; }
    uint16_t GetModel() const { return m_model; }
    void SetModel(uint16_t model) { m_model = model; }
    const wxString& GetUserText() const { return m_userText; }
    void SetUserText(const wxString& text) { m_userText = text; }
    uint16_t GetVendorID() const { return m_vendorId; }
    void SetVendorID(uint16_t id) { m_vendorId = id; }
    int32_t GetProductID() const { return m_productId; }
    void SetProductID(int32_t id) { m_productId = id; }
    uint16_t GetVersion() const { return m_version; }
    void SetVersion(uint16_t version) { m_version = version; }
    uint16_t GetBuild() const { return m_build; }
    void SetBuild(uint16_t build) { m_build = build; }
    uint32_t GetMaxBulkBufferSize() const { return m_maxBulkBufferSize; }
    void SetMaxBulkBufferSize(uint32_t size) { m_maxBulkBufferSize = size; }
    int32_t GetNumberOfConfigurations() const { return m_numConfigurations; }
    void SetNumberOfConfigurations(int32_t count) { m_numConfigurations = count; }
    int32_t GetNumberOfEndpoints() const { return m_numEndpoints; }
    void SetNumberOfEndpoints(int32_t count) { m_numEndpoints = count; }
    const wxString& GetInterfaceName() const { return m_interfaceName; }
    void SetInterfaceName(const wxString& name) { m_interfaceName = name; }
    const wxString& GetManufacturerName() const { return m_manufacturerName; }
    void SetManufacturerName(const wxString& name) { m_manufacturerName = name; }
    const wxString& GetProductName() const { return m_productName; }
    void SetProductName(const wxString& name) { m_productName = name; }
    const wxString& GetSerialNumber() const { return m_serialNumber; }
    void SetSerialNumber(const wxString& serial) { m_serialNumber = serial; }
    signed char GetDeviceID() const { return m_deviceId; }
    bool IsIgnored() const { return m_ignored; }
    void SetIgnored(bool ignored) { m_ignored = ignored; }

private:
    Dufa::USB::EInterfaceType m_interfaceType = Dufa::USB::kInterfaceUnknown;
    uint16_t m_interfaceIndex = 0;
    uint16_t m_model = 0;
    wxString m_userText;
    uint16_t m_vendorId = 0;
    int32_t m_productId = -1;
    uint16_t m_version = 0;
    uint16_t m_build = 0;
    uint32_t m_maxBulkBufferSize = 0;
    int32_t m_numConfigurations = 0;
    int32_t m_numEndpoints = 0;
    wxString m_interfaceName;
    wxString m_manufacturerName;
    wxString m_productName;
    wxString m_serialNumber;
    signed char m_deviceId = -1;
    bool m_ignored = false;
};

// Native handles of the registered devices, in order of arrival.
class CUSBDeviceDriverList {
public:
    void Add(uint32_t handle) { m_handles.push_back(handle); }
    void Remove(uint32_t handle);
    bool IsMember(uint32_t handle) const;
    uint16_t GetCount() const { return static_cast<uint16_t>(m_handles.size()); }
    uint32_t GetNativeId(int index) const { return m_handles[index]; }
    // The position of the first entry equal to the handle, 0 when absent.
    int GetIndex(uint32_t handle) const;
    void Clear() { m_handles.clear(); }

private:
    std::vector<uint32_t> m_handles;
};

} // namespace Quarn::USB
