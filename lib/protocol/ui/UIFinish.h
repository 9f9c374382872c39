#pragma once

#include "lib/protocol/ui/UIMessages.h"

namespace Quarn::Protocol::UI {

// Receives the instrument's answers to the display client's timed requests.
class IUIFinish {
public:
    enum EResult { kSuccess = 0, kRefused = 1 };

    virtual void OnBeginSent(EResult result) = 0;
    virtual void OnEndSent(EResult result) = 0;
    // displays holds count entries (none after a refusal).
    virtual void OnInfoRecevied(EResult result, int count, const Dufa::Protocol::UI::SDispAttr* displays) = 0;
    virtual ~IUIFinish() = default;
};

} // namespace Quarn::Protocol::UI
