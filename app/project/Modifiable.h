#pragma once

#include "app/project/FileResult.h"

#include <cstdint>

namespace Project {

class CProjectFile;

// The changed flag and modification time that every model object carries.
// Objects that own other model objects override the three virtual operations
// so that they cover their parts.
class CModifiable {
public:
    CModifiable() = default;
    CModifiable(const CModifiable&) = default;
    CModifiable& operator=(const CModifiable&) = default;
    virtual ~CModifiable() = default;

    // Whole seconds since 1970-01-01 UTC; 0 until the first change, -1 when
    // the time could not be represented.
    virtual int64_t Modify_GetTime() const { return m_modifyTime; }
    virtual bool Modify_HasChanged() const { return m_changed; }
    // Stores the flag; setting it also stamps the current time.
    virtual void Modify_SetChanged(bool changed);
    // Takes this object's own time (not its parts') from another, leaving the flag: a state
    // that comes back by undo or redo keeps the times it was written with.
    void Modify_KeepTimeOf(const CModifiable& source) { m_modifyTime = source.m_modifyTime; }

    // The one line "m_modifyDate" holding the time.
    EFileResult WriteTo(CProjectFile& file) const;
    EFileResult ReadFrom(CProjectFile& file);

    // The stored time for a clock reading in milliseconds since the epoch:
    // truncated to seconds, -1 when negative or beyond 2147483646 seconds.
    static int64_t S_ToModifyTime(int64_t millis);

private:
    int64_t m_modifyTime = 0;
    bool m_changed = false;
};

} // namespace Project
