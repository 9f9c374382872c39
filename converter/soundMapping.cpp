/*
 * Looks up the newest version of a sound by its hash in the sound library and hands the name back
 * as a std::string; pianos and samples share one lookup.
 */
#include "converter/soundMapping.h"

#include "lib/soundlibrary/SoundLibrary.h"

namespace soundMapping {

namespace {

// The catalogue itself tells piano names from sample names.
int mapSound(uint32_t& hash, uint32_t sourceHash, Dufa::EInstrumentId instrument, std::string& name) {
    wxString found;
    const int result = Quarn::SoundLibrary::CSoundLibrary::S_Get().GetLatestVersionOfSoundHash(
        hash, sourceHash, instrument, found);
    // A null buffer becomes an empty name, because assigning a null pointer to a std::string is
    // undefined.
    const wxCharBuffer bytes = found.mb_str(wxConvLibc);
    name = bytes.data() ? bytes.data() : "";
    return result;
}

} // namespace

int mapPiano(uint32_t& hash, uint32_t sourceHash, Dufa::EInstrumentId instrument, std::string& name) {
    return mapSound(hash, sourceHash, instrument, name);
}

int mapSample(uint32_t& hash, uint32_t sourceHash, Dufa::EInstrumentId instrument, std::string& name) {
    return mapSound(hash, sourceHash, instrument, name);
}

} // namespace soundMapping
