/*
 * Packs files into an uncompressed zip archive and unpacks one again, reporting progress to the
 * callback and answering with a result code. Both directions push their bytes through CopyChunks,
 * whose step function turns a wish to stop, or a broken bound, into a result for the caller.
 * Unpacking reads the entries twice: the first pass checks names and declared sizes, the second
 * writes files while the same CUnpackCheck watches the real amounts. What the second pass puts on
 * disk is recorded in CUnpackedFiles, so a failure or cancel can take it back.
 */
#include "lib/foundation/zip/Archive.h"

#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/zip/EntryPath.h"
#include "lib/foundation/zip/RawEntries.h"
#include "lib/foundation/zip/UnpackedFiles.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

namespace Quarn::Zip {

using namespace Quarn::FileSystem;

namespace {

constexpr size_t kPackChunk = 65536;
constexpr size_t kUnpackChunk = 65535;

// Entry names that are not valid UTF-8 keep their odd bytes as octal escapes
// instead of losing the name.
wxMBConvUTF8 g_entryNameConv(wxMBConvUTF8::MAP_INVALID_UTF8_TO_OCTAL);

// An operation with no bytes to move counts as complete, which also avoids dividing by zero. The
// cap matters when a file grows after its size was summed: 250 bytes done of 200 gives 100, not
// 125.
double Percent(uint64_t done, uint64_t total) {
    return total == 0 ? 100.0
                      : std::min(100.0, static_cast<double>(done) / static_cast<double>(total) * 100.0);
}

// Reaching the end of the data also sets an error state on a stream, so that one is left out here.
bool IsReadFailure(const wxStreamBase& stream) {
    const wxStreamError error = stream.GetLastError();
    return error != wxSTREAM_NO_ERROR && error != wxSTREAM_EOF;
}

using EntryPtr = std::unique_ptr<wxZipEntry>;

// kFailed has two sources: a read error, or a step that refuses to go on. UnZip tells them apart
// by its refusal text.
enum class ECopy { kDone, kFailed, kTooLong, kWriteFailed, kCancelled };

// Copies the input to its end in chunks of the buffer's size; after each chunk,
// `step` is given the bytes copied so far and answers kDone to go on. More than
// `limit` bytes is damage and stops the copy before they are written.
template <typename Step>
ECopy CopyChunks(wxInputStream& in, wxOutputStream& out, std::vector<char>& buffer, uint64_t limit,
                 Step&& step, uint64_t& copied) {
    copied = 0;
    for (;;) {
        in.Read(buffer.data(), buffer.size());
        const size_t count = in.LastRead();
        if (IsReadFailure(in))
            return ECopy::kFailed;
        // The subtraction cannot wrap, since copied never passes limit. With a limit of 100000 and
        // 65535 copied, a block of 34465 is still accepted and one of 34466 is not.
        if (count > limit - copied)
            return ECopy::kTooLong;
        // Tested before the step is called, so an empty file makes no progress report.
        if (count == 0)
            return ECopy::kDone;
        if (out.Write(buffer.data(), count).LastWrite() != count)
            return ECopy::kWriteFailed;
        copied += count;
        if (const ECopy next = step(copied); next != ECopy::kDone)
            return next;
    }
}

ECopy Report(IZip& callback, uint64_t done, uint64_t total) {
    return callback.OnProgress(Percent(done, total)) ? ECopy::kCancelled : ECopy::kDone;
}

wxString Quoted(const wxString& text) {
    return "\"" + text + "\"";
}

wxString Unsafe(const wxString& name) {
    return "the entry " + Quoted(name) + " cannot be written safely inside the folder";
}

} // namespace

// The date goes through the DOS form and back to see whether a second was lost: 10:20:31 returns
// as 10:20:30, so the marker is '1'. Milliseconds are cleared first, or 10:20:30.500 would differ
// too and gain a second on unpacking.
bool FixZipEntryModDate(wxZipEntry* entry, const wxDateTime& date) {
    wxDateTime whole = date;
    whole.SetMillisecond(0);
    wxDateTime stored;
    stored.SetFromDOS(whole.GetAsDOS());
    const char marker = stored == whole ? '0' : '1';
    entry->SetExtra(&marker, 1);
    return true;
}

// An extra field of another length, as other zip programs may write, leaves the date as it is.
bool GetZipEntryModDate(wxZipEntry* entry, wxDateTime& date) {
    date = entry->GetDateTime();
    if (entry->GetExtraLen() == 1 && entry->GetExtra()[0] == '1' && date.IsValid())
        date += wxTimeSpan::Milliseconds(1000);
    return true;
}

uint32_t CArchive::Zip(const wxArrayString& files, const wxString& baseFolder) {
    // Failures are answered through the result only; the toolkit's streams would log them.
    wxLogNull quiet;
    // Every name is settled first, so a refused list leaves an old archive in place.
    wxArrayString names;
    for (const wxString& file : files) {
        wxString name;
        if (!MakeEntryName(file, baseFolder, name))
            return s_kFailed;
        names.push_back(name);
    }
    if (Fix_DoesFileExist(m_archivePath) && !Fix_RemoveFile(m_archivePath))
        return s_kFailed;

    uint64_t total = 0;
    // A file whose size cannot be had adds nothing to the total; it only affects the percentage.
    for (const wxString& file : files) {
        const wxULongLong size = wxFileName::GetSize(file);
        if (size != wxInvalidSize)
            total += size.GetValue();
    }

    wxFFileOutputStream archive(m_archivePath, "wb");
    if (!archive.IsOk())
        return s_kFailed;
    wxZipOutputStream zip(archive, 0, wxConvUTF8);
    std::vector<char> buffer(kPackChunk);
    uint64_t earlier = 0;
    bool failed = false;
    bool cancelled = false;
    for (size_t i = 0; i < files.size() && !failed && !cancelled; ++i) {
        wxFFileInputStream in(files[i], "rb");
        wxDateTime modified;
        if (!in.IsOk() || !Fix_GetFileTimes(files[i], nullptr, &modified, nullptr) || !modified.IsValid()) {
            failed = true;
            break;
        }
        const auto size = static_cast<uint32_t>(in.GetLength());
        auto* entry = new wxZipEntry(names[i], modified);
        // Has to come before PutNextEntry, which takes ownership of the entry, even when it fails;
        // the entry must not be deleted here.
        FixZipEntryModDate(entry, modified);
        if (!zip.PutNextEntry(entry)) {
            failed = true;
            break;
        }
        uint64_t copied = 0;
        const ECopy copy = CopyChunks(
            in, zip, buffer, UINT64_MAX,
            [&](uint64_t done) { return Report(m_callback, earlier + done, total); }, copied);
        cancelled = copy == ECopy::kCancelled;
        failed = copy != ECopy::kDone && !cancelled;
        earlier += size;
    }
    // The central directory is written on closing; an archive without it is
    // no archive, so a failed close is a failure too.
    if (!zip.Close() || !archive.Close())
        failed = true;
    // Failure outranks cancelling: a cancelled pack whose archive then fails to close answers
    // s_kFailed.
    return failed ? s_kFailed : cancelled ? s_kCancelled : s_kDone;
}

// Always answers s_kFailed, so callers can return it directly. The reason is a clause without a
// full stop, as one is added here.
uint32_t CArchive::Refuse(const wxString& reason) {
    m_errorText = "The archive " + Quoted(m_archivePath) + " was not unpacked: " + reason + ".";
    return s_kFailed;
}

uint32_t CArchive::UnZip(const wxString& folder) {
    wxLogNull quiet;
    m_errorText.clear();
    const wxString damaged = "it is damaged or not a zip archive";
    // Opening a pipe would wait for a writer, a device may never end: only a plain file is read.
    std::error_code error;
    const auto archiveFile = std::filesystem::path(m_archivePath.utf8_string());
    if (!std::filesystem::is_regular_file(archiveFile, error))
        return Refuse(std::filesystem::exists(archiveFile, error) ? "it is not a plain file"
                                                                  : "it cannot be read");
    const uintmax_t archiveBytes = std::filesystem::file_size(archiveFile, error);
    if (error)
        return Refuse("it cannot be read");
    {
        // This scan has a stream of its own, so the one opened below starts at the first byte
        // wherever the scan stops.
        wxFFileInputStream raw(m_archivePath, "rb");
        if (!raw.IsOk())
            return Refuse("it cannot be read");
        if (HasAbsoluteOrLinkEntry(raw))
            return Refuse("it holds an absolute name or a link");
    }
    wxFFileInputStream archive(m_archivePath, "rb");
    if (!archive.IsOk())
        return Refuse("it cannot be read");

    // First pass: every entry checked against its target and the bounds before
    // anything is written.
    CUnpackCheck check(m_bounds);
    size_t entries = 0;
    {
        wxZipInputStream zip(archive, g_entryNameConv);
        for (EntryPtr entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
            const wxString name = entry->GetName(wxPATH_UNIX);
            wxString path;
            if (!GetEntryTarget(folder, *entry, path))
                return Refuse(Unsafe(name));
            const auto size = static_cast<int32_t>(entry->GetSize());
            // A negative value covers a declared size from 2 GiB to just under 4 GiB, and an
            // unknown one (-1).
            if (!entry->IsDir() && size < 0)
                return Refuse("the entry " + Quoted(name) + " is too large");
            const uint64_t stored = entry->IsDir() ? 0 : static_cast<uint32_t>(size);
            // An unknown size of -1 would become a huge number once unsigned, so it counts as 0.
            const wxFileOffset compressed = std::max<wxFileOffset>(entry->GetCompressedSize(), 0);
            if (const wxString reason = check.AddEntry(name, stored, static_cast<uint64_t>(compressed));
                !reason.empty())
                return Refuse(reason);
            ++entries;
        }
        // GetNextEntry gives null both at the end and on an error; only the stream's state tells
        // which.
        if (IsReadFailure(zip))
            return Refuse(damaged);
    }
    // Folder entries count too, so an archive of folders alone gets past this.
    if (entries == 0)
        return Refuse("it holds nothing");
    if (const wxString reason = check.CheckTotal(folder, archiveBytes); !reason.empty())
        return Refuse(reason);
    CUnpackedFiles unpacked;
    // From here on something may be on disk, so failures leave through this and not through Refuse
    // alone.
    const auto fail = [&](const wxString& reason) {
        unpacked.Remove();
        return Refuse(reason);
    };
    // The first pass has moved the shared stream, so it is rewound for the second.
    if (!unpacked.CreateDir(folder) || archive.SeekI(0) != 0)
        return fail("the folder " + Quoted(folder) + " cannot be made");

    wxZipInputStream zip(archive, g_entryNameConv);
    std::vector<char> buffer(kUnpackChunk);
    const uint64_t total = check.GetTotal();
    uint64_t earlier = 0;
    for (EntryPtr entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        // Folders are made only on the way to a file, so an empty one in the archive does not
        // appear on disk.
        if (entry->IsDir())
            continue;
        const wxString name = entry->GetName(wxPATH_UNIX);
        wxString path;
        // Asked again because the first pass dropped the path, and to look for links just before
        // writing.
        if (!GetEntryTarget(folder, *entry, path))
            return fail(Unsafe(name));
        if (!unpacked.CreateDir(wxFileName(path).GetPath()))
            return fail("the folder of the entry " + Quoted(name) + " cannot be made");
        wxDateTime date;
        GetZipEntryModDate(entry.get(), date);
        const auto size = static_cast<uint32_t>(entry->GetSize());
        const wxFileOffset start = entry->GetOffset();

        // The archive is read ahead in small steps, so its position tells how much of it
        // the entry has taken.
        wxString refusal;
        const auto step = [&](uint64_t done) {
            const wxFileOffset at = archive.TellI();
            // With the entry starting at 1000 and the archive read up to 5000, the entry has taken
            // 4000 bytes. A position not past the start counts as 0.
            refusal = check.CheckWritten(name, done, at > start ? static_cast<uint64_t>(at - start) : 0);
            return refusal.empty() ? Report(m_callback, earlier + done, total) : ECopy::kFailed;
        };
        uint64_t copied = 0;
        // Stays in place when the output file cannot be opened, so that case is reported as a
        // write failure.
        ECopy copy = ECopy::kWriteFailed;
        {
            wxFFileOutputStream out(path, "wb");
            if (out.IsOk()) {
                // Recorded before the first byte is copied, so a half-written file is removed as
                // well.
                unpacked.AddFile(path);
                copy = CopyChunks(zip, out, buffer, size, step, copied);
            }
            // Buffered bytes may fail to reach the disk only on closing. kFailed is kept, as the
            // read error or refusal behind it came first.
            if (!out.Close() && copy != ECopy::kFailed)
                copy = ECopy::kWriteFailed;
        }
        if (copy == ECopy::kCancelled) {
            unpacked.Remove();
            return s_kCancelled;
        }
        // Has to precede the test for damage, since a refusal also arrives as kFailed and would
        // lose its reason.
        if (!refusal.empty())
            return fail(refusal);
        if (copy == ECopy::kWriteFailed)
            return fail("the file " + Quoted(path) + " cannot be written");
        // The copy stops an entry longer than declared; the comparison catches a shorter one, such
        // as 90 bytes where 100 were declared.
        if (copy != ECopy::kDone || copied != size)
            return fail("the entry " + Quoted(name) + " is damaged");
        // Done once the output is closed, because later writes would change the modification time
        // again.
        if (date.IsValid() && !Fix_SetFileTimes(path, &date, &date, &date))
            return fail("the file " + Quoted(path) + " cannot be written");
        earlier += size;
    }
    return IsReadFailure(zip) ? fail(damaged) : s_kDone;
}

} // namespace Quarn::Zip
