#pragma once

#include "app/project/FileResult.h"
#include "app/project/ParamIds.h"
#include "app/project/ParamObject.h"

namespace Project {

class CProjectFile;

template <> struct SParamTable<EParamNote> {
    static constexpr const char* kName = "note";
    static constexpr uint32_t kCount = 2;
    static const SAttribute s_attr[kCount];
};

// The per-key record of the instrument: a gain factor and a detune for one
// key, stored as a "note_info" block.
class CNote : public TplParamObject<CNote, EParamNote> {
public:
    CNote() = default;
    explicit CNote(int32_t noteNumber) : m_noteNumber(noteNumber) {}

    int32_t GetNoteNumber() const { return m_noteNumber; }

    // A note made without a key (-1) refuses every value.
    CParamMap::ESet Set(EParamNote p, const SValue& value);

    EFileResult WriteTo(CProjectFile& file) const;
    // A key outside 0 to 127 is refused with kOutOfRange: every key of the
    // instrument indexes its per-key tables.
    EFileResult ReadFrom(CProjectFile& file);

private:
    int32_t m_noteNumber = -1;
};

} // namespace Project
