/*
 * Reads and writes the parameters of the project's instrument, its notes, its embedded preset and
 * the system settings. A write to the first three asks whether the edit is refused, then opens a
 * CScopedAccess and queues a CSyncItem for the parameter. Global and system sets are announced
 * only when the store reports a change, note and preset sets regardless. The Note_ writers all end
 * in Note_Change, and the getters turn the stored SValue into a plain type.
 */
#include "app/project/Project.h"

namespace Project {

void CProject::Set(EParamGlobal p, const SValue& value) {
    if (Edit_RefusedSet(*m_instrument, p, value))
        return;
    CScopedAccess access(*this);
    if (m_instrument->Set(p, value))
        Sync_Request(CSyncItem(p));
}

int32_t CProject::Category_GetCategory() const {
    return Get(EParamGlobal::m_categoryCategory).ToInt();
}

// Only the low byte is handed out, so a stored 0x0203 reads as 3. Timbre and envelope are cut the
// same way, while category and motion are returned whole.
int32_t CProject::Category_GetSubCategory() const {
    return Get(EParamGlobal::m_categorySubCategory).ToInt() & 0xFF;
}

int32_t CProject::Category_GetTimbre() const {
    return Get(EParamGlobal::m_categoryTimbre).ToInt() & 0xFF;
}

int32_t CProject::Category_GetEnvelope() const {
    return Get(EParamGlobal::m_categoryEnvelope).ToInt() & 0xFF;
}

int32_t CProject::Category_GetMotion() const {
    return Get(EParamGlobal::m_categoryMotion).ToInt();
}

wxString CProject::Category_GetOrigin() const {
    return Get(EParamGlobal::m_categoryOrigin).GetText();
}

wxString CProject::Category_GetProduction() const {
    return Get(EParamGlobal::m_categoryProduction).GetText();
}

bool CProject::IsLoopDecayEnabled() const {
    return Get(EParamGlobal::m_loopDecayEnabled).ToBool();
}

double CProject::GetLoopDecayHi() const {
    return Get(EParamGlobal::m_loopDecayHi).GetNumber();
}

double CProject::GetLoopDecayLo() const {
    return Get(EParamGlobal::m_loopDecayLo).GetNumber();
}

double CProject::GetGain() const {
    return Get(EParamGlobal::m_gain).GetNumber();
}

int32_t CProject::GetDetune() const {
    return Get(EParamGlobal::m_detune).ToInt();
}

int32_t CProject::GetEmphasisMode() const {
    return Get(EParamGlobal::m_emphasisMode).ToInt();
}

// A null value means the note's default. The refusal check needs a concrete value even then, so it
// is given the default from the note's attributes. A key without a note is ignored.
void CProject::Note_Change(int32_t key, EParamNote p, const SValue* value) {
    CNote* note = m_instrument->GetNote(key);
    if (!note || Edit_RefusedSet(*note, p, value ? *value : SValue(note->GetAttributes(p).m_default)))
        return;
    CScopedAccess access(*this);
    // Notes announce every set, changed or not.
    Sync_Request(CSyncItem(key, p));
    if (value)
        note->Set(p, *value);
    else
        note->SetDefault(p);
}

void CProject::Note_Set(int32_t key, EParamNote p, const SValue& value) {
    Note_Change(key, p, &value);
}

// The iterator only supplies the note number; the note is looked up again by it.
void CProject::Note_Set(CInstrument::NoteConstIterator note, EParamNote p, const SValue& value) {
    Note_Change((*note)->GetNoteNumber(), p, &value);
}

void CProject::Note_SetDefault(CInstrument::NoteConstIterator note, EParamNote p) {
    Note_Change((*note)->GetNoteNumber(), p, nullptr);
}

void CProject::Note_FSet(EParamNote p, const SValue& value) {
    if (Focus_IsValid())
        Note_Set(Focus_GetNoteId(), p, value);
}

void CProject::Preset_Set(EParamPreset p, const SValue& value) {
    if (Edit_RefusedSet(m_instrument->GetEmbeddedPreset(), p, value))
        return;
    CScopedAccess access(*this);
    Sync_Request(CSyncItem(p));
    m_instrument->GetEmbeddedPreset().Set(p, value);
}

void CProject::System_Set(EParamSystem p, const SValue& value) {
    CScopedAccess access(*this);
    if (S_System().Set(p, value))
        Sync_Request(CSyncItem(p));
}

} // namespace Project
