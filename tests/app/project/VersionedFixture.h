/*
 * Builds project file text for the reader's tests. FixtureText writes the root block and the audio
 * file, then the zones, and hands over to WriteInstrument for the instrument and its map. Nearly
 * every line passes through CFixtureWriter::Line, which drops it outside its version range, so one
 * sequence of calls serves all versions. Counts are taken from the same vectors as the blocks they
 * announce, and the optional SFixture strings replace single references to make a file
 * inconsistent on purpose.
 */
#pragma once

// Hand-written project files of any file-format version: one audio file, the
// given zones with their strokes, the instrument with two notes. Each line is
// written only by the versions that store it, so a fixture reads as a file of
// that version would.

#include "app/project/ZoneParams.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

// Describes one zone and the ids of its strokes. They are written three times, under common_zone,
// instrument_zone and map_zone, and the blocks agree unless SFixture replaces a reference.
struct SFixtureZone {
    int32_t id = 130;  // versions after 49
    int32_t root = 60; // the zone's "m_no" up to version 49
    std::vector<int32_t> strokes = {1};
};

// The defaults describe a consistent file of version 54, so a test sets only what it is about.
struct SFixture {
    int32_t version = 54;
    std::vector<SFixtureZone> zones = {SFixtureZone{}};
    // Kept as text and written unchanged, so a test can also supply something that is not a
    // number.
    std::string gain = "1.000000";
    std::vector<int32_t> notes = {60, 62};
    // The size and the buffer are independent strings: "2" fits the two pairs of digits in "0aff",
    // and a test can make them disagree.
    std::string bufferSize = "2";
    std::string buffer = "0aff";
    // The replacement applies to the "map_zone" block of every zone, so with several zones they
    // all name the same one.
    std::string mapZoneId;        // when set, the "map_zone" blocks name this zone instead
    std::string instrumentStroke; // when set, the "instrument_stroke" blocks name this stroke instead
    std::string mapMediaId;       // when set, the "map_audiofile" block names this media file instead
};

// Collects the text in memory and indents by two spaces per open block. Open and Close must be
// paired by the caller.
class CFixtureWriter {
public:
    explicit CFixtureWriter(int32_t version) : m_version(version) {}

    // A value line, written when the version lies in [first, last].
    void Line(const std::string& key, const std::string& value, int32_t first = 10, int32_t last = 54) {
        // Both bounds are inclusive: a range of 13 to 49 writes the line for version 49 and drops
        // it for 50. Without bounds a line covers versions 10 to 54, so a newer format version
        // needs the default upper bound raised, or most lines vanish.
        if (m_version >= first && m_version <= last)
            m_text += std::string(m_indent, ' ') + key + " = " + value + "\n";
    }
    // Blocks have no version check of their own; one that exists only in some versions needs a
    // condition around the whole Open and Close pair.
    void Open(const std::string& block) {
        m_text += std::string(m_indent, ' ') + block + " {\n";
        m_indent += 2;
    }
    void Close() {
        // The indent shrinks first so that the brace lines up with the block's name. A Close
        // without its Open would make it negative, which as a string length is huge and throws.
        m_indent -= 2;
        m_text += std::string(m_indent, ' ') + "}\n";
    }
    int32_t Version() const { return m_version; }
    const std::string& Text() const { return m_text; }

private:
    int32_t m_version;
    int32_t m_indent = 0;
    std::string m_text;
};

// Names a zone the way the version does. The default zone gives "m_zoneId = 130" from version 50
// and "m_no = 60" up to 49. A replacement is written under whichever key applies, so it has to be
// an id or a root to suit the version.
inline void WriteZoneName(CFixtureWriter& w, const SFixtureZone& zone, const std::string& override = {}) {
    if (w.Version() > 49)
        w.Line("m_zoneId", override.empty() ? std::to_string(zone.id) : override);
    else
        w.Line("m_no", override.empty() ? std::to_string(zone.root) : override);
}

// Writes the sample side of a stroke, with the same values for each one; the caller adds the id
// before and the date after.
inline void WriteStrokeRows(CFixtureWriter& w) {
    // Refers to the single audio file that FixtureText writes with id 1.
    w.Line("m_fileID", "1");
    w.Line("m_strokeType", "0");
    w.Line("m_strength", "-6020", 22);
    w.Line("m_pitch", "440.000000", 22, 49);
    w.Line("m_shortLoopUsesPitch", "0");
    // The positions in this block rise in order: begin 0, start 1000, secondary start 2500, loop
    // start 30000, stop 39000, end 40000.
    w.Line("m_begin", "0.000000");
    w.Line("m_end", "40000.000000");
    w.Line("m_start", "1000.000000");
    w.Line("m_startSecondary", "2500.000000", 19);
    w.Line("m_stop", "39000.000000");
    w.Line("m_loopEnabled", "1");
    w.Line("m_shortLoopEnabled", "0", 13);
    w.Line("m_loopLengthShort", "100.000000", 13);
    w.Line("m_loopXFadeShort", "10", 13);
    w.Line("m_loopLengthAdjustShort", "1.000000", 13, 49);
    w.Line("m_loopCyclesShort", "3", 13, 49);
    w.Line("m_loopStart", "30000.000000");
    w.Line("m_loopLengthLong", "2000.000000", 13);
    w.Line("m_loopDecayEnabled", "0");
    w.Line("m_loopDecay", "20.000000");
    w.Line("m_loopDetune", "0");
    w.Line("m_loopXFadeLengthLong", "300.000000", 17);
    w.Line("m_loopCycle", "0", 10, 49);
    w.Line("m_loopXFModeLong", "0", 16);
    w.Line("m_release", "0.500000");
    w.Line("m_fadeInEnable", "0", 35);
    w.Line("m_fadeInLength", "0.000000", 18);
    w.Line("m_fadeOutLength", "0.000000", 18);
    w.Line("m_fadeOutRef", "0", 49);
    w.Line("m_fadeOutMode", "0", 49);
    w.Line("m_fadeOutEnable", "0", 50);
}

// Writes the map side of a stroke: seven rows up to version 48, ten from 49 on, when velocity
// range and attack length join.
inline void WriteStrokeMapRows(CFixtureWriter& w) {
    w.Line("m_isEnabled", "1");
    w.Line("m_gain", "1.000000");
    w.Line("m_detune", "-4");
    w.Line("m_relStrength", "1");
    w.Line("m_relStrengthEdited", "0");
    w.Line("m_relStrengthTop", "32767");
    w.Line("m_relStrengthTopEdited", "0");
    w.Line("m_velocityMin", "0", 49);
    w.Line("m_velocityMax", "127", 49);
    w.Line("m_attackLen", "0.000000", 49);
}

// The zone rows of a "map_zone" block: the key mapping written out, the
// equaliser rows at their defaults from the zone table.
inline void WriteZoneMapRows(CFixtureWriter& w, const SFixtureZone& zone) {
    // Versions before 50 have no such row, because there the root is the zone's name, "m_no".
    w.Line("m_rootKey", std::to_string(zone.root), 50);
    w.Line("m_isEnabled", "1");
    // For root 60 the range is 58 to 62. The top note is stored in all versions, the bottom note
    // from 50 on.
    w.Line("m_btmNote", std::to_string(zone.root - 2), 50);
    w.Line("m_topNote", std::to_string(zone.root + 2));
    w.Line("m_zoneMode", "0", 30);
    w.Line("m_zonePlayback", "0", 49);
    w.Line("m_isOneShot", "0", 49);
    using Zone = Project::SParamTable<Project::EParamZone>;
    // Starts at 7 because the seven rows above are written by hand. Changing how many there are,
    // or the order of the table's first rows, means changing this number, or rows are repeated or
    // skipped.
    for (uint32_t row = 7; row < Zone::kStoredCount; ++row) {
        const Project::SAttribute& attr = Zone::s_attr[row];
        const Project::SValue& def = attr.m_default;
        // Doubles get six decimals, as in "1.000000", and other kinds are written as integers. The
        // version range comes from the table, so these rows follow changes made there.
        w.Line(attr.m_name,
               def.GetType() == Project::SValue::eDouble ? std::to_string(def.GetNumber())
                                                         : std::to_string(def.ToInt()),
               attr.m_firstVersion, attr.m_lastVersion);
    }
}

// Writes the instrument in file order: its own rows, the blocks that depend on the version, one
// instrument_zone per zone, and then the map with its audio file, notes and zones.
inline void WriteInstrument(CFixtureWriter& w, const SFixture& f) {
    const int32_t v = f.version;
    w.Open("instrument");
    w.Line("m_id", "0");
    w.Line("m_type", "0");
    w.Line("m_name", "Harp");
    w.Line("m_crc", "1234", 50);
    w.Line("m_crcProj", "5678", 50);
    w.Line("m_revision", "3");
    w.Line("m_zones.size", std::to_string(f.zones.size()));
    w.Line("m_maps.size", "1");
    w.Line("m_modifyDate", "1700000001");
    w.Line("m_sZentaEnabled", "1", 20, 22);
    w.Line("m_allocMode", "0", 23, 29);
    w.Line("m_loopDecayEnabled", "1", 28);
    w.Line("m_loopDecayHi", "12.000000", 28);
    w.Line("m_loopDecayLo", "30.000000", 28);
    // The condition surrounds the whole block, since Open would otherwise leave an empty one in
    // older versions.
    if (v >= 14) {
        w.Open("default_params");
        w.Line("m_bufferSize", f.bufferSize);
        w.Line("m_buffer", f.buffer);
        w.Close();
    }
    if (v == 24) {
        w.Open("fenwy_style");
        // The sixteen keys get the values 1 to 16 in turn, attack1 = 1 up to monomodearg = 16, so
        // a reader that mixes up two of them is noticed. This block exists in version 24 alone.
        int32_t value = 1;
        for (const char* key : {"attack1", "attack2", "decay1", "decay2", "sustain", "release1", "release2",
                                "release3", "release4", "fltcutoff", "fltvelamt", "fltkbt", "fltslope",
                                "ampvelamt", "monomode", "monomodearg"})
            w.Line(key, std::to_string(value++));
        w.Close();
    }
    if (v >= 25) {
        w.Open("samplib_attrs");
        w.Line("m_decay", "7");
        w.Line("m_release", "31");
        w.Line("m_monoMode", "0");
        w.Line("m_dynamics", "1");
        w.Line("m_velAmpl", "0");
        w.Line("m_velTimbre", "0");
        w.Line("m_octaveShift", "-1");
        // Rows can start later than their block: version 25 gets the seven rows above, and the
        // rest join from 26, 27, 33, 36 and 50.
        w.Line("m_atkVelocityAmount", "0", 26);
        w.Line("m_vf3SlowAttackMode", "0", 27);
        w.Line("m_fltSlope", "0", 33);
        w.Line("m_phaseVar", "0", 33);
        w.Line("m_rndStart", "0", 33);
        w.Line("m_fltKBT", "2", 36);
        w.Line("m_voiceMode", "0", 50);
        w.Close();
    }
    w.Line("m_categoryCategory", "3", 29);
    w.Line("m_categorySubCategory", "0", 29);
    w.Line("m_categoryTimbre", "0", 29);
    w.Line("m_categoryEnvelope", "0", 29);
    w.Line("m_categoryMotion", "1", 29);
    w.Line("m_categoryProduction", "Studio", 29);
    w.Line("m_categoryOrigin", "Origin", 29);
    w.Line("m_categoryDynamicsEnable", "0", 51);
    w.Line("m_eqLowCutFreq", "80.000000", 32);
    w.Line("m_eqLowCutEnable", "1", 32);
    w.Line("m_eqMidGain_0", "0.000000", 32);
    w.Line("m_eqMidGain_1", "0.000000", 32);
    w.Line("m_eqMidFreq_0", "1000.000000", 32);
    w.Line("m_eqMidFreq_1", "4000.000000", 32);
    w.Line("m_eqMidQ_0", "0.500000", 32);
    w.Line("m_eqMidQ_1", "0.500000", 32);
    w.Line("m_eqMidEnable_0", "0", 32);
    w.Line("m_eqMidEnable_1", "0", 32);
    for (const SFixtureZone& zone : f.zones) {
        w.Open("instrument_zone");
        WriteZoneName(w, zone);
        w.Line("m_strokes.size", std::to_string(zone.strokes.size()));
        w.Line("m_modifyDate", "1700000002");
        for (int32_t stroke : zone.strokes) {
            w.Open("instrument_stroke");
            // A replacement is used for every stroke of every zone here, while the common and map
            // blocks keep the real ids.
            w.Line("m_globalID", f.instrumentStroke.empty() ? std::to_string(stroke) : f.instrumentStroke);
            w.Line("m_modifyDate", "1700000003");
            w.Close();
        }
        w.Close();
    }
    w.Open("map_info");
    w.Line("m_id", "0");
    w.Line("m_name", "Map");
    w.Line("m_gain", f.gain);
    w.Line("m_detune", "0");
    w.Line("m_files.size", "1");
    w.Line("m_notes.size", std::to_string(f.notes.size()));
    w.Line("m_zones.size", std::to_string(f.zones.size()));
    w.Line("m_modifyDate", "1700000001");
    // Writes eight indexed keys, [0] to [7], from version 13 on.
    for (int i = 0; i < 8; ++i)
        w.Line("m_macroSpinCtrlVal[" + std::to_string(i) + "]", "1.000000", 13);
    w.Line("m_normalize", "1", 15);
    w.Line("m_emphasisMode", "1", 49);
    w.Open("map_audiofile");
    // By default this is the id of the one audio file in the document; any other value leaves the
    // map pointing at a file that is not there.
    w.Line("m_id", f.mapMediaId.empty() ? "1" : f.mapMediaId);
    w.Line("m_isEnabled", "1");
    w.Line("m_modifyDate", "1700000004");
    w.Close();
    for (int32_t note : f.notes) {
        w.Open("note_info");
        w.Line("m_no", std::to_string(note));
        w.Line("m_gain", "1.000000");
        w.Line("m_detune", "5");
        w.Line("m_modifyDate", "1700000005");
        w.Close();
    }
    for (const SFixtureZone& zone : f.zones) {
        w.Open("map_zone");
        // Only here can the zone's name be replaced; the instrument and common blocks keep the
        // real one.
        WriteZoneName(w, zone, f.mapZoneId);
        WriteZoneMapRows(w, zone);
        w.Line("m_strokes.size", std::to_string(zone.strokes.size()));
        w.Line("m_modifyDate", "1700000002");
        for (int32_t stroke : zone.strokes) {
            w.Open("map_stroke");
            w.Line("m_globalID", std::to_string(stroke));
            WriteStrokeMapRows(w);
            w.Line("m_modifyDate", "1700000003");
            w.Close();
        }
        w.Close();
    }
    w.Close(); // map_info
    w.Close(); // instrument
}

// Returns the complete text of a file for the given fixture. Nothing is written to disk.
inline std::string FixtureText(const SFixture& f) {
    CFixtureWriter w(f.version);
    w.Open("RUMBEditorProject");
    // The wide range keeps the version line in files whose version lies outside 10 to 54, so a
    // test can produce one that is too old or too new.
    w.Line("m_fileFormatVersion", std::to_string(f.version), 0, 1000);
    w.Line("m_createdByProdName", "Vesk Sample Editor");
    w.Line("m_createdByProdVer", "v4.00_b1000");
    w.Open("document");
    w.Line("m_zones.size", std::to_string(f.zones.size()));
    w.Line("m_instruments.size", "1");
    w.Line("m_audioFiles.size", "1");
    w.Line("m_maxAudioFileID", "1", 10, 49);
    w.Line("m_maxGlobalStrokeID", "1", 10, 49);
    w.Line("m_maxStrength", "0");
    w.Line("m_minStrength", "-6020");
    w.Line("m_modifyDate", "1700000000");
    w.Close();
    w.Open("audio_file");
    w.Line("m_id", "1");
    // The escaped backslash puts a single one in the file, giving a relative path in Windows
    // style.
    w.Line("m_fullName", "takes\\take.wav");
    w.Line("m_sampleRate", "44100");
    w.Line("m_modifyDate", "1700000004");
    w.Close();
    for (const SFixtureZone& zone : f.zones) {
        w.Open("common_zone");
        WriteZoneName(w, zone);
        w.Line("m_strokes.size", std::to_string(zone.strokes.size()));
        w.Line("m_modifyDate", "1700000002");
        w.Line("m_mapTopNote", "0");
        for (int32_t stroke : zone.strokes) {
            w.Open("common_stroke");
            w.Line("m_globalID", std::to_string(stroke));
            WriteStrokeRows(w);
            w.Line("m_modifyDate", "1700000003");
            w.Close();
        }
        w.Close();
    }
    WriteInstrument(w, f);
    w.Close();
    return w.Text();
}

} // namespace TestSupport
