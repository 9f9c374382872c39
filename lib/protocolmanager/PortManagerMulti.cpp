/*
 * Keeps a set of probes, each looking at one instrument, and lets one of them become the
 * connection. Finished probes are judged for compatibility and listed in the dialog; a timer then
 * picks the only compatible one or shows the dialog. Choosing another instrument while connected
 * takes a round trip: the owner shuts down first, its completion starts the timer, and the timer
 * selects the probe. The selected probe lends its port and capabilities to the owner.
 */
#include "lib/protocolmanager/PortManagerMulti.h"

#include "lib/protocol/usb/PortUSB.h"
#include "lib/usb/Factory.h"

#include <algorithm>

namespace Quarn::ProtocolManager {

wxIMPLEMENT_ABSTRACT_CLASS(CPortManagerMulti, wxTimer);

namespace {

const char* const kIncompatible = "Incompatible: ";
const char* const kProductMismatch = " Product does not match.";
const char* const kUnknownInterfaceType = " Interface type is unknown.";

wxString GetResultText(IProbe::EResult result) {
    switch (result) {
    case IProbe::kQueryTimeout:
        return "Error: Probe timeout";
    case IProbe::kUnknownInterface:
        return "Error: Unknown interface";
    case IProbe::kAccessDenied:
        return "Error: Device opened by another application";
    default:
        return "Error: Unknown error";
    }
}

} // namespace

wxString FormatProbeRow(const CProbe& probe) {
    const Port::CPortUSB* port = probe.GetPort();
    // Without a connected port there are no capabilities to show, so the row is the text stored by
    // OnProbeCompleted.
    if (!port || !port->IsConnected())
        return probe.User_GetString();
    const CDeviceCapExt& caps = probe.GetDeviceCapExt();
    // The version is held in hundredths, and an odd one also shows its build: 120 gives "v1.20",
    // 121 with build 7 gives "v1.21 b7".
    wxString version = wxString::Format("v%.2f", caps.GetVersion() / 100.0);
    if (caps.GetVersion() % 2 != 0)
        version += wxString::Format(" b%d", int(caps.GetBuild()));
    wxString text = wxString::Format("%s (%s)", caps.GetProductName(), version);
    if (!probe.User_IsCompatible())
        text += " " + probe.User_GetString();
    return text;
}

CPortManagerMulti::CPortManagerMulti(IPortManager& owner, const USB::CDeviceSpec& spec,
                                     const FMakeProbeListDialog& makeDialog,
                                     std::unique_ptr<USB::IBackend> backend)
    : m_owner(owner), m_spec(spec) {
    try {
        m_factory = std::make_unique<USB::CFactory>(this, wxID_ANY, std::move(backend));
    } catch (const USB::XUSBException&) {
        // Without a factory CreateProbes does nothing, so the dialog simply stays empty.
        m_factory.reset();
    }
    m_dialog = makeDialog();
    m_dialog->SetInterface(this);
    CreateProbes();
}

CPortManagerMulti::~CPortManagerMulti() {
    // The timer stops first, so it cannot fire into a half-destroyed object. The probes go before
    // the factory they were made with.
    Stop();
    m_selectedProbe = nullptr;
    m_pendingDevice = -1;
    m_rememberedCap.reset();
    m_probes.clear();
    m_dummyPort.reset();
    m_factory.reset();
    m_dialog.reset();
}

Port::CPortUSB* CPortManagerMulti::GetPort() const {
    if (m_selectedProbe)
        return m_selectedProbe->GetPort();
    // Made on first use, so callers get a port that is not connected instead of a null pointer
    // while nothing is selected.
    if (!m_dummyPort)
        m_dummyPort = std::make_unique<Port::CPortUSB>(nullptr, nullptr, USB::kPendingWait);
    return m_dummyPort.get();
}

const CDeviceCapExt& CPortManagerMulti::GetDeviceCapExt() const {
    return m_selectedProbe ? m_selectedProbe->GetDeviceCapExt() : CDeviceCapExt::g_nullCapExt;
}

void CPortManagerMulti::CreateProbes() {
    if (!m_factory)
        return;
    // Tops the set up to kProbeCount; a selected probe that was kept counts towards it.
    while (m_probes.size() < kProbeCount)
        m_probes.push_back(std::make_unique<CProbe>(*this, m_factory.get(), Dufa::kAnyInstrument));
}

void CPortManagerMulti::DestroyProbesExcept(const CProbe* kept) {
    // A null argument matches no probe and so removes them all.
    std::erase_if(m_probes, [kept](const std::unique_ptr<CProbe>& probe) { return probe.get() != kept; });
}

CProbe* CPortManagerMulti::FindDoneProbe(int32_t deviceId) const {
    for (const auto& probe : m_probes)
        if (probe->IsDone() && probe->GetDeviceCapExt().GetDeviceID() == deviceId)
            return probe.get();
    return nullptr;
}

bool CPortManagerMulti::IsRemembered(const CProbe& probe) const {
    const CDeviceCapExt& caps = probe.GetDeviceCapExt();
    // Product and serial number together identify the same instrument across reconnections. The
    // caller must have checked that m_rememberedCap is set.
    return caps.GetProductID() == m_rememberedCap->GetProductID() &&
           caps.GetSerialNumber() == m_rememberedCap->GetSerialNumber();
}

void CPortManagerMulti::StartTimer(ETimerMode mode, int milliseconds) {
    // One timer serves both purposes, so a new start replaces the waiting mode and its delay.
    m_timerMode = mode;
    StartOnce(milliseconds);
}

void CPortManagerMulti::OnProbeCompleted(CProbe& probe, IProbe::EResult result) {
    // A probe that did not finish is marked incompatible as well, with the reason as its row text.
    if (result != IProbe::kProbed || !probe.IsDone()) {
        probe.User_SetCompatible(false);
        probe.User_SetString(GetResultText(result));
    } else {
        const CDeviceCapExt& caps = probe.GetDeviceCapExt();
        // Both reasons can apply and are then both appended; the text is stored only if one did.
        wxString text = kIncompatible;
        bool compatible = m_spec.IsCompatible(caps.GetProductID());
        if (!compatible)
            text += kProductMismatch;
        if (caps.GetInterfaceType() != Dufa::USB::kInterfaceMain) {
            text += kUnknownInterfaceType;
            compatible = false;
        }
        probe.User_SetCompatible(compatible);
        if (!compatible)
            probe.User_SetString(text);
    }
    UpdateDialogList();
    // The user's choice is about to be taken: asking again would drop it.
    if (m_timerMode == kTimerSelect)
        return;
    // With nothing remembered, each completed probe restarts the delay, so the choice waits until
    // the probes have settled. A remembered instrument is taken up again without asking, and
    // others are only listed.
    if (!m_rememberedCap || m_dialog->Dialog_IsShown()) {
        StartTimer(kTimerChoose, kChooseDelayMs);
        return;
    }
    if (IsRemembered(probe))
        Select(probe);
}

void CPortManagerMulti::UpdateDialogList() {
    m_dialog->Clear();
    for (const auto& probe : m_probes) {
        if (!probe->IsDone())
            continue;
        IProbeListDialog::SListEntry entry;
        entry.id = probe->GetDeviceCapExt().GetDeviceID();
        entry.text = FormatProbeRow(*probe);
        entry.selected = probe.get() == m_selectedProbe;
        entry.compatible = probe->User_IsCompatible();
        m_dialog->Add(entry);
    }
}

void CPortManagerMulti::Notify() {
    const ETimerMode mode = m_timerMode;
    // Cleared before acting, because Select and the modal dialog can lead to a new start of the
    // timer.
    m_timerMode = kTimerIdle;
    if (mode == kTimerSelect) {
        // Looked up by id, since the probe chosen in the dialog may have gone during the shutdown.
        if (CProbe* probe = FindDoneProbe(m_pendingDevice)) {
            m_pendingDevice = -1;
            Select(*probe);
        }
        return;
    }
    if (mode != kTimerChoose || m_dialog->Dialog_IsShown())
        return;
    std::vector<CProbe*> compatible;
    for (const auto& probe : m_probes)
        if (probe->IsDone() && probe->User_IsCompatible())
            compatible.push_back(probe.get());
    // Only a single compatible instrument is taken without asking; none or several bring up the
    // dialog.
    if (compatible.size() == 1)
        Select(*compatible.front());
    else
        m_dialog->Dialog_ShowModal();
}

void CPortManagerMulti::Select(CProbe& probe) {
    m_dialog->Dialog_Hide();
    Stop();
    // The connection to the instrument given up lives on its port: it ends before the port goes.
    if (m_selectedProbe && m_selectedProbe != &probe && m_selectedProbe->GetPort()->IsConnected()) {
        // Cleared before the report, so GetPort and GetDeviceCapExt no longer lead to the old
        // instrument while the owner closes down.
        m_selectedProbe = nullptr;
        m_owner.OnPortClosed();
    }
    DestroyProbesExcept(&probe);
    m_selectedProbe = &probe;
    // A copy, so it outlives the probe and can recognise the instrument when it returns.
    m_rememberedCap = std::make_unique<CDeviceCapExt>(probe.GetDeviceCapExt());
    // Comes last: the owner will ask for the port and capabilities, which must already be those of
    // the new probe.
    m_owner.OnPortOpened();
}

void CPortManagerMulti::OnOK(int32_t deviceId) {
    // The instrument in use was picked again, so there is no connection to change.
    if (deviceId == GetDeviceCapExt().GetDeviceID()) {
        OnCancel();
        return;
    }
    // Noted before the request, because the shutdown may complete within that call.
    m_pendingDevice = deviceId;
    m_owner.Select_OnShutdownRequest();
}

void CPortManagerMulti::Select_OnShutdownCompleted() {
    // The selection waits for the timer, so the calls of the ending run have returned before
    // Select closes the old connection.
    StartTimer(kTimerSelect, kSelectDelayMs);
}

void CPortManagerMulti::OnCancel() {
    // Only a set without a selection is thrown away; the probe of a live connection stays.
    if (!m_selectedProbe)
        DestroyProbesExcept(nullptr);
}

void CPortManagerMulti::OpenSelectDialog() {
    // Only the selected probe survives; the others are made anew to look at the instruments
    // present now.
    DestroyProbesExcept(m_selectedProbe);
    CreateProbes();
    UpdateDialogList();
    m_dialog->Dialog_ShowModal();
}

void CPortManagerMulti::OnProbeDisconnected(CProbe& probe) {
    UpdateDialogList();
    if (&probe != m_selectedProbe)
        return;
    // The remembered capabilities are kept, so the same instrument is selected again when a probe
    // finds it.
    m_owner.OnPortClosed();
    CreateProbes();
}

void CPortManagerMulti::DisconnectSelected() {
    if (!m_selectedProbe)
        return;
    if (Port::CPortUSB* port = m_selectedProbe->GetPort())
        port->Close();
    m_owner.OnPortClosed();
    // The comparison reads m_selectedProbe, so the pointer is cleared only after the removal.
    std::erase_if(m_probes,
                  [this](const std::unique_ptr<CProbe>& probe) { return probe.get() == m_selectedProbe; });
    m_selectedProbe = nullptr;
    // Forgotten on purpose here, unlike after an unplug: the instrument is not taken up again by
    // itself as the remembered one.
    m_rememberedCap.reset();
    UpdateDialogList();
}

} // namespace Quarn::ProtocolManager
