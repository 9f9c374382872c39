/*
 * Loads a catalogue from a file or stream as bounded XML and walks its tree into the model. Both
 * entry points end in ParseLoaded, which runs CCatalogueParser; its methods descend from root to
 * section, library, bank, instrument, item and file. Faults go to the shared error list, and a
 * fault below a library makes the bool methods return false until the enclosing bank is dropped.
 * The model is touched only after the root has been accepted.
 */
#include "lib/soundlibrary/CatalogueParser.h"

#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/soundlibrary/Settings.h"

#include <wx/log.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace Quarn::SoundLibrary {

namespace {

const wxString kRoot = "tolvane";
const wxString kSoundManager = "Vesk Sound Manager";
// A sound takes some 320 bytes and ten nodes (its instrument, item and file elements with
// their attributes): the most the panel shows, 65,535 sounds, some 21 MB and 660,000 nodes.
// The catalogue's one bound on its bytes allows a node for every 32 of them. Short names
// make a catalogue denser; one denser than a node for every 12 bytes is refused, which keeps
// its tree within some 16 times its size.
constexpr int64_t kBytesPerNode = 32;
constexpr size_t kMinBytesPerNode = 12;

// A negative byte limit counts as 0, which keeps the cast to an unsigned size from turning it into
// a huge one. A limit of 3,200 bytes allows 100 nodes.
Xml::SLimits Limits() {
    const auto bytes = static_cast<size_t>(std::max<int64_t>(GetCatalogueByteLimit(), 0));
    return {.maxBytes = bytes, .maxNodes = bytes / kBytesPerNode, .minBytesPerNode = kMinBytesPerNode};
}

// Takes what ReadInteger leaves in value and ignores whether it succeeded: "12" and "12abc" both
// give 12, and text without digits gives 0.
int64_t ReadNumber(const wxString& text) {
    int64_t value = 0;
    ReadInteger(text, value);
    return value;
}

// The parts between commas; an empty part between two commas counts, trailing empty
// parts do not.
std::vector<wxString> SplitAtCommas(const wxString& text) {
    // Begins with one empty part, so the loop can append to the last part at once. "a,,b," becomes
    // "a", "" and "b"; an empty text ends with no parts, because the trimming below removes the
    // only one.
    std::vector<wxString> parts(1);
    for (const wxUniChar c : text) {
        if (c == ',')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    while (!parts.empty() && parts.back().empty())
        parts.pop_back();
    return parts;
}

// Saturates where the product would not fit.
int64_t KilobytesToBytes(int64_t kilobytes) {
    // The limit is 9,007,199,254,740,991 kilobytes. Clamping comes before the multiplication,
    // since signed overflow would be undefined.
    constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / 1024;
    return std::clamp(kilobytes, -kLimit, kLimit) * 1024;
}

// Keeps the low 16 bits, so numbers outside the range wrap instead of failing: 65,537 becomes 1
// and 65,535 becomes -1.
int16_t Low16(int64_t value) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(value) & 0xFFFF));
}

EParse ParseLoaded(bool loaded, const wxXmlDocument& document, SCatalogue& model, ParseErrors& errors,
                   wxString* refusal) {
    if (!loaded || !document.IsOk())
        return EParse::kUnreadable;
    const EParse result = CCatalogueParser(model, errors).ParseXml(document);
    // The list cannot be empty here: ParseXml adds its message just before it answers kBadRoot.
    if (result == EParse::kBadRoot && refusal)
        *refusal = errors.back();
    return result;
}

} // namespace

bool ReadInteger(const wxString& text, int64_t& value) {
    // The buffer must stay alive in a local, because begin and end point into it.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const char* begin = utf8.data();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not reset it on success, so an old value would look
    // like a failure.
    errno = 0;
    const long long parsed = std::strtoll(begin, &end, 10);
    // Written even when the result is false. "7x" leaves 7 and a number too large leaves the
    // largest int64_t. Leading white space is accepted, trailing is not.
    value = parsed;
    return end != begin && *end == '\0' && errno == 0;
}

EParse ParseCatalogueFile(const wxString& path, SCatalogue& model, ParseErrors& errors, wxString* refusal,
                          const Xml::StopCheck& stopped) {
    // Tested before loading, so that a missing file is told apart from one that cannot be read.
    if (!FileSystem::Fix_DoesFileExist(path))
        return EParse::kMissing;
    // Silences wxWidgets' log messages until the function returns; the caller learns of failures
    // from the result and refusal.
    wxLogNull quiet;
    wxXmlDocument document;
    const bool loaded = Xml::LoadBounded(document, path, Limits(), refusal, stopped);
    return ParseLoaded(loaded, document, model, errors, refusal);
}

EParse ParseCatalogueStream(wxInputStream& stream, SCatalogue& model, ParseErrors& errors, wxString* refusal,
                            const Xml::StopCheck& stopped) {
    wxLogNull quiet;
    wxXmlDocument document;
    const bool loaded = Xml::LoadBounded(document, stream, Limits(), refusal, stopped);
    return ParseLoaded(loaded, document, model, errors, refusal);
}

EParse CCatalogueParser::ParseXml(const wxXmlDocument& document) {
    const wxXmlNode* root = document.GetRoot();
    if (!root || root->GetName() != kRoot) {
        Error("Bad XML format");
        return EParse::kBadRoot;
    }
    // Cleared only now, so a document with the wrong root leaves the old catalogue intact. The
    // sound manager's details and the installers are not reset here; they change when an
    // "applications" element supplies them.
    m_model.libraries.clear();
    m_model.supportedDevices.clear();
    m_model.date = root->GetAttribute("datetime", wxString());
    for (const wxXmlNode* child = root->GetChildren(); child; child = child->GetNext()) {
        const wxString& name = child->GetName();
        if (name == "supported_devices") {
            XmlProcessSupportedDevices(*child);
        } else if (name == "sound_libraries") {
            XmlProcessSoundLibraries(*child);
        } else if (name == "applications") {
            XmlProcessApplications(*child);
        } else {
            // An unknown element ends the walk, but the result is still kParsed and the sections
            // read before it stay in the model.
            Error("Bad XML format expected 'sound_libraries' tag");
            break;
        }
    }
    return EParse::kParsed;
}

void CCatalogueParser::XmlProcessSupportedDevices(const wxXmlNode& node) {
    for (const wxXmlNode* child = node.GetChildren(); child; child = child->GetNext()) {
        const wxString& name = child->GetName();
        if (name != "piano" && name != "sample") {
            Error("Bad XML format. 'supported_devices' expected 'piano' or 'sample' tag");
            return;
        }
        SoundSupportedDevices entry;
        entry.type = name;
        // A faulty version is reported, yet the entry is kept with the number its initial digits
        // give.
        if (!ReadInteger(child->GetAttribute("version", wxString()), entry.version))
            Error("Bad XML format. supported_devices item expected valid 'version' attribute");
        for (const wxString& part : SplitAtCommas(child->GetAttribute("supported_devices", wxString()))) {
            int64_t id = 0;
            // Parts that are not whole numbers are dropped without a message: "21,x,30" yields 21
            // and 30.
            if (ReadInteger(part, id))
                entry.deviceIds.push_back(id);
        }
        m_model.supportedDevices.push_back(std::move(entry));
    }
}

void CCatalogueParser::XmlProcessSoundLibraries(const wxXmlNode& node) {
    for (const wxXmlNode* child = node.GetChildren(); child; child = child->GetNext()) {
        if (child->GetName() != "lib") {
            Error("Bad XML format expected 'lib' tag");
            return;
        }
        XmlProcessSoundLib(*child);
    }
}

// A stray element that is not a bank discards the whole library, since it is stored only at the
// end. A bank that fails is left out alone, and the banks after it are still read.
void CCatalogueParser::XmlProcessSoundLib(const wxXmlNode& node) {
    Library library;
    library.name = node.GetAttribute("name", "Unknown Library");
    library.type = node.GetAttribute("type", wxString());
    for (const wxXmlNode* child = node.GetChildren(); child; child = child->GetNext()) {
        if (child->GetName() != "bank") {
            Error("Bad XML format expected 'bank' tag");
            return;
        }
        Bank bank;
        if (XmlProcessSoundBank(*child, bank))
            library.banks.push_back(std::move(bank));
    }
    m_model.libraries.push_back(std::move(library));
}

// Writes category only on success. A missing attribute reads as "0,0". "3,-1" gives first 3 and
// second -1, packed as 0xFFFF0003. "3," is refused for having one part, while ",3" has two and
// fails on the first number.
bool CCatalogueParser::ReadCategory(const wxXmlNode& node, CategoryID& category) {
    const std::vector<wxString> parts = SplitAtCommas(node.GetAttribute("category", "0,0"));
    const wxString malformed = "Bad XML format. bank attribute 'category' malformed. ";
    if (parts.size() != 2) {
        Error(malformed + "Expected format \"x,y\"");
        return false;
    }
    int64_t first = 0, second = 0;
    if (!ReadInteger(parts[0], first)) {
        Error(malformed + "First arg not integer");
        return false;
    }
    if (!ReadInteger(parts[1], second)) {
        Error(malformed + "Second arg not integer");
        return false;
    }
    category = MakeCategoryID(Low16(first), Low16(second));
    return true;
}

// One bad instrument fails the whole bank; the caller then throws away what was filled in so far.
bool CCatalogueParser::XmlProcessSoundBank(const wxXmlNode& node, Bank& bank) {
    bank.name = node.GetAttribute("name", "Unknown Bank");
    if (!ReadCategory(node, bank.category))
        return false;
    for (const wxXmlNode* child = node.GetChildren(); child; child = child->GetNext()) {
        if (child->GetName() != "instrument") {
            Error("Bad XML format. Expected 'instrument' tag");
            return false;
        }
        Instrument instrument;
        if (!XmlProcessInstrument(*child, instrument))
            return false;
        bank.instruments.push_back(std::move(instrument));
    }
    return true;
}

bool CCatalogueParser::XmlProcessInstrument(const wxXmlNode& node, Instrument& instrument) {
    const wxString name = node.GetAttribute("name", "Unknown Instrument");
    const wxString description = node.GetAttribute("description", wxString());
    for (const wxXmlNode* child = node.GetChildren(); child; child = child->GetNext()) {
        if (child->GetName() != "item") {
            Error("Bad XML format. Expected 'item' tag");
            return false;
        }
        bool valid = false;
        SoundItem item = parseXmlItem(*child, valid);
        if (!valid) {
            Error("Bad XML format. Invalid 'item' tag");
            return false;
        }
        // An item's own name wins; the instrument's name fills in when it has none. The
        // description comes from the instrument, as parseXmlItem sets none.
        if (item.name.empty())
            item.name = name;
        item.description = description;
        instrument.items.push_back(std::move(item));
    }
    return true;
}

// Entries stored before a wrong tag is met remain in the model, as each is written while it is
// read.
void CCatalogueParser::XmlProcessApplications(const wxXmlNode& node) {
    for (const wxXmlNode* child = node.GetChildren(); child; child = child->GetNext()) {
        if (child->GetName() == "apps") {
            for (const wxXmlNode* app = child->GetChildren(); app; app = app->GetNext()) {
                if (app->GetName() != "app") {
                    Error("Bad XML format. 'apps' expected 'app' tag");
                    return;
                }
                // Other applications are passed over. If several entries carry the name, the last
                // one wins.
                if (app->GetAttribute("name", wxString()) != kSoundManager)
                    continue;
                ApplicationInfo& latest = m_model.latestApplication;
                latest.version = ReadNumber(app->GetAttribute("version", "0"));
                latest.urlMac = app->GetAttribute("url_mac", wxString());
                latest.urlUpdateHistory = app->GetAttribute("url_update_history", wxString());
            }
        } else if (child->GetName() == "instruments") {
            // The new list replaces the old one instead of being merged, so installers no longer
            // listed disappear.
            m_model.installers.clear();
            for (const wxXmlNode* entry = child->GetChildren(); entry; entry = entry->GetNext()) {
                if (entry->GetName() != "instrument") {
                    Error("Bad XML format. 'instruments' expected 'instrument' tag");
                    return;
                }
                ApplicationInfo info;
                info.id = ReadNumber(entry->GetAttribute("id", "0"));
                info.version = ReadNumber(entry->GetAttribute("version", "0"));
                info.urlMac = entry->GetAttribute("url_mac", wxString());
                info.urlUpdateHistory = entry->GetAttribute("url_update_history", wxString());
                // A repeated id replaces the earlier entry, and entries without a readable id
                // share key 0.
                m_model.installers[info.id] = std::move(info);
            }
        } else {
            Error("Bad XML format. 'applications' expected 'apps' or 'instruments' tag");
            return;
        }
    }
}

// valid turns true only after the last file has been read, so each early return leaves it false
// with a partly filled item. An item without any file elements is valid.
SoundItem parseXmlItem(const wxXmlNode& node, bool& valid) {
    SoundItem item;
    valid = false;
    item.version = node.GetAttribute("version", wxString());
    if (item.version.empty())
        return item;
    item.name = node.GetAttribute("name", wxString());
    for (const wxXmlNode* child = node.GetChildren(); child; child = child->GetNext()) {
        if (child->GetName() != "file")
            return item;
        FileData file = parseXmlfile(*child);
        if (file.url.empty())
            return item;
        item.files.push_back(std::move(file));
    }
    valid = true;
    return item;
}

// The url is checked first, so a file without one comes back with its defaults. A size_kb of 2 is
// stored as 2,048 bytes.
FileData parseXmlfile(const wxXmlNode& node) {
    FileData file;
    const wxString url = node.GetAttribute("url", wxString());
    if (url.empty())
        return file;
    file.url = url;
    file.sizeDescription = node.GetAttribute("size_description", wxString());
    file.size = KilobytesToBytes(ReadNumber(node.GetAttribute("size_kb", wxString())));
    return file;
}

} // namespace Quarn::SoundLibrary
