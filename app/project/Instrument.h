#pragma once

#include "app/project/EmbeddedPreset.h"
#include "app/project/EmbeddedProgram.h"
#include "app/project/FileResult.h"
#include "app/project/Note.h"
#include "app/project/ParamIds.h"
#include "app/project/ParamObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Project {

// The checksum value (m_crc, m_crcProj) that means "no sample file".
inline constexpr uint32_t kNoCrc = 4294967295u;

class CProject;
class CProjectFile;

template <> struct SParamTable<EParamGlobal> {
    static constexpr const char* kName = "instrument";
    static constexpr uint32_t kCount = 37;
    static const SAttribute s_attr[kCount];
};

// Everything of a project that is no zone, stroke or media file: the
// instrument-wide parameters, one note per key of the keyboard, the per-key
// gain curve built from eight macro gains, and the embedded program, style
// and preset. Writes and reads the "instrument" block with its "map_info"
// block of media, note and zone key maps.
class CInstrument : public TplParamObject<CInstrument, EParamGlobal> {
    using NoteList = std::vector<std::unique_ptr<CNote>>;

public:
    using NoteIterator = NoteList::iterator;
    using NoteConstIterator = NoteList::const_iterator;

    // The key of the holding zone; its note is the first of the list.
    static constexpr int32_t kHoldingKey = 126;

    CInstrument();
    // A deep copy, then marked unchanged with all its parts (times stay as copied).
    CInstrument(const CInstrument& other);
    CInstrument& operator=(const CInstrument&) = delete;
    ~CInstrument() override;

    // Deletes every note.
    void Dispose();

    // True when the value changed; a changed macro gain recomputes the gain curve.
    bool Set(EParamGlobal p, const SValue& value);

    NoteIterator NoteBegin() { return m_notes.begin(); }
    NoteIterator NoteEnd() { return m_notes.end(); }
    NoteConstIterator NoteBegin() const { return m_notes.begin(); }
    NoteConstIterator NoteEnd() const { return m_notes.end(); }
    int32_t GetNoteCnt() const { return static_cast<int32_t>(m_notes.size()); }
    const CNote* GetNote(int32_t key) const;
    CNote* GetNote(int32_t key);

    // The gain curve's factor of a key (1.0 outside 0 to 127).
    double GetMacroNoteGain(int32_t key) const;
    // Macro gain times the note's gain, held within the editor's gain limits.
    double GetFinalNoteGain(int32_t key) const;
    void CalcNoteGainMacro();

    const CEmbeddedProgram& GetEmbeddedProgram() const { return m_program; }
    CEmbeddedProgram& GetEmbeddedProgram() { return m_program; }
    // The program changes only through reading a file or its own operations.
    void SetEmbeddedProgram(const CEmbeddedProgram&) {}
    const CEmbeddedStyle& GetEmbeddedStyle() const { return m_style; }
    const CEmbeddedPreset& GetEmbeddedPreset() const { return m_preset; }
    CEmbeddedPreset& GetEmbeddedPreset() { return m_preset; }

    int64_t Modify_GetTime() const override;
    bool Modify_HasChanged() const override;
    void Modify_SetChanged(bool changed) override;

    EFileResult WriteTo(const CProject& project, CProjectFile& file) const;
    EFileResult ReadFrom(CProject& project, CProjectFile& file);
    EFileResult WriteTo_Map(const CProject& project, CProjectFile& file) const;
    EFileResult ReadFrom_Map(CProject& project, CProjectFile& file);
    EFileResult Category_WriteTo(CProjectFile& file) const;
    EFileResult Category_ReadFrom(CProjectFile& file);
    EFileResult Equalizer_WriteTo(CProjectFile& file) const;
    EFileResult Equalizer_ReadFrom(CProjectFile& file);

private:
    // The modifiable parts after the instrument itself: program, style, preset, notes.
    template <typename TSelf, typename TVisit> static void ForEachPart(TSelf& self, TVisit visit);

    NoteList m_notes;
    std::array<double, 128> m_macroNoteGains;
    CEmbeddedProgram m_program;
    CEmbeddedStyle m_style;
    CEmbeddedPreset m_preset;
};

} // namespace Project
