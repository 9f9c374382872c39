/*
 * Guards and stores the gain and detune of one key. The key number decides whether values are
 * accepted, and reading a block sets it before the rows. Writer and reader pass through key, rows,
 * time and closing brace in the same order.
 */
#include "app/project/Note.h"

#include "app/project/ProjectFile.h"

namespace Project {

// The gain stands first although its identifier is 1: the file keeps this order.
const SAttribute SParamTable<EParamNote>::s_attr[SParamTable<EParamNote>::kCount] = {
    SAttribute::S_Row<double>(1, "m_gain", -SAttribute::kDoubleMax, SAttribute::kDoubleMax, 1.0, 10, 54),
    SAttribute::S_Row<int32_t>(0, "m_detune", SAttribute::kIntMin, SAttribute::kIntMax, 0, 10, 54),
};

CParamMap::ESet CNote::Set(EParamNote p, const SValue& value) {
    if (m_noteNumber == -1)
        return CParamMap::kInvalid;
    return TplParamObject::Set(p, value);
}

EFileResult CNote::WriteTo(CProjectFile& file) const {
    EFileResult result = file.Write("note_info {");
    // Nothing is indented yet, so this exit needs no matching decrease.
    if (result != EFileResult::kSuccess)
        return result;
    file.IncreaseIndent();
    result = file.Write("m_no", m_noteNumber);
    if (result == EFileResult::kSuccess)
        result = file.WriteRows(m_params, 0, m_params.GetRowCount());
    if (result == EFileResult::kSuccess)
        result = CModifiable::WriteTo(file);
    // Reached after a failed step too, which keeps the indent balanced.
    file.DecreaseIndent();
    return result == EFileResult::kSuccess ? file.Write("}") : result;
}

EFileResult CNote::ReadFrom(CProjectFile& file) {
    EFileResult result = file.Read("note_info {");
    // Read into a local copy, so a failed read or a refused number leaves the note's own key as it
    // was.
    int32_t noteNumber = m_noteNumber;
    if (result == EFileResult::kSuccess)
        result = file.Read("m_no", noteNumber);
    if (result != EFileResult::kSuccess)
        return result;
    if (noteNumber < 0 || noteNumber > 127)
        return EFileResult::kOutOfRange;
    m_noteNumber = noteNumber;
    result = file.ReadRows(m_params, 0, m_params.GetRowCount());
    if (result == EFileResult::kSuccess)
        result = CModifiable::ReadFrom(file);
    return result == EFileResult::kSuccess ? file.Read("}") : result;
}

} // namespace Project
