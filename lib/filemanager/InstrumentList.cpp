#include "lib/filemanager/InstrumentList.h"

#include "lib/filemanager/FileNameParts.h"
#include "lib/filemanager/InstrumentNames.h"
#include "lib/foundation/AppExit.h"
#include "lib/foundation/Hash.h"
#include "lib/foundation/filesystem/AsideFile.h"
#include "lib/foundation/filesystem/AtomicFile.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/StdPaths.h"
#include "lib/foundation/xml/BoundedXml.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/thread.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Quarn {

namespace {

// Entries read or written at most; the count is one the names file has always had.
constexpr size_t kMaxEntries = 16386;
// Names one read records with their lower minor versions; once it has recorded this many,
// further entries are taken alone. A file this program wrote holds the lower versions as
// entries of their own, so only a crafted file comes near: 16,386 entries with a minor
// version of 99 each would otherwise record 1.6 million names.
constexpr size_t kMaxReadNames = 2 * kMaxEntries;
constexpr size_t kMaxInstrumentNameChars = 128;
// Beyond anything the writer makes: its entries of the longest names, each character
// escaped to at most six bytes, take some 13 MB; the root and three nodes per entry (the
// element and its two attributes) some 49,000 nodes.
constexpr Xml::SLimits kLimits{.maxBytes = 16 << 20, .maxNodes = 1 << 16};

class CExitHook : public CAppExit {
public:
    void OnAppExit() override { CInstrumentList::S_Destroy(); }
};

// Everything is module-wide: the object itself carries no data. Never destroyed, so
// an exit hook that runs late still finds it.
struct SState {
    std::mutex lock;
    std::array<std::map<uint32_t, const char*>, 2> hashMap;
    // The recorded names in recording order; the maps point at these copies.
    std::vector<std::unique_ptr<char[]>> sniffed;
    // Per map, the stem of each version family met by Sniff (see getMinorVersionStem) with
    // the highest minor version whose lower versions have all been recorded: they are
    // never looked at again.
    std::array<std::map<wxString, int>, 2> recordedMinors;
    std::unique_ptr<CInstrumentList> instance;
    std::unique_ptr<CExitHook> hook;
    // The names file of the list made, resolved when it was made; empty when it keeps none.
    wxString fileName;
};

SState& State() {
    static SState* state = new SState;
    return *state;
}

bool IsMap(uint32_t map) {
    return map <= CInstrumentList::kMapSampLib;
}

void InsertUnlocked(uint32_t map, const char* name) {
    State().hashMap[map].emplace(Dufa::Hash::Get(name), name);
}

void SniffSingleItemUnlocked(uint32_t map, const wxString& name) {
    if (!IsMap(map))
        return;
    const wxCharBuffer converted = name.mb_str(wxConvLibc);
    const char* bytes = converted.data() ? converted.data() : "";
    SState& state = State();
    if (state.hashMap[map].count(Dufa::Hash::Get(bytes)))
        return;
    const size_t length = std::strlen(bytes);
    auto copy = std::make_unique<char[]>(length + 1);
    std::memcpy(copy.get(), bytes, length + 1);
    InsertUnlocked(map, copy.get());
    state.sniffed.push_back(std::move(copy));
}

void SniffUnlocked(uint32_t map, const wxString& name) {
    SniffSingleItemUnlocked(map, name);
    if (!IsMap(map))
        return;
    const FileParts parts = splitFileName(name, false);
    const wxString stem = getMinorVersionStem(name, parts);
    if (stem.empty())
        return;
    int& recorded = State().recordedMinors[map].try_emplace(stem, -1).first->second;
    const int highest = std::min(parts.minor, 99);
    for (int minor = highest; minor > recorded; --minor)
        SniffSingleItemUnlocked(map, stem + wxString::FromAscii(std::to_string(minor).c_str()));
    recorded = std::max(recorded, highest);
}

void InitUnlocked() {
    using namespace InstrumentNames;
    for (size_t i = 0; i < g_instrListPianoCnt; ++i)
        InsertUnlocked(CInstrumentList::kMapPiano, g_instrListPiano[i]);
    for (size_t i = 0; i < g_instrListSampLibCnt; ++i)
        InsertUnlocked(CInstrumentList::kMapSampLib, g_instrListSampLib[i]);
}

const char* FindUnlocked(uint32_t map, uint32_t hash) {
    const auto& names = State().hashMap[map];
    const auto it = names.find(hash);
    return it == names.end() ? nullptr : it->second;
}

// A name the read takes back: short enough, and of ASCII that the file can hold.
bool IsStorable(const char* bytes) {
    const size_t length = std::strlen(bytes);
    return length <= kMaxInstrumentNameChars &&
           std::all_of(bytes, bytes + length, [](char c) { return c >= 0x20 && c < 0x7F; });
}

bool IsAscii(const wxString& text) {
    return std::all_of(text.begin(), text.end(), [](wxUniChar c) { return c.GetValue() < 0x80; });
}

wxString ReadUnlocked(const wxString& path) {
    if (!FileSystem::Fix_DoesFileExist(path))
        return wxString();
    wxXmlDocument document;
    wxString refusal;
    if (!Xml::LoadBounded(document, path, kLimits, &refusal) || !document.GetRoot())
        return "The names file was refused: " + refusal + ".";
    const wxXmlNode* root = document.GetRoot();
    long version = 0;
    if (!GetPropValLong(root, kNameVersion, &version) || version != 1)
        return "The names file has an unknown version.";
    const SState& state = State();
    const size_t versionsUntil = state.sniffed.size() + kMaxReadNames;
    size_t count = 0;
    for (const wxXmlNode* child = root->GetChildren(); child && count < kMaxEntries;
         child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        long map = 0;
        if (!GetPropValLong(child, kNameMap, &map) || map < 0 || map > 1)
            return wxString::Format("Entry %zu of the names file has no valid map.", count + 1);
        wxString name;
        if (!child->GetAttribute(kNameName, &name) || name.length() > kMaxInstrumentNameChars ||
            !IsAscii(name))
            return wxString::Format("Entry %zu of the names file has no valid name.", count + 1);
        if (state.sniffed.size() < versionsUntil)
            SniffUnlocked(static_cast<uint32_t>(map), name);
        else
            SniffSingleItemUnlocked(static_cast<uint32_t>(map), name);
        ++count;
    }
    return wxString();
}

void WriteUnlocked(const wxString& path) {
    if (FileSystem::Fix_DoesFileExist(path) && !wxFileName::IsFileWritable(path))
        return;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "root");
    root->AddAttribute(kNameVersion, "1");
    wxXmlDocument document;
    document.SetRoot(root);
    wxXmlNode* last = nullptr;
    size_t written = 0;
    const SState& state = State();
    for (auto it = state.sniffed.rbegin(); it != state.sniffed.rend() && written < kMaxEntries; ++it) {
        if (!IsStorable(it->get()))
            continue;
        const uint32_t hash = Dufa::Hash::Get(it->get());
        uint32_t map = CInstrumentList::kMapPiano;
        const char* name = FindUnlocked(map, hash);
        if (!name) {
            map = CInstrumentList::kMapSampLib;
            name = FindUnlocked(map, hash);
        }
        if (!name)
            continue;
        auto* entry = new wxXmlNode(wxXML_ELEMENT_NODE, "entry");
        entry->AddAttribute(kNameMap, wxString::Format("%u", map));
        entry->AddAttribute(kNameName, wxString::FromAscii(name));
        root->InsertChildAfter(entry, last);
        last = entry;
        ++written;
    }
    FileSystem::CAtomicFile file(path);
    if (file.Open(true) != FileSystem::CAtomicFile::kOk)
        return;
    bool saved = false;
    {
        // Buffered: the document writes each of its pieces on its own.
        wxFileOutputStream out(file.GetTempPath());
        wxBufferedOutputStream buffered(out);
        saved = out.IsOk() && document.Save(buffered, 2) && buffered.Close() && out.Close();
    }
    if (saved)
        file.Commit();
}

wxString FileNameOfList() {
    std::lock_guard<std::mutex> guard(State().lock);
    return State().fileName;
}

// A names file that was not read whole is kept beside it under a name of its own, so that
// the names written at exit replace nothing of the user's. Where it cannot be moved, the
// list keeps no file this run.
void PutAside(const wxString& path, const wxString& why) {
    const wxString aside = FileSystem::MoveAside(path);
    if (!aside.empty()) {
        wxLogWarning("%s It was kept as \"%s\"; the known names are used without it.", why, aside);
        return;
    }
    {
        std::lock_guard<std::mutex> guard(State().lock);
        State().fileName.clear();
    }
    wxLogWarning("%s It could not be moved aside and is left as it is.", why);
}

} // namespace

wxString GetFileName() {
    const wxString folder = FileSystem::CStdPaths::S_Get().GetFolder_UserData().GetFullPath();
    if (!FileSystem::Fix_DoesDirExist(folder))
        FileSystem::Fix_CreateDir(folder);
    return folder + wxString(FileSystem::GetPathSeparator()) + kFileName;
}

bool GetPropValLong(const wxXmlNode* element, const wxString& attribute, long* value) {
    wxString text;
    return element && element->GetAttribute(attribute, &text) && text.ToLong(value, 10);
}

CInstrumentList& CInstrumentList::S_Get() {
    SState& state = State();
    std::unique_lock<std::mutex> guard(state.lock);
    if (!state.instance) {
        state.hook = std::make_unique<CExitHook>();
        state.instance.reset(new CInstrumentList);
        // The toolkit's folders are asked for on the main thread only. A list first needed on
        // another thread (the sound library's job thread after the exit hook wrote the list)
        // keeps no file.
        state.fileName = wxThread::IsMain() ? GetFileName() : wxString();
        InitUnlocked();
        guard.unlock();
        state.instance->ReadFromXML();
    }
    return *state.instance;
}

void CInstrumentList::S_Destroy() {
    SState& state = State();
    {
        std::lock_guard<std::mutex> guard(state.lock);
        if (!state.instance)
            return;
    }
    state.instance->WriteToXML();
    std::lock_guard<std::mutex> guard(state.lock);
    state.instance.reset();
    state.fileName.clear();
    for (auto& names : state.hashMap)
        names.clear();
    state.sniffed.clear();
    for (auto& families : state.recordedMinors)
        families.clear();
}

bool CInstrumentList::GetMap(const wxString& partitionName, EMap* map) const {
    if (partitionName == "Zezud")
        *map = kMapPiano;
    else if (partitionName == "Samp Lib")
        *map = kMapSampLib;
    else
        return false;
    return true;
}

wxString CInstrumentList::GetName(EMap map, uint32_t hash) const {
    if (!IsMap(map))
        return wxString();
    std::lock_guard<std::mutex> guard(State().lock);
    const char* name = FindUnlocked(map, hash);
    return name ? wxString(name, wxConvLibc) : wxString();
}

bool CInstrumentList::DoesExist(EMap map, const char* name) const {
    if (!IsMap(map))
        return false;
    std::lock_guard<std::mutex> guard(State().lock);
    return FindUnlocked(map, Dufa::Hash::Get(name)) != nullptr;
}

void CInstrumentList::Sniff(EMap map, const wxString& name) {
    std::lock_guard<std::mutex> guard(State().lock);
    SniffUnlocked(map, name);
}

void CInstrumentList::SniffSingleItem(EMap map, const wxString& name) {
    std::lock_guard<std::mutex> guard(State().lock);
    SniffSingleItemUnlocked(map, name);
}

void CInstrumentList::ReadFromXML() {
    const wxString path = FileNameOfList();
    if (path.empty())
        return;
    const wxString why = ReadFromXML(path);
    if (!why.empty())
        PutAside(path, why);
}

void CInstrumentList::WriteToXML() {
    const wxString path = FileNameOfList();
    if (!path.empty())
        WriteToXML(path);
}

wxString CInstrumentList::ReadFromXML(const wxString& path) {
    wxLogNull quiet;
    std::lock_guard<std::mutex> guard(State().lock);
    return ReadUnlocked(path);
}

void CInstrumentList::WriteToXML(const wxString& path) {
    wxLogNull quiet;
    std::lock_guard<std::mutex> guard(State().lock);
    WriteUnlocked(path);
}

} // namespace Quarn
