/*
 * Compares what a connected instrument reports with what the manager can speak, and builds the
 * texts for the outcome. CheckProtocols runs one CChecker over the protocols asked for; each check
 * returns whether the version is usable and otherwise adds its complaint to a shared message. The
 * remaining functions turn the same capabilities into a product identity or a line of text and
 * keep no state.
 */
#include "lib/protocolmanager/ConnectionChecks.h"

#include "lib/protocol/filetransfer/FileTransferTypes.h"
#include "lib/protocol/instrctrl/InstrCtrlBase.h"

namespace Quarn::ProtocolManager {

namespace {

using Dufa::Port::EProtocolID;

constexpr int kFileTransferOldest = 3;
constexpr int kDisplayVersion = 1;
constexpr int kMIDIXVersion = 0;

wxString UpdatesSentence() {
    // One operand must be a wxString, since C++ cannot add two character pointers.
    return wxString("\n\nPlease visit ") + kMakerWebAddress + " for the latest software updates.";
}

// Appends the protocol's complaint to the message unless the version is usable.
class CChecker {
public:
    CChecker(const CDeviceCapExt& caps, wxString& message) : m_caps(caps), m_message(message) {}

    bool FileTransfer() {
        if (!m_caps.Protocol_IsSupported(Dufa::Port::kProtocolFileTransfer))
            return Refuse("FileTransfer protocol is not supported.\n");
        const int version = m_caps.Protocol_GetVersion(Dufa::Port::kProtocolFileTransfer);
        if (Dufa::Protocol::FileTransfer::IsSupported(static_cast<unsigned int>(version)))
            return true;
        // Two lines are added: the versions first, then which side is too old. With 10 as the
        // newest, a refused version 11 points to the manager and a refused 2 to the instrument.
        // The first result is dropped because the second Refuse returns false as well.
        Refuse(wxString::Format("FileTransfer protocol v%d (or minimum V%d) is required, v%d was found.\n",
                                kFileTransferNewest, kFileTransferOldest, version));
        return Refuse(version > kFileTransferNewest ? "(Vesk Sound Manager seems outdated)\n"
                                                    : "(Vesk instrument OS seems outdated)\n");
    }

    bool Display() {
        if (!m_caps.Protocol_IsSupported(Dufa::Port::kProtocolUI))
            return Refuse("UI Protocol is not supported");
        const int version = m_caps.Protocol_GetVersion(Dufa::Port::kProtocolUI);
        return version == kDisplayVersion ||
               Refuse(wxString::Format("UI protocol v%d is required, v%d was found.\n", kDisplayVersion,
                                       version));
    }

    bool MIDIX() {
        if (!m_caps.Protocol_IsSupported(Dufa::Port::kProtocolMIDIX))
            return Refuse("MIDIX protocol is not supported.\n");
        const int version = m_caps.Protocol_GetVersion(Dufa::Port::kProtocolMIDIX);
        return version == kMIDIXVersion ||
               Refuse(wxString::Format("MIDIX protocol v%d is required, v%d was found.\n", kMIDIXVersion,
                                       version));
    }

    bool InstrCtrl() {
        if (!m_caps.Protocol_IsSupported(Dufa::Port::kProtocolInstrCtrl))
            return Refuse("Instrument Protocol is not supported");
        const int version = m_caps.Protocol_GetVersion(Dufa::Port::kProtocolInstrCtrl);
        return Dufa::Protocol::InstrCtrl::IsSupported(static_cast<unsigned int>(version)) ||
               Refuse(wxString::Format("Instrument Protocol v%d is not supported", version));
    }

private:
    // Returning false lets a check add its line and fail in one expression, also on the right of
    // ||.
    bool Refuse(const wxString& line) {
        m_message += line;
        return false;
    }

    // Both refer to objects of CheckProtocols, so a checker must not outlive that call.
    const CDeviceCapExt& m_caps;
    wxString& m_message;
};

} // namespace

SProtocolVerdict CheckProtocols(const CDeviceCapExt& caps, uint32_t protocols) {
    SProtocolVerdict verdict;
    // The introduction is written before the checks because they append to it; it reaches the
    // verdict only on a refusal. A version of 123 is shown as v1.23.
    wxString message = wxString::Format("The connected %s (v%.2f) does not support required protocols:\n\n",
                                        caps.GetProductName(), caps.GetVersion() / 100.0);
    CChecker checker(caps, message);
    // The inner assignment stores the protocol's own flag, then &= lowers supported if it is
    // false. No check ends the run, so the message names each protocol that failed. With protocols
    // 10 (2 + 8), file transfer and MIDIX are checked; display and instrCtrl stay false without
    // counting as refused.
    if (protocols & kSpecFileTransfer)
        verdict.supported &= verdict.fileTransfer = checker.FileTransfer();
    if (protocols & kSpecDisplay)
        verdict.supported &= verdict.display = checker.Display();
    if (protocols & kSpecMIDIX)
        verdict.supported &= verdict.midix = checker.MIDIX();
    if (protocols & kSpecInstrCtrl)
        verdict.supported &= verdict.instrCtrl = checker.InstrCtrl();
    if (!verdict.supported)
        verdict.message = message + UpdatesSentence();
    return verdict;
}

Product::SCaps GetProductCaps(const CDeviceCapExt& caps) {
    Product::SCaps product;
    product.id = static_cast<uint32_t>(caps.GetProductID());
    product.osVersion = caps.GetVersion();
    product.build = caps.GetBuild();
    // This is the version of the file-transfer protocol alone; it is 0 as long as none has been
    // set.
    product.protocolVersion =
        static_cast<uint32_t>(caps.Protocol_GetVersion(Dufa::Port::kProtocolFileTransfer));
    product.model = caps.GetModel();
    return product;
}

wxString FormatConnected(const CDeviceCapExt& caps) {
    wxString text =
        wxString::Format("Connected to %s v%.02f", caps.GetProductName(), caps.GetVersion() / 100.0);
    // Version 123 with build 7 ends in "v1.23 b7", while the even 124 ends in "v1.24".
    if (caps.GetVersion() & 1)
        text += wxString::Format(" b%d", int(caps.GetBuild()));
    return text;
}

wxString FormatProductRefusal(int result, const wxString& productName) {
    // Results other than 1 and 2, including 0, get the text for an unknown error, so call this
    // just after a refusal.
    wxString message;
    if (result == 1)
        message = "Connected product is not supported. Please check about box for supported products.";
    else if (result == 2)
        message =
            wxString::Format("The OS version of the connected %s is not supported.\n\nPlease check about box "
                             "for supported OS versions.",
                             productName);
    else
        message = "Unable to connect product. Unknown error.";
    return message + UpdatesSentence();
}

wxString FormatContentVersionRefusal() {
    return "Your version of Vesk Sound Manager cannot handle the content layout of the connected Vesk "
           "instrument.\n\nPlease upgrade Vesk Sound Manager by visiting " +
           wxString(kMakerWebAddress) + ".";
}

} // namespace Quarn::ProtocolManager
