#pragma once

// The names of the piano and sample-library sounds, kept under the 32-bit hash by which
// programs refer to them. Built-in tables fill the two maps; every sound name met on a
// connected instrument or in the sound-library catalogue is recorded as well, and the
// recorded names are kept in "sniffed_names.xml" in the user data folder from one run
// to the next. The list is used from the main thread and from the sound library's job
// thread; every operation is serialised.

#include <wx/string.h>

#include <cstdint>

class wxXmlNode;

namespace Quarn {

constexpr const char* kFileName = "sniffed_names.xml";
constexpr const char* kNameVersion = "version";
constexpr const char* kNameMap = "map";
constexpr const char* kNameName = "name";

// The full path of the names file; the user data folder is made when missing.
wxString GetFileName();

// True when the element has the attribute and its text reads as a decimal integer.
bool GetPropValLong(const wxXmlNode* element, const wxString& attribute, long* value);

class CInstrumentList {
public:
    enum EMap : uint32_t {
        kMapPiano = 0,   // partition "Zezud"
        kMapSampLib = 1, // partition "Samp Lib"
    };

    // The first call fills the maps from the built-in tables and reads the names file.
    static CInstrumentList& S_Get();
    // Writes the names file and forgets every name; what the exit hook does.
    static void S_Destroy();

    // False, with map untouched, for a partition whose sounds have no known names.
    bool GetMap(const wxString& partitionName, EMap* map) const;
    // Empty when the hash is not known.
    wxString GetName(EMap map, uint32_t hash) const;
    bool DoesExist(EMap map, const char* name) const;

    // Records the name and, for a name with a version, its lower minor versions (at
    // most 99 of them), so that programs made for an older sound still find a name.
    void Sniff(EMap map, const wxString& name);
    void SniffSingleItem(EMap map, const wxString& name);

    // The names file of the user data folder. One that is not read whole (refused by the
    // bounds of what the writer makes, damaged, of another version) is moved aside and
    // the log says why; the names read before the damage stay.
    void ReadFromXML();
    void WriteToXML();
    // The same on a given file. A read answers why it stopped early (empty when the
    // whole file was taken or there was none); the names before the damage stay. Only
    // names the read takes back are written.
    wxString ReadFromXML(const wxString& path);
    void WriteToXML(const wxString& path);

private:
    CInstrumentList() = default;
};

} // namespace Quarn
