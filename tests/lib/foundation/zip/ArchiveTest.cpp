/*
 * Runs CArchive on real files in a scratch folder: packing a tree, unpacking it elsewhere, and
 * refusing archives that are damaged, too large or reach outside the target. The fixture holds the
 * paths that Pack and Unpack share, and CProgressLog receives the progress, both recording the
 * reports and asking for a cancel. CZipBuilder supplies archives with names, modes, dates and
 * sizes chosen by the test. Besides the result code, the tests look at the folders: a refused or
 * cancelled unpack has to leave nothing new behind and keep what was there.
 */
#include "lib/foundation/zip/Archive.h"

#include "tests/lib/foundation/zip/ZipBuilder.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/debug.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using Quarn::Zip::CArchive;
using Quarn::Zip::SUnpackBounds;
using TestSupport::CScratchDir;
using TestSupport::CZipBuilder;
using TestSupport::ReadFileBytes;
using TestSupport::SZipEntry;
using TestSupport::WriteFileBytes;
namespace fs = std::filesystem;

namespace {

// Records every progress report and answers true from the given call on.
class CProgressLog : public Quarn::Zip::IZip {
public:
    explicit CProgressLog(int cancelAtCall = -1) : m_cancelAtCall(cancelAtCall) {}
    bool OnProgress(double percent) override {
        calls.push_back(percent);
        // The report is added before the comparison, so a value of n lets n reports through and
        // cancels on the next: 0 cancels on the first, 50 on the 51st. A negative value never
        // cancels. The list is not cleared between runs, so a log used again after a cancel goes
        // on answering true.
        return m_cancelAtCall >= 0 && static_cast<int>(calls.size()) > m_cancelAtCall;
    }
    std::vector<double> calls;

private:
    int m_cancelAtCall;
};

wxString Wx(const fs::path& path) {
    return wxString::FromUTF8(path.string());
}

wxDateTime At(int hour, int minute, int second) {
    return wxDateTime(14, wxDateTime::Dec, 2025, static_cast<wxDateTime::wxDateTime_t>(hour),
                      static_cast<wxDateTime::wxDateTime_t>(minute),
                      static_cast<wxDateTime::wxDateTime_t>(second));
}

void WriteFile(const fs::path& path, const std::string& bytes, const wxDateTime& modified) {
    WriteFileBytes(path, bytes);
    ASSERT_TRUE(wxFileName(Wx(path)).SetTimes(&modified, &modified, nullptr));
}

wxDateTime Modified(const fs::path& path) {
    wxDateTime modified;
    EXPECT_TRUE(wxFileName(Wx(path)).GetTimes(nullptr, &modified, nullptr)) << path;
    return modified;
}

// Gives the same bytes for the same size and seed, so a test can make them again to compare, or to
// find them in an archive. The term i / 251 keeps the sequence from simply repeating after 256
// bytes: with seed 1, index 0 gives 7 and index 256 gives 8.
std::string Pattern(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + seed * 7 + i / 251) & 0xFF);
    return bytes;
}

struct SStoredEntry {
    std::string name;
    wxFileOffset size;
    int method;
    std::string extra;
    bool utf8Name;
};

// What an archive holds, read with the toolkit's reader.
std::vector<SStoredEntry> ReadEntries(const fs::path& archive) {
    wxFFileInputStream in(Wx(archive), "rb");
    wxZipInputStream zip(in, wxConvUTF8);
    std::vector<SStoredEntry> out;
    for (std::unique_ptr<wxZipEntry> e(zip.GetNextEntry()); e; e.reset(zip.GetNextEntry()))
        out.push_back({e->GetName(wxPATH_UNIX).utf8_string(), e->GetSize(), e->GetMethod(),
                       std::string(e->GetExtra(), e->GetExtraLen()),
                       (e->GetFlags() & wxZIP_LANG_ENC_UTF8) != 0});
    // A null entry can also follow a read error, so the end of file is checked to tell a complete
    // list from one cut short.
    EXPECT_EQ(zip.GetLastError(), wxSTREAM_EOF);
    return out;
}

std::vector<fs::path> Listing(const fs::path& folder) {
    std::vector<fs::path> out;
    // A missing folder gives an empty list, like an empty one, so tests that must tell them apart
    // ask fs::exists. Folders are listed as well as files.
    if (fs::exists(folder))
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            out.push_back(fs::relative(entry.path(), folder));
    // The order in which a folder is walked is unspecified, so the list is sorted before it is
    // compared.
    std::sort(out.begin(), out.end());
    return out;
}

void ExpectRisingTo100(const std::vector<double>& calls) {
    ASSERT_FALSE(calls.empty());
    for (size_t i = 1; i < calls.size(); ++i)
        EXPECT_LT(calls[i - 1], calls[i]);
    EXPECT_GT(calls.front(), 0.0);
    EXPECT_DOUBLE_EQ(calls.back(), 100.0);
}

class ZipArchive : public testing::Test {
protected:
    // Has to stay ahead of the three paths, which are built from it in the order of declaration.
    CScratchDir scratch;
    fs::path base = scratch.Path() / "project";
    fs::path archive = scratch.Path() / "backup.zip";
    // Two levels that do not exist at the start, so unpacking has to make both and a clean-up has
    // to remove both.
    fs::path target = scratch.Path() / "restored" / "deeper";

    uint32_t Pack(const std::vector<fs::path>& files, CProgressLog& log) {
        wxArrayString paths;
        for (const fs::path& file : files)
            paths.push_back(Wx(file));
        return CArchive(Wx(archive), log).Zip(paths, Wx(base));
    }
    uint32_t Unpack(CProgressLog& log) { return CArchive(Wx(archive), log).UnZip(Wx(target)); }
    // Unpacks within the bounds and keeps the error text.
    uint32_t Unpack(CProgressLog& log, const SUnpackBounds& bounds) {
        CArchive unzip(Wx(archive), log, bounds);
        const uint32_t result = unzip.UnZip(Wx(target));
        error = unzip.GetErrorText().utf8_string();
        return result;
    }
    // Set by the Unpack that takes bounds; the other overload leaves it as it was.
    std::string error;
    void WriteArchive(const CZipBuilder& builder) { WriteFileBytes(archive, builder.Bytes()); }
};

TEST_F(ZipArchive, NestedFolderRoundTripsWithContentsAndExactSeconds) {
    // Covers a name at the top, nested folders, an empty file and a name outside ASCII. With
    // chunks of 65536 bytes the sizes test the edges: 150000 is two full chunks and 18928 bytes,
    // 65536 is exactly one.
    const std::vector<std::pair<fs::path, std::string>> files = {
        {"odd.txt", "modified at an odd second"},
        {fs::path("Samples") / "Grand" / "take1.wav", Pattern(150000, 1)}, // spans three chunks
        {fs::path("Samples") / "empty.txt", ""},
        {fs::path("Kl\xC3\xA4nge") / "Fl\xC3\xBCgel.txt", Pattern(65536, 2)},
    };
    const wxDateTime dates[] = {At(12, 0, 1), At(9, 30, 58), At(23, 59, 59), At(0, 0, 0)};
    std::vector<fs::path> paths;
    for (size_t i = 0; i < files.size(); ++i) {
        paths.push_back(base / files[i].first);
        WriteFile(paths.back(), files[i].second, dates[i]);
    }

    CProgressLog packLog;
    ASSERT_EQ(Pack(paths, packLog), CArchive::s_kDone);
    ExpectRisingTo100(packLog.calls);

    const auto stored = ReadEntries(archive);
    ASSERT_EQ(stored.size(), files.size());
    // Zip dates count seconds in steps of two, so the odd second is kept in the extra field:
    // 12:00:01 and 23:59:59 are marked "1", 9:30:58 and 0:00:00 are marked "0".
    const char* const markers[] = {"1", "0", "1", "0"};
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(stored[i].name, files[i].first.generic_string());
        EXPECT_EQ(stored[i].size, static_cast<wxFileOffset>(files[i].second.size()));
        EXPECT_EQ(stored[i].method, wxZIP_METHOD_STORE) << stored[i].name;
        EXPECT_EQ(stored[i].extra, markers[i]) << stored[i].name;
    }
    EXPECT_TRUE(stored[3].utf8Name);

    CProgressLog unpackLog;
    ASSERT_EQ(Unpack(unpackLog), CArchive::s_kDone);
    ExpectRisingTo100(unpackLog.calls);
    for (size_t i = 0; i < files.size(); ++i) {
        const fs::path restored = target / files[i].first;
        EXPECT_EQ(ReadFileBytes(restored), files[i].second) << restored;
        EXPECT_EQ(Modified(restored).FormatISOCombined(), dates[i].FormatISOCombined()) << restored;
    }
}

TEST_F(ZipArchive, EmptyListGivesAnEmptyArchiveThatDoesNotUnpack) {
    CProgressLog log;
    // An empty list is no failure for the packer, while the unpacker refuses the archive that
    // comes of it, and does so without making the target folder.
    EXPECT_EQ(Pack({}, log), CArchive::s_kDone);
    EXPECT_TRUE(ReadEntries(archive).empty());
    EXPECT_EQ(Unpack(log), CArchive::s_kFailed);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(ZipArchive, EmptyFilesArePackedAndUnpackedWithoutProgress) {
    WriteFile(base / "a.txt", "", At(8, 0, 0));
    WriteFile(base / "sub" / "b.txt", "", At(8, 0, 3));
    CProgressLog log;
    ASSERT_EQ(Pack({base / "a.txt", base / "sub" / "b.txt"}, log), CArchive::s_kDone);
    ASSERT_EQ(Unpack(log), CArchive::s_kDone);
    // Both runs share this log: with no bytes to move, neither reports, not even a final 100.
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(Listing(target), (std::vector<fs::path>{"a.txt", "sub", fs::path("sub") / "b.txt"}));
    EXPECT_EQ(Modified(target / "sub" / "b.txt").FormatISOCombined(), At(8, 0, 3).FormatISOCombined());
}

TEST_F(ZipArchive, PackingReplacesAnOldArchive) {
    WriteFileBytes(archive, "an older archive that is not even a zip file");
    WriteFile(base / "a.txt", "new", At(8, 0, 0));
    CProgressLog log;
    ASSERT_EQ(Pack({base / "a.txt"}, log), CArchive::s_kDone);
    ASSERT_EQ(ReadEntries(archive).size(), 1u);
    EXPECT_EQ(ReadEntries(archive)[0].name, "a.txt");
}

TEST_F(ZipArchive, CancelWhilePackingStopsAfterTheFirstChunk) {
    WriteFile(base / "big.bin", Pattern(200000, 3), At(8, 0, 0));
    WriteFile(base / "next.txt", "never packed", At(8, 0, 0));
    CProgressLog log(0);
    EXPECT_EQ(Pack({base / "big.bin", base / "next.txt"}, log), CArchive::s_kCancelled);
    EXPECT_EQ(log.calls.size(), 1u);
    // The cancelled archive can still be read to its end: it holds the first 65536 of the 200000
    // bytes of big.bin, and next.txt is not in it.
    const auto stored = ReadEntries(archive);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].size, 65536);
}

TEST_F(ZipArchive, CancelWhileUnpackingStopsAndRemovesWhatItWrote) {
    // A file from before the run, to show that the clean-up removes what this run wrote and not
    // the whole folder.
    WriteFile(target / "kept.txt", "there before", At(8, 0, 0));
    SZipEntry many{"Samples/", Pattern(100000, 4)};
    many.copies = 50;
    WriteArchive(CZipBuilder().Add(many));
    // Lets 50 reports through, so the cancel comes when files have already been written and there
    // is something to remove.
    CProgressLog log(50);
    EXPECT_EQ(Unpack(log), CArchive::s_kCancelled);
    EXPECT_EQ(log.calls.size(), 51u);
    EXPECT_EQ(Listing(target), (std::vector<fs::path>{"kept.txt"}));
    // With the target folder gone, the second run has to take away the folders it made itself. The
    // log already holds 51 reports, so this run is cancelled on its first.
    fs::remove_all(scratch.Path() / "restored");
    EXPECT_EQ(Unpack(log), CArchive::s_kCancelled);
    EXPECT_EQ(Listing(scratch.Path()), (std::vector<fs::path>{"backup.zip"})) << "the folders it made go too";
}

// Anything but a plain file is refused before it is opened: a pipe would hold the reader
// up in its open until something wrote to it.
TEST_F(ZipArchive, AnythingButAPlainFileIsRefusedBeforeItIsOpened) {
    ASSERT_EQ(mkfifo((scratch.Path() / "pipe.zip").c_str(), 0600), 0);
    fs::create_directory(scratch.Path() / "folder.zip");
    for (const fs::path& path :
         {scratch.Path() / "pipe.zip", scratch.Path() / "folder.zip", fs::path("/dev/null")}) {
        CProgressLog log;
        CArchive unzip(Wx(path), log);
        EXPECT_EQ(unzip.UnZip(Wx(target)), CArchive::s_kFailed) << path;
        EXPECT_EQ(unzip.GetErrorText(),
                  "The archive \"" + Wx(path) + "\" was not unpacked: it is not a plain file.")
            << path;
        EXPECT_FALSE(fs::exists(scratch.Path() / "restored")) << path;
    }
}

TEST_F(ZipArchive, ArchivesOfOtherToolsKeepTheirStoredDates) {
    SZipEntry plain{"plain.txt", "x"};
    // The hour sits above the low 11 bits, 12 << 11 being 0x6000, and the low 5 bits count steps
    // of two seconds, so 17 stands for 34.
    plain.dosTime = 0x6000 | 17; // 12:00:34
    SZipEntry foreignExtra{"foreign.txt", "y"};
    // The length of 9 is given because the field holds zero bytes. It also contains a byte of
    // value 1, yet it must add no second: the date stays at 12:00:00.
    foreignExtra.extra = std::string("UT\x05\x00\x01\x00\x00\x00\x00", 9); // a timestamp field, not a marker
    SZipEntry marked{"marked.txt", "z"};
    marked.extra = "1";
    WriteArchive(CZipBuilder().Add(plain).Add(foreignExtra).Add(marked));

    CProgressLog log;
    ASSERT_EQ(Unpack(log), CArchive::s_kDone);
    EXPECT_EQ(Modified(target / "plain.txt").FormatISOCombined(), At(12, 0, 34).FormatISOCombined());
    EXPECT_EQ(Modified(target / "foreign.txt").FormatISOCombined(), At(12, 0, 0).FormatISOCombined());
    EXPECT_EQ(Modified(target / "marked.txt").FormatISOCombined(), At(12, 0, 1).FormatISOCombined());
}

TEST_F(ZipArchive, CompressedEntriesOfOtherToolsUnpack) {
    const std::string text = Pattern(100000, 6).substr(0, 1000) + std::string(99000, 'a');
    {
        wxFFileOutputStream out(Wx(archive), "wb");
        wxZipOutputStream zip(out, 9);
        ASSERT_TRUE(zip.PutNextEntry("Sounds/deflated.txt", At(10, 0, 0)));
        zip.Write(text.data(), text.size());
        // Close writes the archive's directory, and the end of the block closes the file; both
        // have to happen before it is read back.
        ASSERT_TRUE(zip.Close());
    }
    // Makes sure the toolkit did deflate the entry; with a stored one the test would not reach the
    // inflating at all.
    ASSERT_EQ(ReadEntries(archive).at(0).method, wxZIP_METHOD_DEFLATE);
    CProgressLog log;
    ASSERT_EQ(Unpack(log), CArchive::s_kDone);
    EXPECT_EQ(ReadFileBytes(target / "Sounds" / "deflated.txt"), text);
    ExpectRisingTo100(log.calls);
}

TEST_F(ZipArchive, FolderEntriesOnlyCreateTheTarget) {
    SZipEntry folder{"Bank 1/"};
    // The mode bits mark a folder. Unpacking its entry makes the target folder, but "Bank 1"
    // itself is not created.
    folder.unixMode = 040755;
    WriteArchive(CZipBuilder().Add(folder));
    CProgressLog log;
    EXPECT_EQ(Unpack(log), CArchive::s_kDone);
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_TRUE(Listing(target).empty());
}

TEST_F(ZipArchive, EntriesReachingOutsideTheTargetRefuseTheWholeArchive) {
    SZipEntry link{"link", "/etc/passwd"};
    link.unixMode = 0120777;
    SZipEntry outsideFolder{"../outside/"};
    outsideFolder.unixMode = 040755;
    // The names climb out through "..", at once or after a folder, start at the root, or use
    // backslashes and drive letters, which are refused although a Unix file system allows both in
    // a name. Samples/../../escaped.txt goes down one level and up two, and so ends beside the
    // target.
    const SZipEntry crafted[] = {
        {"../escaped.txt", "x"},
        {"Samples/../../escaped.txt", "x"},
        {"Samples/../../../escaped.txt", "x"},
        {"/tmp/absolute.txt", "x"},
        {"..\\escaped.txt", "x"},
        {"C:/escaped.txt", "x"},
        {"c:escaped.txt", "x"},
        {"\\server\\share.txt", "x"},
        {"..", "x"},
        link,
        outsideFolder,
    };
    for (const SZipEntry& bad : crafted) {
        // A harmless entry comes first: nothing at all may be written.
        WriteArchive(CZipBuilder().Add({"good.txt", "fine"}).Add(bad));
        CProgressLog log;
        EXPECT_EQ(Unpack(log), CArchive::s_kFailed) << bad.name;
        EXPECT_FALSE(fs::exists(target)) << bad.name;
        EXPECT_EQ(Listing(scratch.Path()), (std::vector<fs::path>{"backup.zip"})) << bad.name;
        // Clears whatever a failing case left behind, so that the next one is judged by its own
        // files.
        fs::remove_all(scratch.Path() / "restored");
    }
}

// The lenient name decoding accepts the old five-byte form (a value above
// U+10FFFF) and encoded surrogates; such names have no file-system form and must
// be refused before anything is written, without a toolkit assertion on the way.
TEST_F(ZipArchive, NamesOutsideUnicodeRefuseTheWholeArchive) {
    // Static because the handler is a plain function pointer, whose lambda can capture nothing. It
    // is set to 0 again below, since a static keeps its value when the test is repeated in one
    // process.
    static int assertions = 0;
    assertions = 0;
    const wxAssertHandler_t previous = wxSetAssertHandler(
        [](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++assertions; });
    for (const char* name : {"a\xFA\xBA\xBA\xBA\xBA.wav", "Samples/\xFC\x84\x80\x80\x80\x80/b.wav",
                             "\xED\xA0\x80.wav", "Samples\xF8\x88\x80\x80\x80/"}) {
        SZipEntry bad{name, "x"};
        if (std::string(name).ends_with("/")) {
            bad.data.clear();
            bad.unixMode = 040755;
        }
        WriteArchive(CZipBuilder().Add({"good.txt", "fine"}).Add(bad));
        CProgressLog log;
        EXPECT_EQ(Unpack(log), CArchive::s_kFailed) << name;
        EXPECT_FALSE(fs::exists(target)) << name;
        EXPECT_TRUE(log.calls.empty()) << name;
    }
    // The loop checks with EXPECT, as a failed ASSERT would return before the old handler is back
    // in place.
    wxSetAssertHandler(previous);
    EXPECT_EQ(assertions, 0);
}

TEST_F(ZipArchive, LinksAlreadyInTheTargetAreNotFollowed) {
    const fs::path outside = scratch.Path() / "outside";
    fs::create_directories(outside);
    fs::create_directories(target);
    fs::create_directory_symlink(outside, target / "Samples");
    // This link points to a file that does not exist: writing through it would create file.txt in
    // the outside folder, where the listing would show it.
    fs::create_symlink(outside / "file.txt", target / "name.txt");

    // The link is in turn the direct parent, a folder further up and the file itself.
    for (const char* name : {"Samples/new.txt", "Samples/sub/new.txt", "name.txt"}) {
        WriteArchive(CZipBuilder().Add({name, "x"}));
        CProgressLog log;
        EXPECT_EQ(Unpack(log), CArchive::s_kFailed) << name;
        EXPECT_TRUE(Listing(outside).empty()) << name;
    }
}

TEST_F(ZipArchive, HarmlessOddNamesStayInsideTheTarget) {
    SZipEntry latin1{"caf\xE9.txt", "e"}; // not UTF-8, and not declared so
    latin1.utf8Name = false;
    WriteArchive(CZipBuilder()
                     .Add({"./a.txt", "a"})
                     .Add({"Samples//b.txt", "b"})
                     .Add({"Samples/./c.txt", "c"})
                     .Add({"name..with..dots", "d"})
                     .Add(latin1)
                     .Add({"./", ""})); // no name left: an empty folder entry
    CProgressLog log;
    ASSERT_EQ(Unpack(log), CArchive::s_kDone);
    EXPECT_EQ(ReadFileBytes(target / "a.txt"), "a");
    EXPECT_EQ(ReadFileBytes(target / "Samples" / "b.txt"), "b");
    EXPECT_EQ(ReadFileBytes(target / "Samples" / "c.txt"), "c");
    EXPECT_EQ(ReadFileBytes(target / "name..with..dots"), "d");
    // The Samples folder counts too: a.txt, Samples, its b.txt and c.txt, name..with..dots and the
    // Latin-1 name make 6, and "./" adds nothing.
    EXPECT_EQ(Listing(target).size(), 6u); // the odd name keeps its byte in escaped form
}

TEST_F(ZipArchive, PackingRefusesFilesOutsideTheBaseFolder) {
    WriteFileBytes(archive, "old archive");
    WriteFile(base / "inside.txt", "in", At(8, 0, 0));
    WriteFile(scratch.Path() / "outside.txt", "out", At(8, 0, 0));
    CProgressLog log;
    // The second path begins with the base folder as text and leaves it through "..", so a plain
    // comparison of prefixes would let it in. The old archive has to survive although inside.txt
    // comes first and is valid, so the paths must be checked before the archive is replaced.
    EXPECT_EQ(Pack({base / "inside.txt", base / ".." / "outside.txt"}, log), CArchive::s_kFailed);
    EXPECT_EQ(Pack({scratch.Path() / "outside.txt"}, log), CArchive::s_kFailed);
    EXPECT_EQ(ReadFileBytes(archive), "old archive");
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(ZipArchive, MissingOrDamagedInputFails) {
    CProgressLog log;
    EXPECT_EQ(Unpack(log), CArchive::s_kFailed); // no archive at all
    EXPECT_EQ(Pack({base / "missing.txt"}, log), CArchive::s_kFailed);

    const std::string good = CZipBuilder().Add({"a.txt", Pattern(1000, 5)}).Bytes();
    std::string badCrc = good;
    // A local header has 30 fixed bytes and then the 5 of "a.txt", so the index falls 500 bytes
    // into the stored data.
    badCrc[30 + 5 + 500] ^= 0x01; // one data byte flipped
    for (const std::string& bytes :
         {std::string("not a zip archive"), good.substr(0, good.size() / 2), badCrc}) {
        WriteFileBytes(archive, bytes);
        EXPECT_EQ(Unpack(log), CArchive::s_kFailed);
    }
}

// Small bounds stand for the real ones, which only archives of gigabytes reach.
TEST_F(ZipArchive, ArchivesBeyondTheBoundsAreRefusedBeforeAnythingIsWritten) {
    struct SCase {
        const char* what;
        std::vector<SZipEntry> entries;
        SUnpackBounds bounds;
        const char* reason;
    };
    std::vector<SZipEntry> many;
    for (int i = 0; i < 21; ++i)
        many.push_back({"Bank/" + std::to_string(i) + ".txt", "x"});
    SZipEntry bomb{"zeros.bin", std::string(8 << 20, '\0')}; // about 8 kB deflated
    bomb.deflate = true;
    const SZipEntry half{"a.bin", Pattern(60000, 7)};
    const SZipEntry otherHalf{"b.bin", Pattern(60000, 8)};
    SUnpackBounds fewEntries;
    fewEntries.maxEntries = 20;
    SUnpackBounds smallTotal;
    smallTotal.maxTotal = 100000;
    // A thousand entries of 1 MiB of zeros, each within the grace of its own ratio: 1.1 MB
    // that would write 1 GiB.
    SZipEntry spread{"zeros/", std::string(1 << 20, '\0')};
    spread.deflate = true;
    spread.copies = 1000;
    SUnpackBounds roomyDisk;
    // Claims 1 PiB free, so the real disk of the machine cannot refuse the archive before the
    // ratio does.
    roomyDisk.freeSpace = [](const wxString&, uint64_t& bytes) {
        bytes = uint64_t{1} << 50;
        return true;
    };
    SUnpackBounds smallDisk;
    // The two entries' 120000 bytes would fit in the 160000 free, but 50000 of those have to stay
    // free, which leaves 110000.
    smallDisk.freeMargin = 50000;
    smallDisk.freeSpace = [](const wxString&, uint64_t& bytes) {
        bytes = 160000;
        return true;
    };
    // The reasons give sizes in units of 1024: 100000 bytes read as 97.7 KB and 120000 as 117.2
    // KB. The single bomb runs with the default bounds; its 8 MiB in about 8 kB is near 1000 to 1.
    const SCase cases[] = {
        {"entries", many, fewEntries, "it holds more than 20 entries"},
        {"total", {half, otherHalf}, smallTotal, "it would unpack more than 97.7 KB"},
        {"free space",
         {half, otherHalf},
         smallDisk,
         "it would unpack 117.2 KB, but only 156.2 KB are free in \""},
        {"bomb", {{"first.txt", "x"}, bomb}, {}, "the entry \"zeros.bin\" is compressed more than 100 to 1"},
        {"bomb spread over entries",
         {spread},
         roomyDisk,
         "it would unpack 1000.0 MB, more than 100 times its own size"},
    };
    for (const SCase& c : cases) {
        CZipBuilder builder;
        for (const SZipEntry& entry : c.entries)
            builder.Add(entry);
        WriteArchive(builder);
        CProgressLog log;
        EXPECT_EQ(Unpack(log, c.bounds), CArchive::s_kFailed) << c.what;
        EXPECT_EQ(error.find("The archive \"" + archive.string() + "\" was not unpacked: " + c.reason), 0u)
            << c.what << ": " << error;
        EXPECT_EQ(Listing(scratch.Path()), (std::vector<fs::path>{"backup.zip"})) << c.what;
        EXPECT_TRUE(log.calls.empty()) << c.what;
    }
}

// The directory may claim a harmless compressed size: here the few kilobytes of deflated
// zeros are followed by junk counted in the entry. Only the inflating shows the bomb, after
// something has been written, and what was written goes again.
TEST_F(ZipArchive, AnEntryInflatingFarBeyondWhatItReadsIsStoppedAndRemoved) {
    SZipEntry lying{"Samples/zeros.bin", std::string(8 << 20, '\0')};
    lying.deflate = true;
    // The junk raises the declared compressed size to about 98 kB, so 8 MiB against it stays below
    // 100 to 1 and the check made before writing lets the entry pass.
    lying.trailer = Pattern(90000, 9); // declared ratio about 85 to 1
    WriteArchive(CZipBuilder().Add({"Samples/first.txt", "written first"}).Add(lying));
    CProgressLog log;
    EXPECT_EQ(Unpack(log, {}), CArchive::s_kFailed);
    EXPECT_EQ(error, "The archive \"" + archive.string() +
                         "\" was not unpacked: the entry \"Samples/zeros.bin\" unpacks more than 100 times "
                         "what it reads.");
    EXPECT_FALSE(log.calls.empty());
    EXPECT_EQ(Listing(scratch.Path()), (std::vector<fs::path>{"backup.zip"}));
}

TEST_F(ZipArchive, AFailedUnpackRemovesWhatItWroteAndKeepsWhatWasThere) {
    WriteFile(target / "kept.txt", "there before", At(8, 0, 0));
    const std::string good = CZipBuilder()
                                 .Add({"a.txt", "first"})
                                 .Add({"Samples/Grand/b.txt", "second"})
                                 .Add({"c.txt", Pattern(1000, 5)})
                                 .Bytes();
    std::string damaged = good;
    // The entry is stored uncompressed, so its bytes can be found in the archive. The two entries
    // before it are intact and have to be gone afterwards, the folders of the second included.
    damaged[good.find(Pattern(1000, 5)) + 500] ^= 0x01; // fails its checksum
    WriteFileBytes(archive, damaged);
    CProgressLog log;
    EXPECT_EQ(Unpack(log, {}), CArchive::s_kFailed);
    EXPECT_EQ(error,
              "The archive \"" + archive.string() + "\" was not unpacked: the entry \"c.txt\" is damaged.");
    EXPECT_EQ(Listing(target), (std::vector<fs::path>{"kept.txt"}));
    EXPECT_EQ(ReadFileBytes(target / "kept.txt"), "there before");
}

TEST_F(ZipArchive, TheErrorTextIsThatOfTheLastUnpack) {
    CProgressLog log;
    // Made before the archive exists and used for both runs, while the file at its path changes
    // between them.
    CArchive unzip(Wx(archive), log);
    WriteFileBytes(archive, "not a zip archive");
    EXPECT_EQ(unzip.UnZip(Wx(target)), CArchive::s_kFailed);
    EXPECT_EQ(unzip.GetErrorText(),
              "The archive \"" + Wx(archive) + "\" was not unpacked: it is damaged or not a zip archive.");
    WriteArchive(CZipBuilder().Add({"a.txt", "a"}));
    EXPECT_EQ(unzip.UnZip(Wx(target)), CArchive::s_kDone);
    EXPECT_EQ(unzip.GetErrorText(), "");
}

} // namespace
