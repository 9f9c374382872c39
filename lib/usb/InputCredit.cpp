#include "lib/usb/InputCredit.h"

namespace Quarn::USB {

std::shared_ptr<const CInputPlace> CInputCredit::TakePlace() {
    {
        std::lock_guard lock(m_mutex);
        ++m_taken;
    }
    return std::make_shared<const CInputPlace>(shared_from_this());
}

bool CInputCredit::MayReadOn(EPipe pipe) {
    std::lock_guard lock(m_mutex);
    if (m_taken < kPlaces)
        return true;
    m_held[Index(pipe)] = true;
    return false;
}

void CInputCredit::Forget() {
    std::lock_guard lock(m_mutex);
    m_held.fill(false);
}

void CInputCredit::Detach() {
    std::lock_guard lock(m_mutex);
    m_held.fill(false);
    m_readOn = nullptr;
}

void CInputCredit::GiveBack() {
    std::array<bool, 3> resumed{};
    ReadOn readOn;
    {
        std::lock_guard lock(m_mutex);
        --m_taken;
        if (m_taken >= kPlaces || !m_readOn)
            return;
        resumed = m_held;
        m_held.fill(false);
        readOn = m_readOn;
    }
    for (EPipe pipe : {EPipe::BulkIn, EPipe::Interrupt})
        if (resumed[Index(pipe)])
            readOn(pipe);
}

} // namespace Quarn::USB
