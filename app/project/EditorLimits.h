#pragma once

#include "app/project/Settings.h"

// The editor limits the project operations keep. They come from the settings
// object; a program that builds projects without one (a converter, a test)
// gets the same fixed values.
namespace Project::Limits {

inline int KbdLoNote() {
    return CSettings::S_Get() ? CSettings::S_Get()->GetKbdLoNote() : 17;
}
inline int KbdHiNote() {
    return CSettings::S_Get() ? CSettings::S_Get()->GetKbdHiNote() : 108;
}
inline int MaxStrokesPerZone() {
    return CSettings::S_Get() ? CSettings::S_Get()->GetMaxStrokesPerZone() : 16;
}
inline int MaxNoteExtend() {
    return CSettings::S_Get() ? CSettings::S_Get()->GetMaxNoteExtendZenta() : 24;
}

} // namespace Project::Limits
