/*
 * Keeps an instrument's parameters, notes and per-key gain curve together and moves them to and
 * from a project file. Writing and reading run as chains of lambdas in row order, so each writer
 * and its reader must name the rows in the same sequence, while only the reading side branches on
 * the format version. Rows read from a file go straight into m_params and bypass Set, so the map
 * reader rebuilds the curve itself. Zones and media belong to the project and must exist before
 * reading, because their blocks are matched to them by number.
 */
#include "app/project/Instrument.h"

#include "app/project/FileBlock.h"
#include "app/project/MediaFile.h"
#include "app/project/NoteNames.h"
#include "app/project/Project.h"
#include "app/project/Settings.h"
#include "app/project/Sync.h"
#include "app/project/Zone.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace Project {

namespace {

using G = EParamGlobal;

// The macro gains sit on the keys 24, 36, ... 108.
constexpr int32_t kFirstMacroKey = 24;
// Must stay kFirstMacroKey + 12 * (kMacroCount - 1), here 24 + 12 * 7 = 108, because the curve is
// filled in steps of twelve keys and this key is set on its own afterwards.
constexpr int32_t kLastMacroKey = 108;
constexpr int32_t kMacroCount = 8;

// Keys, gain limits and the keyboard range as the editor's settings give them.
int32_t KbdLoNote() {
    // With no settings object the range falls back to fixed note names, so an instrument can be
    // built without the editor's settings.
    return CSettings::S_Get() ? CSettings::S_Get()->GetKbdLoNote() : Utilities::GetNoteNo("F0");
}

int32_t KbdHiNote() {
    return CSettings::S_Get() ? CSettings::S_Get()->GetKbdHiNote() : Utilities::GetNoteNo("C8");
}

double MinGain_dB() {
    return CSettings::S_Get() ? CSettings::S_Get()->GetMinGain_dB() : -9.0;
}

double MinGain() {
    // The fallback converts the decibel limit to a factor: -9 dB gives 10^(-9/20), about 0.355.
    return CSettings::S_Get() ? CSettings::S_Get()->GetMinGain() : std::pow(10.0, MinGain_dB() / 20.0);
}

double MaxGain() {
    // The fallback of +9 dB is a factor of about 2.818.
    return CSettings::S_Get() ? CSettings::S_Get()->GetMaxGain() : std::pow(10.0, 9.0 / 20.0);
}

// A gain factor in decibels. A factor of zero or below (only a damaged file
// holds one) counts as the lowest gain the editor offers, so the curve never
// sees an infinite or undefined level.
double GainToDb(double gain) {
    // A gain of 1.0 gives 0 dB and 2.0 about 6.02 dB. NaN also fails the comparison and takes the
    // fallback.
    return gain > 0.0 ? 20.0 * std::log10(gain) : MinGain_dB();
}

// The order in these lists is the order of the rows in the file, for writing and reading alike, so
// reordering a list changes the file format.
const std::initializer_list<G> kCategoryRows = {
    G::m_categoryCategory, G::m_categorySubCategory, G::m_categoryTimbre, G::m_categoryEnvelope,
    G::m_categoryMotion,   G::m_categoryProduction,  G::m_categoryOrigin, G::m_categoryDynamicsEnable,
};
const std::initializer_list<G> kEqualizerRows = {
    G::m_eqLowCutFreq, G::m_eqLowCutEnable, G::m_eqMidGain_0, G::m_eqMidGain_1,   G::m_eqMidFreq_0,
    G::m_eqMidFreq_1,  G::m_eqMidQ_0,       G::m_eqMidQ_1,    G::m_eqMidEnable_0, G::m_eqMidEnable_1,
};
const std::initializer_list<G> kLoopDecayRows = {G::m_loopDecayEnabled, G::m_loopDecayHi, G::m_loopDecayLo};
const std::initializer_list<G> kMacroRows = {
    G::m_macroSpinCtrlVal_0, G::m_macroSpinCtrlVal_1, G::m_macroSpinCtrlVal_2, G::m_macroSpinCtrlVal_3,
    G::m_macroSpinCtrlVal_4, G::m_macroSpinCtrlVal_5, G::m_macroSpinCtrlVal_6, G::m_macroSpinCtrlVal_7,
};

// Relies on the eight macro identifiers being consecutive (26 to 33 in the table below).
// CalcNoteGainMacro relies on the same when it adds an index to the first one.
bool IsMacroGain(G p) {
    return p >= G::m_macroSpinCtrlVal_0 && p <= G::m_macroSpinCtrlVal_7;
}

// Stops at the first row that fails and hands its result up, so a failed write can leave the
// earlier rows in the file. An empty list succeeds.
EFileResult WriteRows(CProjectFile& file, const CParamMap& map, std::initializer_list<G> rows) {
    for (G p : rows) {
        const EFileResult result = file.WriteRow(map, static_cast<int32_t>(p));
        if (result != EFileResult::kSuccess)
            return result;
    }
    return EFileResult::kSuccess;
}

// On failure the rows already read keep their new values in the map; nothing is rolled back.
EFileResult ReadRows(CProjectFile& file, CParamMap& map, std::initializer_list<G> rows) {
    for (G p : rows) {
        const EFileResult result = file.ReadRow(map, static_cast<int32_t>(p));
        if (result != EFileResult::kSuccess)
            return result;
    }
    return EFileResult::kSuccess;
}

EFileResult ReadRow(CProjectFile& file, CParamMap& map, G p) {
    return file.ReadRow(map, static_cast<int32_t>(p));
}

// One block per zone in the project's order: the block line, "m_zoneId" and the zone's part.
template <typename TWrite>
EFileResult WriteZoneBlocks(const CProject& project, CProjectFile& file, const char* blockLine,
                            TWrite write) {
    // Zones are written by identifier, which is what ReadZoneBlocks expects from version 50 on.
    for (auto zone = project.Zone_CBegin(); zone != project.Zone_CEnd(); ++zone) {
        const EFileResult result = WriteBlock(file, blockLine, [&] {
            return Sequence([&] { return file.Write("m_zoneId", (*zone)->GetId()); },
                            [&] { return write(**zone); });
        });
        if (result != EFileResult::kSuccess)
            return result;
    }
    return EFileResult::kSuccess;
}

// count zone blocks. Files of version 49 and older name the zone by its root
// key ("m_no"), later ones by identifier. A block naming no zone of the project
// has nothing to read into: the file is damaged.
template <typename TRead>
EFileResult ReadZoneBlocks(CProject& project, CProjectFile& file, uint32_t count, const char* blockLine,
                           TRead read) {
    // Decides both the row name and the lookup: version 49 reads "m_no" and searches by root key,
    // version 50 reads "m_zoneId" and searches by identifier. The two choices must switch
    // together.
    const bool byId = file.GetFileFormatVersion() > 49;
    EFileResult result = EFileResult::kSuccess;
    for (uint32_t i = 0; i < count && result == EFileResult::kSuccess; ++i) {
        int32_t number = 0;
        // The number has to be known before the zone's part can be read, since it selects the
        // object that receives the rest of the block.
        result = Sequence([&] { return file.Read(blockLine); },
                          [&] { return file.Read(byId ? "m_zoneId" : "m_no", number); });
        if (result != EFileResult::kSuccess)
            break;
        CZone* zone = byId ? project.Zone_GetFromIdX(number) : project.Zone_GetFromRootX(number);
        result = zone ? read(*zone) : EFileResult::kParseError;
        // The closing brace is consumed here, so the read callback must stop just before it. After
        // a failure the brace is left unread and the loop ends.
        if (result == EFileResult::kSuccess)
            result = file.Read("}");
    }
    return result;
}

} // namespace

// The rows stand in the order of the identifiers 25, 24, 26 to 33, 34, 35, 0 to 11, 13, 12, 36, 14 to 23.
// clang-format off
const SAttribute SParamTable<EParamGlobal>::s_attr[SParamTable<EParamGlobal>::kCount] = {
    SAttribute::S_Row<double>(25, "m_gain", -kDblMax, kDblMax, 1.0, 10, 54),
    SAttribute::S_Row<int32_t>(24, "m_detune", kIntMin, kIntMax, 0, 10, 54),
    SAttribute::S_Row<double>(26, "m_macroSpinCtrlVal[0]", -kDblMax, kDblMax, 1.0, 10, 54),
    SAttribute::S_Row<double>(27, "m_macroSpinCtrlVal[1]", -kDblMax, kDblMax, 1.0, 10, 54),
    SAttribute::S_Row<double>(28, "m_macroSpinCtrlVal[2]", -kDblMax, kDblMax, 1.0, 10, 54),
    SAttribute::S_Row<double>(29, "m_macroSpinCtrlVal[3]", -kDblMax, kDblMax, 1.0, 10, 54),
    SAttribute::S_Row<double>(30, "m_macroSpinCtrlVal[4]", -kDblMax, kDblMax, 1.0, 10, 54),
    SAttribute::S_Row<double>(31, "m_macroSpinCtrlVal[5]", -kDblMax, kDblMax, 1.0, 10, 54),
    SAttribute::S_Row<double>(32, "m_macroSpinCtrlVal[6]", -kDblMax, kDblMax, 1.0, 10, 54),
    SAttribute::S_Row<double>(33, "m_macroSpinCtrlVal[7]", -kDblMax, kDblMax, 1.0, 10, 54),
    SAttribute::S_Bool(34, "m_normalize", false, 10, 54),
    SAttribute::S_Row<int32_t>(35, "m_emphasisMode", 0, 2, 0, 49, 54),
    SAttribute::S_String(0, "m_name", kDefaultInstrumentName, 10, 54),
    SAttribute::S_Row<uint32_t>(1, "m_crc", 0, kNoCrc, kNoCrc, 50, 54),
    SAttribute::S_Row<uint32_t>(2, "m_crcProj", 0, kNoCrc, kNoCrc, 50, 54),
    SAttribute::S_Row<int32_t>(3, "m_revision", kIntMin, kIntMax, 0, 10, 54),
    SAttribute::S_Bool(4, "m_loopDecayEnabled", false, 10, 54),
    SAttribute::S_Row<double>(5, "m_loopDecayHi", -kDblMax, kDblMax, 20.0, 10, 54),
    SAttribute::S_Row<double>(6, "m_loopDecayLo", -kDblMax, kDblMax, 20.0, 10, 54),
    SAttribute::S_Row<int32_t>(7, "m_categoryCategory", 0, 18, 15, 29, 54),
    SAttribute::S_Row<uint8_t>(8, "m_categorySubCategory", 0, 255, 0, 29, 54),
    SAttribute::S_Row<uint8_t>(9, "m_categoryTimbre", 0, 255, 0, 29, 54),
    SAttribute::S_Row<uint8_t>(10, "m_categoryEnvelope", 0, 255, 0, 29, 54),
    SAttribute::S_Row<int32_t>(11, "m_categoryMotion", 0, 4, 1, 29, 54),
    SAttribute::S_String(13, "m_categoryProduction", "Production", 29, 54),
    SAttribute::S_String(12, "m_categoryOrigin", "Origin", 29, 54),
    SAttribute::S_Bool(36, "m_categoryDynamicsEnable", false, 51, 54),
    SAttribute::S_Row<double>(14, "m_eqLowCutFreq", 0.0, 1000.0, 50.0, 32, 54),
    SAttribute::S_Bool(15, "m_eqLowCutEnable", false, 32, 54),
    SAttribute::S_Row<double>(16, "m_eqMidGain_0", -24.0, 24.0, 0.0, 32, 54),
    SAttribute::S_Row<double>(17, "m_eqMidGain_1", -24.0, 24.0, 0.0, 32, 54),
    SAttribute::S_Row<double>(18, "m_eqMidFreq_0", 0.0, 15000.0, 1000.0, 32, 54),
    SAttribute::S_Row<double>(19, "m_eqMidFreq_1", 0.0, 15000.0, 4000.0, 32, 54),
    SAttribute::S_Row<double>(20, "m_eqMidQ_0", 0.0, 10.0, 0.5, 32, 54),
    SAttribute::S_Row<double>(21, "m_eqMidQ_1", 0.0, 10.0, 0.5, 32, 54),
    SAttribute::S_Bool(22, "m_eqMidEnable_0", false, 32, 54),
    SAttribute::S_Bool(23, "m_eqMidEnable_1", false, 32, 54),
};
// clang-format on

CInstrument::CInstrument() {
    // The array has no initializer of its own. 1.0 is also what CalcNoteGainMacro yields for the
    // default macro gains, as 0 dB on each key is a factor of 1.0, so no calculation is needed
    // here.
    m_macroNoteGains.fill(1.0);
    // Both ends are included and keys ascend, so the lowest key becomes the first note, the one
    // GetNote returns for the holding key.
    for (int32_t key = KbdLoNote(); key <= KbdHiNote(); ++key)
        m_notes.push_back(std::make_unique<CNote>(key));
}

// Notes are held by unique_ptr and have to be cloned one by one. The copy keeps their order, and
// pointers to notes of the source do not refer to the copy.
CInstrument::CInstrument(const CInstrument& other)
    : TplParamObject(other), m_macroNoteGains(other.m_macroNoteGains), m_program(other.m_program),
      m_style(other.m_style), m_preset(other.m_preset) {
    m_notes.reserve(other.m_notes.size());
    for (const auto& note : other.m_notes)
        m_notes.push_back(std::make_unique<CNote>(*note));
    // Comes last so that it also reaches the notes just cloned.
    Modify_SetChanged(false);
}

CInstrument::~CInstrument() = default;

// Pointers and iterators to notes are invalid afterwards. Until notes are added again GetNote
// returns null and GetFinalNoteGain takes 1.0 as the note's gain.
void CInstrument::Dispose() {
    m_notes.clear();
}

// Any result of the base class other than kChanged counts as no change and leaves the curve as it
// is.
bool CInstrument::Set(EParamGlobal p, const SValue& value) {
    if (TplParamObject::Set(p, value) != CParamMap::kChanged)
        return false;
    if (IsMacroGain(p))
        CalcNoteGainMacro();
    return true;
}

// The holding key is answered by position, before any note number is compared. Other keys are
// searched one after another, and a key without a note gives null, so callers must check the
// result.
const CNote* CInstrument::GetNote(int32_t key) const {
    if (key == kHoldingKey)
        return m_notes.empty() ? nullptr : m_notes.front().get();
    for (const auto& note : m_notes)
        if (note->GetNoteNumber() == key)
            return note.get();
    return nullptr;
}

CNote* CInstrument::GetNote(int32_t key) {
    // The as_const picks the const overload; without it this method would call itself without end.
    // Casting const away is sound because this object is not const here.
    return const_cast<CNote*>(std::as_const(*this).GetNote(key));
}

double CInstrument::GetMacroNoteGain(int32_t key) const {
    return key >= 0 && key < static_cast<int32_t>(m_macroNoteGains.size()) ? m_macroNoteGains[key] : 1.0;
}

// With a macro gain of 2.0 and a note gain of 2.0 the product 4.0 is cut to the upper limit, about
// 2.818 without settings. For the holding key the note's gain comes from the first note, but the
// macro gain from the curve at key 126.
double CInstrument::GetFinalNoteGain(int32_t key) const {
    const CNote* note = GetNote(key);
    const double noteGain = note ? note->Get(EParamNote::m_gain).GetNumber() : 1.0;
    return std::clamp(GetMacroNoteGain(key) * noteGain, MinGain(), MaxGain());
}

// Rebuilds all 128 factors from the eight macro gains by interpolating linearly in decibels, not
// in factors. It has to run after each change to those gains, because GetMacroNoteGain only looks
// up the stored result.
void CInstrument::CalcNoteGainMacro() {
    std::array<double, kMacroCount> macroDb;
    for (int32_t k = 0; k < kMacroCount; ++k)
        macroDb[k] =
            GainToDb(Get(static_cast<G>(static_cast<int32_t>(G::m_macroSpinCtrlVal_0) + k)).GetNumber());

    std::array<double, 128> db;
    // Keys that none of the loops below reach, outside the keyboard range, stay at 0 dB and so get
    // the factor 1.0.
    db.fill(0.0);
    // Pass k fills the twelve keys from macro k - 1 up to, but not including, the key of macro k.
    // With macro 0 at 0 dB and macro 1 at 6 dB, key 30 has k = 1 and i = 6, so the weight is 0.5
    // and the level 3 dB, a factor of about 1.413.
    for (int32_t k = 1; k < kMacroCount; ++k) {
        for (int32_t i = 0; i < 12; ++i) {
            const double weight = i / 12.0;
            db[kFirstMacroKey + 12 * (k - 1) + i] = (1.0 - weight) * macroDb[k - 1] + weight * macroDb[k];
        }
    }
    // The loop ends at 24 + 12 * 6 + 11 = 107, so the last macro key needs its own assignment, and
    // the keys above copy from it.
    db[kLastMacroKey] = macroDb[kMacroCount - 1];
    // Above the last macro key the curve runs flat. The limit of 127 keeps a wider keyboard range
    // inside the array.
    for (int32_t key = kLastMacroKey + 1; key <= std::min(KbdHiNote(), 127); ++key)
        db[key] = db[kLastMacroKey];
    // Below the first macro key the curve is flat as well. This needs db[24] from the
    // interpolation, and the lower bound of 0 rules out negative indexes.
    for (int32_t key = std::max(KbdLoNote(), 0); key < kFirstMacroKey; ++key)
        db[key] = db[kFirstMacroKey];

    for (size_t key = 0; key < db.size(); ++key)
        m_macroNoteGains[key] = std::pow(10.0, db[key] / 20.0);
}

// TSelf is deduced as const or non-const, so one list of parts serves both the queries and the
// setter. A unique_ptr does not pass constness on to its note; the visitor's parameter type
// decides whether a note can be changed. A new modifiable member must be added here to take part
// in change tracking.
template <typename TSelf, typename TVisit> void CInstrument::ForEachPart(TSelf& self, TVisit visit) {
    visit(self.m_program);
    visit(self.m_style);
    visit(self.m_preset);
    for (const auto& note : self.m_notes)
        visit(*note);
}

// The latest time among the instrument itself and its parts. The qualified base call asks for the
// instrument's own time; an unqualified one would recurse.
int64_t CInstrument::Modify_GetTime() const {
    int64_t time = CModifiable::Modify_GetTime();
    ForEachPart(*this, [&](const CModifiable& part) { time = std::max(time, part.Modify_GetTime()); });
    return time;
}

bool CInstrument::Modify_HasChanged() const {
    bool changed = false;
    ForEachPart(*this, [&](const CModifiable& part) { changed = changed || part.Modify_HasChanged(); });
    return changed || CModifiable::Modify_HasChanged();
}

// Passes true down as well as false, so marking the instrument changed marks each of its parts
// changed too.
void CInstrument::Modify_SetChanged(bool changed) {
    CModifiable::Modify_SetChanged(changed);
    ForEachPart(*this, [&](CModifiable& part) { part.Modify_SetChanged(changed); });
}

EFileResult CInstrument::Category_WriteTo(CProjectFile& file) const {
    return WriteRows(file, m_params, kCategoryRows);
}

EFileResult CInstrument::Category_ReadFrom(CProjectFile& file) {
    return ReadRows(file, m_params, kCategoryRows);
}

EFileResult CInstrument::Equalizer_WriteTo(CProjectFile& file) const {
    return WriteRows(file, m_params, kEqualizerRows);
}

// Called for files of any version without a check in ReadFrom, unlike the category rows, so how a
// missing row is treated rests with CProjectFile::ReadRow.
EFileResult CInstrument::Equalizer_ReadFrom(CProjectFile& file) {
    return ReadRows(file, m_params, kEqualizerRows);
}

// The zone count precedes the zone blocks because the reader loops by it. The embedded style is
// not written; ReadFrom takes it from version 24 files only.
EFileResult CInstrument::WriteTo(const CProject& project, CProjectFile& file) const {
    return WriteBlock(file, "instrument {", [&] {
        return Sequence(
            [&] { return file.Write("m_id", int32_t{0}); }, [&] { return file.Write("m_type", int32_t{0}); },
            [&] {
                return WriteRows(file, m_params, {G::m_name, G::m_crc, G::m_crcProj, G::m_revision});
            },
            [&] { return file.Write("m_zones.size", static_cast<uint32_t>(project.Zone_Cnt())); },
            [&] { return file.Write("m_maps.size", uint32_t{1}); },
            [&] { return CModifiable::WriteTo(file); },
            [&] { return WriteRows(file, m_params, kLoopDecayRows); },
            [&] { return m_program.WriteTo(file); }, [&] { return m_preset.WriteTo(file); },
            [&] { return Category_WriteTo(file); }, [&] { return Equalizer_WriteTo(file); },
            [&] {
                return WriteZoneBlocks(project, file, "instrument_zone {", [&](const CZone& zone) {
                    return zone.WriteTo_Instrument(project, file);
                });
            },
            [&] { return WriteTo_Map(project, file); });
    });
}

EFileResult CInstrument::WriteTo_Map(const CProject& project, CProjectFile& file) const {
    return WriteBlock(file, "map_info {", [&] {
        return Sequence(
            [&] { return file.Write("m_id", int32_t{0}); }, [&] { return file.Write("m_name", "Map"); },
            [&] {
                // Written as a pair, but read one by one, because the reader may have to adjust
                // the gain in between.
                return WriteRows(file, m_params, {G::m_gain, G::m_detune});
            },
            [&] { return file.Write("m_files.size", static_cast<uint32_t>(project.Media_Cnt())); },
            [&] { return file.Write("m_notes.size", static_cast<uint32_t>(m_notes.size())); },
            [&] { return file.Write("m_zones.size", static_cast<uint32_t>(project.Zone_Cnt())); },
            [&] { return CModifiable::WriteTo(file); }, [&] { return WriteRows(file, m_params, kMacroRows); },
            [&] {
                return WriteRows(file, m_params, {G::m_normalize, G::m_emphasisMode});
            },
            [&] {
                // Nothing is written around a media file's output here, while the reader takes the
                // opening line, the identifier and the closing brace itself.
                for (auto media = project.Media_CBegin(); media != project.Media_CEnd(); ++media)
                    if (const EFileResult result = (*media)->WriteTo_Map(file);
                        result != EFileResult::kSuccess)
                        return result;
                return EFileResult::kSuccess;
            },
            [&] {
                // List order is kept, so the first note is still the first after reading, as the
                // lookup of the holding key requires.
                for (const auto& note : m_notes)
                    if (const EFileResult result = note->WriteTo(file); result != EFileResult::kSuccess)
                        return result;
                return EFileResult::kSuccess;
            },
            [&] {
                return WriteZoneBlocks(project, file, "map_zone {",
                                       [&](const CZone& zone) { return zone.WriteTo_Map(project, file); });
            });
    });
}

// The version decides which embedded parts follow: version 24 has program and style, version 25
// program and preset, version 13 none of them. A failure leaves the instrument partly read, so the
// caller must not go on using it as a complete one.
EFileResult CInstrument::ReadFrom(CProject& project, CProjectFile& file) {
    const int32_t v = file.GetFileFormatVersion();
    // Takes rows whose values are not kept but which must be read to get past them.
    int32_t ignored = 0;
    bool ignoredFlag = false;
    uint32_t zoneCount = 0;
    uint32_t mapCount = 0;
    return Sequence(
        [&] { return file.Read("instrument {"); }, [&] { return file.Read("m_id", ignored); },
        [&] { return file.Read("m_type", ignored); }, [&] { return ReadRow(file, m_params, G::m_name); },
        [&] { return ReadRow(file, m_params, G::m_crc); },
        [&] {
            // Files before checksums were kept know of no generated sample file.
            if (v < 50) {
                // Set explicitly, since a checksum this object held before reading would otherwise
                // remain.
                Set(G::m_crcProj, SValue(kNoCrc));
                return EFileResult::kSuccess;
            }
            return ReadRow(file, m_params, G::m_crcProj);
        },
        [&] { return ReadRow(file, m_params, G::m_revision); },
        [&] { return file.Read("m_zones.size", zoneCount); },
        [&] { return file.Read("m_maps.size", mapCount); }, [&] { return CModifiable::ReadFrom(file); },
        [&] {
            // Only versions 20 to 22 have this row; it is read to move past it and its value is
            // dropped.
            return v >= 20 && v <= 22 ? file.Read("m_sZentaEnabled", ignoredFlag) : EFileResult::kSuccess;
        },
        [&] {
            // The value goes into a static member of CProject, not into this instrument, so it is
            // shared by all projects and overwritten by the next such file.
            return v >= 23 && v <= 29 ? file.Read("m_allocMode", CProject::s_allocModeConverterHack)
                                      : EFileResult::kSuccess;
        },
        [&] {
            if (v >= 28)
                return ReadRows(file, m_params, kLoopDecayRows);
            // Older files lack these rows, so the defaults replace whatever the object held
            // before.
            for (G p : kLoopDecayRows)
                SetDefault(p);
            return EFileResult::kSuccess;
        },
        [&] { return v >= 14 ? m_program.ReadFrom(file) : EFileResult::kSuccess; },
        [&] { return v == 24 ? m_style.ReadFrom(file) : EFileResult::kSuccess; },
        [&] { return v >= 25 ? m_preset.ReadFrom(file) : EFileResult::kSuccess; },
        [&] { return v >= 29 ? Category_ReadFrom(file) : EFileResult::kSuccess; },
        [&] { return Equalizer_ReadFrom(file); },
        [&] {
            return ReadZoneBlocks(project, file, zoneCount, "instrument_zone {",
                                  [&](CZone& zone) { return zone.ReadFrom_Instrument(project, file); });
        },
        [&] { return ReadFrom_Map(project, file); }, [&] { return file.Read("}"); });
}

EFileResult CInstrument::ReadFrom_Map(CProject& project, CProjectFile& file) {
    const int32_t v = file.GetFileFormatVersion();
    int32_t ignored = 0;
    wxString ignoredName;
    uint32_t fileCount = 0;
    uint32_t noteCount = 0;
    uint32_t zoneCount = 0;
    // The notes of the file are appended further down; without this they would follow those made
    // by the constructor.
    Dispose();
    return Sequence(
        [&] { return file.Read("map_info {"); }, [&] { return file.Read("m_id", ignored); },
        [&] { return file.Read("m_name", ignoredName); }, [&] { return ReadRow(file, m_params, G::m_gain); },
        [&] {
            // Early files kept the gain 6 dB lower; it is raised, but never above +9 dB.
            if (v <= 20) {
                // A stored 1.0 is 0 dB, becomes 6 dB and ends as about 1.995. A stored 2.0 would
                // reach 12.02 dB and is held at 9 dB, about 2.818.
                const double db = std::min(9.0, GainToDb(Get(G::m_gain).GetNumber()) + 6.0);
                Set(G::m_gain, SValue(std::pow(10.0, db / 20.0)));
            }
            return EFileResult::kSuccess;
        },
        [&] { return ReadRow(file, m_params, G::m_detune); },
        [&] { return file.Read("m_files.size", fileCount); },
        [&] { return file.Read("m_notes.size", noteCount); },
        [&] { return file.Read("m_zones.size", zoneCount); }, [&] { return CModifiable::ReadFrom(file); },
        [&] {
            const EFileResult result = v > 12 ? ReadRows(file, m_params, kMacroRows) : EFileResult::kSuccess;
            // Runs even when the rows are absent or fail to read, so the curve matches whatever
            // macro gains the map now holds.
            CalcNoteGainMacro();
            return result;
        },
        [&] { return v > 14 ? ReadRow(file, m_params, G::m_normalize) : EFileResult::kSuccess; },
        [&] { return v > 48 ? ReadRow(file, m_params, G::m_emphasisMode) : EFileResult::kSuccess; },
        [&] {
            EFileResult result = EFileResult::kSuccess;
            for (uint32_t i = 0; i < fileCount && result == EFileResult::kSuccess; ++i) {
                int32_t id = -1;
                result = Sequence([&] { return file.Read("map_audiofile {"); },
                                  [&] { return file.Read("m_id", id); });
                if (result != EFileResult::kSuccess)
                    break;
                // A block naming no media file of the project has nothing to read into.
                CMediaFile* media = project.Media_GetX(id);
                // An unknown identifier ends the reading with a parse error, because the length of
                // the block's remaining content is not known here.
                result = media ? media->ReadFrom_Map(file) : EFileResult::kParseError;
                if (result == EFileResult::kSuccess)
                    result = file.Read("}");
            }
            return result;
        },
        [&] {
            EFileResult result = EFileResult::kSuccess;
            for (uint32_t i = 0; i < noteCount && result == EFileResult::kSuccess; ++i) {
                // The note joins the list before it is read, so a failed read leaves a partly
                // filled note at the end.
                m_notes.push_back(std::make_unique<CNote>());
                result = m_notes.back()->ReadFrom(file);
            }
            return result;
        },
        [&] {
            return ReadZoneBlocks(project, file, zoneCount, "map_zone {",
                                  [&](CZone& zone) { return zone.ReadFrom_Map(project, file); });
        },
        [&] { return file.Read("}"); });
}

} // namespace Project
