/*
 * Stores a failure message in the entry when a display call answers nonzero, and fails an info
 * request at once without a display.
 */
#include "lib/protocolmanager/UIRequests.h"

namespace Quarn::ProtocolManager {

int32_t CUIReqBase::Check(int32_t result, const wxString& failure) {
    if (result != 0)
        m_error.message = failure;
    return result;
}

int32_t CUIReqInfo::Execute() {
    if (!m_display) {
        m_error.message = "UIManager is null";
        return 1;
    }
    return Check(m_display->SendInitAsync(), "Unable to execute UIInfo");
}

} // namespace Quarn::ProtocolManager
