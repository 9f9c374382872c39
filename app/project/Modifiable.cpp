/*
 * Stamps the time of a change in whole seconds and stores it as one line; the changed flag is not
 * written.
 */
#include "app/project/Modifiable.h"

#include "app/project/ProjectFile.h"

#include <wx/time.h>

namespace Project {

void CModifiable::Modify_SetChanged(bool changed) {
    m_changed = changed;
    // Clearing the flag keeps the last time.
    if (changed)
        m_modifyTime = S_ToModifyTime(wxGetUTCTimeMillis().GetValue());
}

int64_t CModifiable::S_ToModifyTime(int64_t millis) {
    if (millis < 0)
        return -1;
    const int64_t seconds = millis / 1000;
    // 2147483646999 ms still gives 2147483646.
    return seconds > 2147483646 ? -1 : seconds;
}

EFileResult CModifiable::WriteTo(CProjectFile& file) const {
    return file.Write("m_modifyDate", m_modifyTime);
}

EFileResult CModifiable::ReadFrom(CProjectFile& file) {
    return file.Read("m_modifyDate", m_modifyTime);
}

} // namespace Project
