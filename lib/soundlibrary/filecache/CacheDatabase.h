#pragma once

// When each file of the cache was last added or used, so that the cache can drop the
// least recently used files first. Held in memory as a map from file name to local time
// (whole seconds) and kept in "cache_db.xml":
//   <root version="1"><entry date="YYYY-MM-DD" time="HH:MM:SS" name="..."/>...</root>
// The file is replaced atomically, so a crash while writing leaves the previous one.
// No lock of its own: the cache serialises every call.

#include <wx/datetime.h>
#include <wx/string.h>

#include <map>

class wxInputStream;
class wxXmlNode;

namespace Quarn::FileManager {

class CCacheDatabase {
public:
    enum EResult {
        kOk = 0,
        kReadError = 1,
        kWriteError = 2,
        kFileExists = 3, // what a missing file gives
        kVersionNotSupported = 4,
        kXmlParseError = 5,
    };

    // At most this many nodes are read, entries or not, and at most kMaxWritten entries written.
    static constexpr size_t kMaxRead = 8193;
    static constexpr size_t kMaxWritten = 8194;
    static constexpr size_t kMaxNameLength = 128;

    explicit CCacheDatabase(const wxString& fileName) : m_fileName(fileName) {}

    // Adds the entries of the file to those held (a held name keeps its time).
    EResult Read();
    // The same from a byte source, whatever its bytes.
    EResult Read(wxInputStream& stream);
    EResult Write();
    EResult WriteIfChanged();

    bool DoesExist(const wxString& name) const { return m_entries.count(name) != 0; }
    void Touch(const wxString& name);
    void Remove(const wxString& name);
    void RemoveAll();
    // The entry with the smallest time; ties go to the name that sorts first.
    bool GetOldestEntry(wxString& name) const;
    size_t GetCnt() const { return m_entries.size(); }
    bool IsChanged() const { return m_changed; }
    const wxString& GetFileName() const { return m_fileName; }

    static wxString S_GetErrorString(EResult result);

private:
    wxString m_fileName;
    std::map<wxString, wxDateTime> m_entries;
    bool m_changed = false;
};

// Whether the node has the attribute and its whole value is a base-10 integer.
bool GetPropValLong(const wxXmlNode& node, const wxString& name, long& value);

// Whether a name read from the database may stand for a file of the cache's data folder:
// at most 128 ASCII characters, no path separator, not "." or "..", not empty.
bool IsCacheEntryName(const wxString& name);

} // namespace Quarn::FileManager
