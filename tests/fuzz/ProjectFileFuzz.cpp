// Feeds arbitrary bytes to the project-file reader: decoding, line splitting,
// block and key matching, every value kind and the row rule of a full table.
#include "app/project/Note.h"
#include "app/project/NumberText.h"
#include "app/project/ProjectFile.h"
#include "app/project/ZoneParams.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace Project;

// Reads a fixed sequence from the input: the opening line, the version, the zone rows, a note,
// four typed values and the closing brace. A failure up to and including the note drops the input,
// while the results of the last five reads are ignored, so one bad value does not keep the next
// from being tried. The seed maker spells out the same sequence as text, which lets inputs mutated
// from it get past the early stages.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CProjectFile file("fuzz.vsmpproj");
    if (file.OpenFromBytes(std::string_view(reinterpret_cast<const char*>(data), size)) !=
        EFileResult::kSuccess)
        return 0;
    if (file.Read("RUMBEditorProject {") != EFileResult::kSuccess)
        return 0;
    int32_t version = 0;
    if (file.Read("m_fileFormatVersion", version) != EFileResult::kSuccess)
        return 0;
    file.SetFileFormatVersion(version);
    using Zone = SParamTable<EParamZone>;
    // The map is made for all kCount parameters, but only rows 0 up to kStoredCount are read, the
    // same bound the seed uses.
    CParamMap zone(Zone::kName, Zone::s_attr, Zone::kCount);
    if (file.ReadRows(zone, 0, Zone::kStoredCount) != EFileResult::kSuccess)
        return 0;
    CNote note;
    if (note.ReadFrom(file) != EFileResult::kSuccess)
        return 0;
    wxString text;
    uint16_t small = 0;
    float single = 0;
    bool flag = false;
    file.Read("m_text", text);
    file.Read("m_small", small);
    file.Read("m_single", single);
    file.Read("m_flag", flag);
    file.Read("}");
    return 0;
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    // A valid opening, zone rows and a note as the writer produces them.
    std::string seed = "RUMBEditorProject {\n  m_fileFormatVersion = 54\n";
    using Zone = SParamTable<EParamZone>;
    for (uint32_t row = 0; row < Zone::kStoredCount; ++row) {
        seed += "  ";
        seed += Zone::s_attr[row].m_name;
        const SValue& def = Zone::s_attr[row].m_default;
        seed += " = ";
        seed += def.GetType() == SValue::eDouble ? NumberText::FormatFixed(def.GetNumber()).ToStdString()
                                                 : NumberText::FormatInt64(def.ToInt()).ToStdString();
        seed += "\n";
    }
    seed += "  note_info {\n    m_no = 60\n    m_gain = 1.000000\n    m_detune = -3\n    m_modifyDate = "
            "1700000000\n  }\n";
    // The values press on the limits of their types: 70000 is above the 65535 a uint16_t holds,
    // 1e40 is above the largest float, about 3.4e38, and the text contains the separator itself.
    seed += "  m_text = a = b\n  m_small = 70000\n  m_single = 1e40\n  m_flag = 1\n}\n";
    add(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());

    // Varies the form of the text: a UTF-8 byte order mark, CRLF line ends, tabs, version 31, and
    // an end after three rows with no closing brace.
    const std::string old =
        "\xEF\xBB\xBFRUMBEditorProject {\r\n\tm_fileFormatVersion = 31\r\n\tm_isEnabled = 1\r\n"
        "\tm_topNote = 72\r\n\tm_zoneMode = 2\r\n";
    add(reinterpret_cast<const uint8_t*>(old.data()), old.size());
}
