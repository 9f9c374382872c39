#pragma once

#include <wx/string.h>

#include <cstddef>

namespace Quarn {

namespace FileSystem {

// Replaces a user file safely: everything is written to a temporary file in
// the target's own folder, which is renamed over the target only when all of
// it reached the disk. Until then, and whenever anything fails, the previous
// file stays exactly as it was. An object that is destroyed without Commit
// removes its temporary file and leaves the target alone.
// The temporary file is hidden and named ".<target name>.tmp-<process>-<n>",
// so no file-type rule takes it for a file of the target's kind.
class CAtomicFile {
public:
    enum EResult {
        kOk = 0,
        kExists = 1,      // the target exists and replacing it was not allowed
        kOpenFailed = 2,  // the temporary file cannot be created, or the target is read-only
        kWriteFailed = 3, // a write, flush or the final rename failed
    };

    explicit CAtomicFile(const wxString& target);
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Creates the temporary file, after removing the temporary files that
    // ended processes left of the same target. With replace false an existing
    // target gives kExists.
    EResult Open(bool replace);
    bool IsOpened() const { return m_fd >= 0; }

    // Appends bytes; after the first failure every later write fails too.
    EResult Write(const void* data, size_t size);

    // Flushes the data to disk and moves it over the target. The target keeps
    // its permissions; without replace, a target that appeared meanwhile is kept, also on file
    // systems without hard links (FAT, exFAT).
    EResult Commit();

    // Drops what was written; the target is not touched.
    void Discard();

    const wxString& GetTarget() const { return m_target; }
    // The system's error number (errno) of the failure since Open, 0 while none: EISDIR for a
    // folder standing at the target, EEXIST for a target that replacing was not allowed for.
    int GetError() const { return m_error; }
    // The temporary file while open, for a writer that opens it by name
    // because it seeks and reads back; it must close it before Commit and
    // use no Write of this object.
    const wxString& GetTempPath() const { return m_temp; }

    // Removes the temporary file of every object still open, on any thread: for an end of
    // the program that does not wait for their writers.
    static void S_RemoveOpenTemporaries();

private:
    // Keeps the first failure's error number; answers the result.
    EResult Failed(EResult result, int error);

    wxString m_target;
    wxString m_temp;
    int m_fd = -1;
    bool m_replace = true;
    bool m_failed = false;
    int m_error = 0;
};

} // namespace FileSystem

} // namespace Quarn
