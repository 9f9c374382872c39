// The newest catalogue version of a sound that an instrument accepts, found from the hash
// of its name, which is how instrument programs name the sounds they use.
#include "lib/filemanager/FileNameParts.h"
#include "lib/filemanager/InstrumentList.h"
#include "lib/foundation/Hash.h"
#include "lib/soundlibrary/FileNameFromUrl.h"
#include "lib/soundlibrary/SoundLibrary.h"

#include <wx/filename.h>

namespace Quarn::SoundLibrary {

namespace {

// A sound name and its catalogue type ("piano" or "sample").
struct NameType {
    wxString name;
    wxString type;
};

uint32_t HashOfName(const wxString& name) {
    const wxCharBuffer bytes = name.mb_str(wxConvLibc);
    return Dufa::Hash::Get(bytes.data() ? bytes.data() : "");
}

} // namespace

const Instrument* CSoundLibrary::FindSoundInstrument(const wxString& name, bool extension, bool exact) const {
    std::lock_guard lock(m_mutex);
    for (const Library& library : m_catalogue.libraries)
        for (const Bank& bank : library.banks)
            for (const Instrument& instrument : bank.instruments)
                for (const SoundItem& item : instrument.items)
                    for (const FileData& file : item.files) {
                        wxString fileName = fileNameFromUrl(file.url);
                        if (!extension)
                            wxFileName::SplitPath(fileName, nullptr, &fileName, nullptr);
                        if (exact ? fileName == name : fileName.Contains(name))
                            return &instrument;
                    }
    return nullptr;
}

int CSoundLibrary::GetLatestVersionOfSoundName(wxString& name, uint32_t hash, int64_t device) const {
    std::lock_guard lock(m_mutex);
    name.clear();
    NameType sound{CInstrumentList::S_Get().GetName(CInstrumentList::kMapPiano, hash), "piano"};
    if (sound.name.empty())
        sound = {CInstrumentList::S_Get().GetName(CInstrumentList::kMapSampLib, hash), "sample"};
    if (sound.name.empty())
        return 1;
    const Instrument* instrument = FindSoundInstrument(sound.name, false, true);
    if (!instrument)
        instrument = FindSoundInstrument(splitFileName(sound.name, false).name, false, false);
    if (!instrument) {
        name = sound.name;
        return 2;
    }
    const FileData* chosen = nullptr;
    for (const SoundItem& item : instrument->items) {
        if (item.files.empty() || !ItemFits(sound.type, item, device))
            continue;
        chosen = &item.files.front();
        for (const FileData& file : item.files)
            if (GetFileOnKeyboard(file.url)) {
                chosen = &file;
                break;
            }
    }
    if (!chosen) {
        name = sound.name;
        return 3;
    }
    name = fileNameFromUrl(chosen->url);
    const size_t dot = name.rfind('.');
    if (dot != wxString::npos && dot >= 2)
        name.resize(dot);
    return 0;
}

int CSoundLibrary::GetLatestVersionOfSoundName(wxString& name, const wxString& sound, int64_t device) const {
    return GetLatestVersionOfSoundName(name, HashOfName(sound), device);
}

int CSoundLibrary::GetLatestVersionOfSoundHash(uint32_t& newHash, uint32_t hash, int64_t device,
                                               wxString& name) const {
    const int result = GetLatestVersionOfSoundName(name, hash, device);
    newHash = result == 0 ? HashOfName(name) : hash;
    return result;
}

int CSoundLibrary::GetLatestVersionOfSoundHash(uint32_t& newHash, uint32_t hash, int64_t device) const {
    wxString name;
    return GetLatestVersionOfSoundHash(newHash, hash, device, name);
}

} // namespace Quarn::SoundLibrary
