#pragma once

// What the multi-instrument selector needs of its "Connect Instrument" dialog. The window
// itself lives with the protocol manager's windows; the selector holds it by this interface.

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace Quarn::ProtocolManager {

// What the dialog reports of the user's choice.
class IProbeDialog {
public:
    virtual ~IProbeDialog() = default;
    virtual void OnOK(int32_t deviceId) = 0;
    virtual void OnCancel() = 0;
};

class IProbeListDialog {
public:
    // One row: the instrument of a device number.
    struct SListEntry {
        // The device number, which is also the row position.
        int32_t id = -1;
        wxString text;
        // The instrument in use.
        bool selected = false;
        bool compatible = false;
    };

    virtual ~IProbeListDialog() = default;
    virtual void SetInterface(IProbeDialog* listener) = 0;
    // Removes every row.
    virtual void Clear() = 0;
    virtual void Add(const SListEntry& entry) = 0;
    virtual bool Dialog_IsShown() const = 0;
    virtual void Dialog_Hide() = 0;
    // Shows the dialog until the user has chosen or it is hidden.
    virtual void Dialog_ShowModal() = 0;
};

using FMakeProbeListDialog = std::function<std::unique_ptr<IProbeListDialog>()>;

} // namespace Quarn::ProtocolManager
