#include "lib/soundlibrary/filecache/CacheDatabase.h"

#include "lib/foundation/filesystem/AtomicFile.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/xml/BoundedXml.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

namespace Quarn::FileManager {

namespace {

const wxString s_kNameRoot = "root";
const wxString s_kNameEntry = "entry";
const wxString s_kNameVersion = "version";
const wxString s_kNameDate = "date";
const wxString s_kNameTime = "time";
const wxString s_kNameName = "name";
constexpr long kVersion = 1;
// The most entries written, with names of the longest, take some 1.5 MB and 33,000 nodes
// (the root and its attribute, each entry with its three attributes).
constexpr Xml::SLimits kLimits{.maxBytes = 4 << 20, .maxNodes = 1 << 16};

// The document goes straight into the replacement file.
class CAtomicFileStream : public wxOutputStream {
public:
    explicit CAtomicFileStream(FileSystem::CAtomicFile& file) : m_file(file) {}

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override {
        if (m_file.Write(buffer, size) == FileSystem::CAtomicFile::kOk)
            return size;
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }

private:
    FileSystem::CAtomicFile& m_file;
};

bool IsAscii(const wxString& text) {
    for (const wxUniChar c : text)
        if (c.GetValue() > 0x7F)
            return false;
    return true;
}

// The entry a node stands for, when it has a usable name, date and time.
bool ReadEntry(const wxXmlNode& node, wxString& name, wxDateTime& time) {
    wxString date;
    wxString clock;
    if (!node.GetAttribute(s_kNameName, &name) || !IsCacheEntryName(name) ||
        !node.GetAttribute(s_kNameDate, &date) || !node.GetAttribute(s_kNameTime, &clock))
        return false;
    wxString::const_iterator end;
    const wxString text = date + " " + clock;
    return time.ParseDateTime(text, &end) && end == text.end();
}

} // namespace

bool GetPropValLong(const wxXmlNode& node, const wxString& name, long& value) {
    wxString text;
    return node.GetAttribute(name, &text) && text.ToLong(&value, 10);
}

bool IsCacheEntryName(const wxString& name) {
    return !name.empty() && name.length() <= CCacheDatabase::kMaxNameLength && IsAscii(name) && name != "." &&
           name != ".." && name.find_first_of("/\\") == wxString::npos;
}

CCacheDatabase::EResult CCacheDatabase::Read() {
    wxLogNull quiet;
    if (!FileSystem::Fix_DoesFileExist(m_fileName))
        return kFileExists;
    wxFileInputStream stream(m_fileName);
    if (!stream.IsOk())
        return kReadError;
    return Read(stream);
}

CCacheDatabase::EResult CCacheDatabase::Read(wxInputStream& stream) {
    wxLogNull quiet;
    wxXmlDocument document;
    if (!Xml::LoadBounded(document, stream, kLimits))
        return kReadError;
    const wxXmlNode* root = document.GetRoot();
    long version = 0;
    if (!root || !GetPropValLong(*root, s_kNameVersion, version))
        return kXmlParseError;
    if (version != kVersion)
        return kVersionNotSupported;
    // Refused nodes count too: each costs a date parse.
    size_t read = 0;
    for (const wxXmlNode* node = root->GetChildren(); node && read < kMaxRead;
         node = node->GetNext(), ++read) {
        wxString name;
        wxDateTime time;
        if (ReadEntry(*node, name, time))
            m_entries.emplace(name, time);
    }
    m_changed = false;
    return kOk;
}

CCacheDatabase::EResult CCacheDatabase::Write() {
    wxLogNull quiet;
    if (FileSystem::Fix_DoesFileExist(m_fileName) &&
        (!wxFileName::FileExists(m_fileName) || !wxFileName::IsFileWritable(m_fileName)))
        return kWriteError;
    wxXmlDocument document;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, s_kNameRoot);
    document.SetRoot(root);
    root->AddAttribute(s_kNameVersion, wxString::Format("%ld", kVersion));
    // Children are linked at the end by hand: appending walks the whole list each time.
    wxXmlNode* last = nullptr;
    size_t written = 0;
    for (const auto& [name, time] : m_entries) {
        if (written == kMaxWritten)
            break;
        if (!IsAscii(name))
            continue;
        auto* entry = new wxXmlNode(wxXML_ELEMENT_NODE, s_kNameEntry);
        entry->AddAttribute(s_kNameDate, time.FormatISODate());
        entry->AddAttribute(s_kNameTime, time.FormatISOTime());
        entry->AddAttribute(s_kNameName, name);
        if (last)
            last->SetNext(entry);
        else
            root->AddChild(entry);
        entry->SetParent(root);
        last = entry;
        ++written;
    }
    FileSystem::CAtomicFile file(m_fileName);
    if (file.Open(true) != FileSystem::CAtomicFile::kOk)
        return kWriteError;
    {
        CAtomicFileStream sink(file);
        wxBufferedOutputStream stream(sink);
        if (!document.Save(stream, 2) || !stream.Close() || !sink.IsOk())
            return kWriteError;
    }
    if (file.Commit() != FileSystem::CAtomicFile::kOk)
        return kWriteError;
    m_changed = false;
    return kOk;
}

CCacheDatabase::EResult CCacheDatabase::WriteIfChanged() {
    if (!m_changed)
        return kOk;
    m_changed = false;
    return Write();
}

void CCacheDatabase::Touch(const wxString& name) {
    wxDateTime now = wxDateTime::Now();
    now.SetMillisecond(0);
    m_entries[name] = now;
    m_changed = true;
}

void CCacheDatabase::Remove(const wxString& name) {
    m_entries.erase(name);
    m_changed = true;
}

void CCacheDatabase::RemoveAll() {
    m_entries.clear();
    m_changed = true;
}

bool CCacheDatabase::GetOldestEntry(wxString& name) const {
    const std::pair<const wxString, wxDateTime>* oldest = nullptr;
    for (const auto& entry : m_entries)
        if (!oldest || entry.second.IsEarlierThan(oldest->second))
            oldest = &entry;
    if (!oldest)
        return false;
    name = oldest->first;
    return true;
}

wxString CCacheDatabase::S_GetErrorString(EResult result) {
    switch (result) {
    case kOk:
        return "OK";
    case kReadError:
        return "Read error";
    case kWriteError:
        return "Write error";
    case kFileExists:
        return "File exists";
    case kVersionNotSupported:
        return "Version not supported";
    case kXmlParseError:
        return "XML parse error";
    }
    return "Unknown error";
}

} // namespace Quarn::FileManager
