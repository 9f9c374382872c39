#pragma once

#include "lib/protocolmanager/IProbeListDialog.h"
#include "lib/protocolmanager/PortManager.h"
#include "lib/protocolmanager/Probe.h"
#include "lib/usb/DeviceCap.h"

#include <wx/timer.h>

#include <memory>
#include <vector>

namespace Quarn::ProtocolManager {

// The port manager for several connected instruments: probes wait for the maker's devices,
// each probed instrument is judged against the accepted devices, and the one to use
// is taken without asking when it is the only compatible one, else chosen by the user in
// the "Connect Instrument" dialog. The chosen instrument is remembered by product id and
// serial number and taken again when it comes back. Main thread only.
class CPortManagerMulti : public wxTimer, public CPortManagerBase, public IProbe, public IProbeDialog {
public:
    static constexpr size_t kProbeCount = 10;
    // After the last probe completed, before the choice is made.
    static constexpr int kChooseDelayMs = 500;
    // After the shutdown for another instrument, before that one is taken.
    static constexpr int kSelectDelayMs = 50;

    enum ETimerMode : int32_t { kTimerIdle = 0, kTimerChoose = 1, kTimerSelect = 2 };

    // Without a backend the platform's bus is used. A failing USB layer leaves the selector
    // without probes, silently.
    CPortManagerMulti(IPortManager& owner, const USB::CDeviceSpec& spec,
                      const FMakeProbeListDialog& makeDialog,
                      std::unique_ptr<USB::IBackend> backend = nullptr);
    ~CPortManagerMulti() override;
    CPortManagerMulti(const CPortManagerMulti&) = delete;
    CPortManagerMulti& operator=(const CPortManagerMulti&) = delete;

    void Notify() override;
    void OpenSelectDialog() override;
    void DisconnectSelected() override;
    // The selected instrument's port; with none, a port that never opens.
    Port::CPortUSB* GetPort() const override;
    const CDeviceCapExt& GetDeviceCapExt() const override;
    void OnProbeCompleted(CProbe& probe, IProbe::EResult result) override;
    void OnProbeDisconnected(CProbe& probe) override;
    void OnOK(int32_t deviceId) override;
    void OnCancel() override;
    void Select_OnShutdownCompleted() override;

    const std::vector<std::unique_ptr<CProbe>>& GetProbes() const { return m_probes; }
    CProbe* GetSelectedProbe() const { return m_selectedProbe; }
    // The capabilities of the instrument taken again when it comes back; null when none.
    const CDeviceCapExt* GetRememberedCap() const { return m_rememberedCap.get(); }
    ETimerMode GetTimerMode() const { return m_timerMode; }
    int32_t GetPendingDevice() const { return m_pendingDevice; }
    IProbeListDialog& GetDialog() const { return *m_dialog; }

private:
    void Select(CProbe& probe);
    void UpdateDialogList();
    void StartTimer(ETimerMode mode, int milliseconds);
    // Keeps up to ten probes waiting for devices.
    void CreateProbes();
    // Destroys every probe but the one kept, which may be null.
    void DestroyProbesExcept(const CProbe* kept);
    // The probe of a device number that has finished probing, or null.
    CProbe* FindDoneProbe(int32_t deviceId) const;
    bool IsRemembered(const CProbe& probe) const;

    ETimerMode m_timerMode = kTimerIdle;
    IPortManager& m_owner;
    std::unique_ptr<USB::CFactory> m_factory;
    std::vector<std::unique_ptr<CProbe>> m_probes;
    USB::CDeviceSpec m_spec;
    CProbe* m_selectedProbe = nullptr;
    std::unique_ptr<IProbeListDialog> m_dialog;
    int32_t m_pendingDevice = -1;
    std::unique_ptr<CDeviceCapExt> m_rememberedCap;
    mutable std::unique_ptr<Port::CPortUSB> m_dummyPort;

    wxDECLARE_ABSTRACT_CLASS(CPortManagerMulti);
};

// The text of a row in the "Connect Instrument" dialog: the USB product name with the OS
// version (and the build of an odd version) of a connected instrument, followed by the
// verdict of an incompatible one; for an instrument that is not connected, the verdict alone.
wxString FormatProbeRow(const CProbe& probe);

} // namespace Quarn::ProtocolManager
