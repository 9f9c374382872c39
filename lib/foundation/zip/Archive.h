#pragma once

#include "lib/foundation/zip/UnpackBounds.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>
#include <utility>

class wxZipEntry;

namespace Quarn::Zip {

// Receives the progress of packing or unpacking.
class IZip {
public:
    // The percentage done, 0 to 100 over the whole operation; answering true
    // asks the operation to stop.
    virtual bool OnProgress(double percent) = 0;

protected:
    ~IZip() = default;
};

// The zip format keeps times to two seconds only. Every entry written here
// carries a one-byte extra field, "1" when its date has an odd second and "0"
// otherwise, so the exact second comes back on unpacking.
bool FixZipEntryModDate(wxZipEntry* entry, const wxDateTime& date);
// The entry's date, one second later when its marker says so.
bool GetZipEntryModDate(wxZipEntry* entry, wxDateTime& date);

// Packs files into a zip archive (stored, not compressed, named relative to a
// base folder) and unpacks an archive into a folder. Modification dates are
// kept to the second. Unpacking writes nothing outside its folder: an archive
// with an absolute name, a ".." step, a drive prefix, a name outside Unicode or
// a link entry is refused before anything is written, and anything but a plain file
// before it is opened. An archive is unpacked only within its bounds (the number of
// entries, the total it writes, against the bound, the archive's own size and the
// free space of the folder, and how much each entry is compressed, from its declared
// sizes and again while it is inflated); an unpack that fails, is refused or is
// cancelled takes away again what it wrote, and the error text of one refused says why.
class CArchive {
public:
    static constexpr uint32_t s_kDone = 0;
    static constexpr uint32_t s_kFailed =
        1; // could not open, read, write or create; empty or refused archive
    static constexpr uint32_t s_kCancelled = 2;

    CArchive(const wxString& archivePath, IZip& callback, SUnpackBounds bounds = {})
        : m_archivePath(archivePath), m_callback(callback), m_bounds(std::move(bounds)) {}

    // Replaces the archive with the files, in order; every file must lie below
    // the base folder.
    uint32_t Zip(const wxArrayString& files, const wxString& baseFolder);
    uint32_t UnZip(const wxString& folder);

    // Why the last unpack failed, naming the archive; empty after one that did not.
    const wxString& GetErrorText() const { return m_errorText; }

private:
    uint32_t Refuse(const wxString& reason);

    wxString m_archivePath;
    IZip& m_callback;
    SUnpackBounds m_bounds;
    wxString m_errorText;
};

} // namespace Quarn::Zip
