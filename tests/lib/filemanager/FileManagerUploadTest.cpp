// Uploads from the simulated instrument into local folders and caller's streams: the
// temporary containers, the final names, and the names from the instrument that must
// never lead out of the chosen folder.
#include "lib/foundation/filesystem/Folder.h"
#include "tests/lib/filemanager/FileManagerPeer.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/siminstrument/MemoryStreams.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

using namespace FileManagerTest;
using Quarn::FileManager::SFileSpec;
using Specs = std::vector<SFileSpec>;
namespace fs = std::filesystem;

namespace {

// The third number shows up in the temporary name (.entry_3.temp for the pad), and the second in
// the bank folder: bank 1 is "Bank B".
const SFileSpec kPad(0, 0, 3), kLead(0, 0, 12), kBass(0, 1, 2);

std::vector<uint8_t> Bytes(const std::string& text, size_t repeat = 1) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < repeat; ++i)
        bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

// Sound files of the sample library, undated as the instrument reports them.
TestSupport::Sim::SModel WithSounds(bool namesRepeat = false) {
    TestSupport::Sim::SModel model = TestSupport::Sim::CSimInstrument::DefaultModel();
    // This flag decides what a second upload of the same name does: replace the file, or number
    // the new one. RepeatedUpload runs both ways.
    model.partitions[0].info.flags[7] = namesRepeat;
    // The first element is written as a std::pair to give the list its type; the others convert to
    // it.
    for (const auto& [spec, name] : {std::pair{kPad, "Pad"}, {kLead, "Lead"}, {kBass, "Bass"}}) {
        // The name is part of the data, so a file that received another sound's bytes would be
        // noticed.
        TestSupport::Sim::SFile& file = model.AddFile(spec, name, Bytes(std::string(name) + " sound data"));
        file.type = CFileType::s_kVSMP.GetType();
        file.version = 200;
    }
    return model;
}

class UploadTest : public FileManagerSimTest {
protected:
    explicit UploadTest(TestSupport::Sim::SModel model = WithSounds())
        : FileManagerSimTest(std::move(model)) {}
    void SetUp() override {
        FileManagerSimTest::SetUp();
        StartUp();
        // Needs the manager, which exists only after the base SetUp; this is why the member is a
        // std::optional.
        m_model.emplace(*m_fm);
    }

    // Refers to the instrument's own record, so a change made through it is what the next upload
    // reads.
    TestSupport::Sim::SFile& Sound(const SFileSpec& spec) { return *Model().File(spec); }
    // Uploads into the folder and waits for the queue to end.
    void Upload(const Specs& files, CFileManager::EFolderMode mode, const fs::path& folder) {
        // Counted before the upload starts. "Ready" also follows a failed upload, so returning
        // from here says nothing about success; tests check the files or the completion lines.
        const size_t ready = Count(kReady);
        ASSERT_EQ(m_fm->UploadAsync(files, mode, wxString::FromUTF8(folder.string())), CFileManager::kSuccess)
            << m_fm->GetDetailedErrorString();
        ASSERT_TRUE(WaitReady(ready));
    }
    fs::path Folder(const std::string& name) {
        const fs::path folder = m_scratch.Path() / name;
        fs::create_directories(folder);
        return folder;
    }
    // Everything below the folder (links not followed), relative and sorted.
    static std::vector<std::string> Listing(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            names.push_back(fs::relative(entry.path(), folder).string());
        // Directory iteration has no fixed order, so the names are sorted to be comparable.
        // Folders are listed as well as files.
        std::sort(names.begin(), names.end());
        return names;
    }
    static bool Holds(const fs::path& path, const std::vector<uint8_t>& bytes) {
        const std::string content = TestSupport::ReadFileBytes(path);
        // The uploaded file is a container with more in it than the sound, so the bytes are
        // searched for and not compared from the start.
        return std::search(content.begin(), content.end(), bytes.begin(), bytes.end()) != content.end();
    }
    size_t Heard(const std::string& prefix) const {
        return static_cast<size_t>(
            std::count_if(m_listener.events.begin(), m_listener.events.end(),
                          [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }

    TestSupport::CScratchDir m_scratch;
    // As a member of the derived class it is destroyed before m_fm, which it was built from.
    std::optional<CInstalledModel> m_model;
};

TEST_F(UploadTest, FilesArriveInTemporaryContainersAndTakeTheRecordsNames) {
    const fs::path folder = Folder("x");
    const size_t ready = Count(kReady);
    ASSERT_EQ(
        m_fm->UploadAsync({kPad, kLead}, CFileManager::kFolderFlat, wxString::FromUTF8(folder.string())),
        CFileManager::kSuccess);
    // Begin is already on its way.
    EXPECT_EQ(m_fm->QueuedTypes(), (std::vector<Queue::EType>{Queue::kUploadTempFile, Queue::kUploadTempFile,
                                                              Queue::kPartState, Queue::kEnd}));
    // Looked at before the event loop runs, while both uploads are still queued. The temporary
    // names come from the location, 3 and 12, not from the sounds' names.
    for (uint32_t i = 0; i < 2; ++i) {
        const auto* upload = static_cast<const Queue::CUploadTempFile*>(m_fm->CurrentQueueEntry(i));
        EXPECT_EQ(upload->GetTempFile()->GetFullPath().ToStdString(),
                  (folder / (i == 0 ? ".entry_3.temp" : ".entry_12.temp")).string());
    }
    ASSERT_TRUE(WaitReady(ready));

    // The temporary files are gone and the names come from the instrument's records, with the
    // extension of the sound type.
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{"Lead.vsmp", "Pad.vsmp"}));
    EXPECT_TRUE(Holds(folder / "Pad.vsmp", Sound(kPad).data));
    EXPECT_TRUE(Holds(folder / "Lead.vsmp", Sound(kLead).data));
    EXPECT_EQ(Count("started 0 3 Uploading Pad..."), 1u);
    EXPECT_GE(Heard("progress 0 3"), 2u);
    EXPECT_EQ(Count("completed 0/0/3 3 0 Upload completed successfully. " + (folder / "Pad.vsmp").string()),
              1u);
    // The instrument's date 0 means unknown: the file is dated when it arrived.
    auto local = Quarn::FileManager::CLocalFile::S_GetPtr(wxString::FromUTF8((folder / "Pad.vsmp").string()));
    EXPECT_EQ(local->GetMetaData().GetName(), "Pad");
    EXPECT_GT(local->GetMetaData().GetDate().GetYear(), 2020);
}

// A bank mode puts partition and bank folders above the file, while a value outside the
// enumeration, 7 here, is treated as flat.
TEST_F(UploadTest, FolderModesSortFilesByPartitionAndBank) {
    const struct {
        CFileManager::EFolderMode mode;
        const char* path;
    } cases[] = {
        {CFileManager::kFolderFlat, "Bass.vsmp"},
        {CFileManager::kFolderBankFS, "Samp Lib/Bank B/Bass.vsmp"},
        {CFileManager::kFolderBankUI, "Samp Lib/Bank B/Bass.vsmp"},
        {static_cast<CFileManager::EFolderMode>(7), "Bass.vsmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each mode gets its own folder, so a file left by an earlier case cannot satisfy a later
        // one.
        const fs::path folder = Folder("mode" + std::to_string(c.mode));
        Upload({kBass}, c.mode, folder);
        EXPECT_TRUE(fs::is_regular_file(folder / c.path));
        EXPECT_TRUE(Holds(folder / c.path, Sound(kBass).data));
    }
}

TEST_F(UploadTest, WithoutAFolderTheWorkingFolderIsUsed) {
    const fs::path folder = Folder("work");
    m_fm->SetWorkingDir(wxString::FromUTF8(folder.string()));
    // The empty path stands for "no folder given" and selects the working folder set above.
    Upload({kPad}, CFileManager::kFolderFlat, "");
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"Pad.vsmp"});
}

TEST_F(UploadTest, AnEmptyNameLandsAsUnnamed) {
    // With no name to build on, the file still needs a usable one; an empty stem would leave only
    // the extension.
    Sound(kPad).name.clear();
    const fs::path folder = Folder("x");
    Upload({kPad}, CFileManager::kFolderFlat, folder);
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"Unnamed.vsmp"});
}

class RepeatedUpload : public UploadTest, public ::testing::WithParamInterface<bool> {
protected:
    // The model has to carry the flag before SetUp starts the manager, so the parameter goes in
    // through the constructor.
    RepeatedUpload() : UploadTest(WithSounds(GetParam())) {}
};

TEST_P(RepeatedUpload, ReplacesWhereNamesAreUniqueAndNumbersWhereTheyRepeat) {
    const bool namesRepeat = GetParam();
    const fs::path folder = Folder("x");
    Upload({kPad}, CFileManager::kFolderFlat, folder);
    // A copy, because the next line overwrites the instrument's data and the first take is
    // compared later.
    const std::vector<uint8_t> first = Sound(kPad).data;
    Sound(kPad).data = Bytes("second take");
    // The size is kept apart from the data in the record, so it must be changed along with it.
    Sound(kPad).size = static_cast<uint32_t>(Sound(kPad).data.size());
    Upload({kPad}, CFileManager::kFolderFlat, folder);

    if (namesRepeat) {
        // The earlier file keeps its name and the new one gets #1. It is listed first because #
        // sorts before the dot.
        EXPECT_EQ(Listing(folder), (std::vector<std::string>{"Pad#1.vsmp", "Pad.vsmp"}));
        EXPECT_TRUE(Holds(folder / "Pad.vsmp", first));
        EXPECT_TRUE(Holds(folder / "Pad#1.vsmp", Sound(kPad).data));
    } else {
        EXPECT_EQ(Listing(folder), std::vector<std::string>{"Pad.vsmp"});
        EXPECT_TRUE(Holds(folder / "Pad.vsmp", Sound(kPad).data));
    }
}

INSTANTIATE_TEST_SUITE_P(NamesUniqueOrRepeating, RepeatedUpload, ::testing::Bool());

TEST_F(UploadTest, NamesFromTheInstrumentNeverLeaveTheChosenFolder) {
    // Separators and control characters become underscores, and so do dots at the start; later
    // dots stay. "../../escape" turns its first two dots and both slashes into underscores but
    // keeps the second pair of dots. For ".." the extension's dot is part of the leading run as
    // well, giving three underscores and "vsmp".
    const struct {
        const char* name;
        const char* landed;
    } cases[] = {
        {"../../escape", "___.._escape.vsmp"}, {"a/b", "a_b.vsmp"},
        {"/etc/passwd", "_etc_passwd.vsmp"},   {"..", "___vsmp"},
        {"tab\there", "tab_here.vsmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sound(kPad).name = c.name;
        // Folders are numbered by the case's index, since the names under test contain separators
        // themselves.
        const fs::path outer = Folder(std::string("outer") + std::to_string(&c - cases));
        // Two levels below the listed folder, so that "../../escape" taken literally would land in
        // outer and show up in the listing.
        const fs::path chosen = outer / "in" / "chosen";
        fs::create_directories(chosen);
        Upload({kPad}, CFileManager::kFolderFlat, chosen);
        EXPECT_EQ(Listing(outer),
                  (std::vector<std::string>{"in", "in/chosen", "in/chosen/" + std::string(c.landed)}));
        EXPECT_TRUE(Holds(chosen / c.landed, Sound(kPad).data));
    }
}

// A partition and a bank whose names would climb out of any folder.
TestSupport::Sim::SModel WithCraftedFolderNames() {
    TestSupport::Sim::SModel model = WithSounds();
    // The record's name is a fixed array, so the write is bounded by its size. Both names are set
    // before the fixture starts, and the manager reads them like any others.
    std::snprintf(model.partitions[0].info.name, sizeof(model.partitions[0].info.name), "../..");
    model.partitions[0].banks[1].name = "..";
    return model;
}

class CraftedFolderNames : public UploadTest {
protected:
    CraftedFolderNames() : UploadTest(WithCraftedFolderNames()) {}
};

TEST_F(CraftedFolderNames, StayInsideTheChosenFolder) {
    const fs::path outer = Folder("outer");
    const fs::path chosen = outer / "chosen";
    fs::create_directories(chosen);
    // Both modes upload into the same folder, one after the other.
    for (auto mode : {CFileManager::kFolderBankFS, CFileManager::kFolderBankUI})
        Upload({kBass}, mode, chosen);
    const std::vector<std::string> listing = Listing(outer);
    ASSERT_FALSE(listing.empty());
    for (const std::string& entry : listing)
        EXPECT_EQ(entry.rfind("chosen", 0), 0u) << entry;
    // The partition name "../.." becomes a single folder name: the two leading dots and the slash
    // turn into underscores, the last two dots stay.
    EXPECT_TRUE(fs::is_directory(chosen / "___.."));
    // Both modes lead to the same folder, and names are unique in this partition, so the second
    // upload replaces the first and one file remains.
    EXPECT_EQ(std::count_if(listing.begin(), listing.end(),
                            [](const std::string& entry) { return entry.find("Bass") != std::string::npos; }),
              1);
}

TEST_F(UploadTest, SymbolicLinksAreNeverWrittenThrough) {
    const struct {
        const char* linkName;
        bool uploads;
    } cases[] = {
        // The final name taken by a link: the upload fails and the link stays.
        {"Pad.vsmp", false},
        // A link under the temporary name: it is replaced by a new file.
        {".entry_3.temp", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.linkName);
        const fs::path outer = Folder(c.linkName + std::string("-case"));
        const fs::path chosen = outer / "chosen";
        fs::create_directories(chosen);
        // The link's target lies outside the chosen folder; if anything were written through the
        // link, this content would change.
        TestSupport::WriteFileBytes(outer / "precious", "precious");
        fs::create_symlink(outer / "precious", chosen / c.linkName);
        // The listener keeps lines from earlier cases, so the failure is checked as an increase
        // and not as a total.
        const size_t failed = Heard("completed 0/0/3 3 2 Upload failed: Unable to access local file");

        Upload({kPad}, CFileManager::kFolderFlat, chosen);

        EXPECT_EQ(TestSupport::ReadFileBytes(outer / "precious"), "precious");
        // symlink_status looks at the entry itself, so a leftover link would be noticed even if
        // its target were gone.
        EXPECT_FALSE(fs::exists(fs::symlink_status(chosen / ".entry_3.temp")));
        if (c.uploads) {
            EXPECT_TRUE(Holds(chosen / "Pad.vsmp", Sound(kPad).data));
        } else {
            EXPECT_EQ(Heard("completed 0/0/3 3 2 Upload failed: Unable to access local file"), failed + 1);
            EXPECT_TRUE(fs::is_symlink(chosen / "Pad.vsmp"));
        }
    }
}

TEST_F(UploadTest, AFailedUploadLeavesNothingUnderTheFinalName) {
    // Large enough for several reads, so that part of it has arrived when a read fails.
    Sound(kPad).data = Bytes("0123456789abcdef", 4096);
    // 16 characters repeated 4096 times make 65536 bytes.
    Sound(kPad).size = static_cast<uint32_t>(Sound(kPad).data.size());
    const struct {
        const char* what;
        const char* before; // what the final name held before, or null
    } cases[] = {{"new file", nullptr}, {"older copy", "older copy"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = Folder(c.what);
        if (c.before)
            TestSupport::WriteFileBytes(folder / "Pad.vsmp", c.before);
        // The first read goes through and the second fails, so part of the sound has already been
        // written locally.
        m_sim.Instrument().Inject(Dufa::Port::kProtocolFileTransfer, Wire::kReqFileRead,
                                  TestSupport::Sim::SFault::Result(1), 1);
        const size_t failed = Heard("completed 0/0/3 3 2 Upload failed: ");
        Upload({kPad}, CFileManager::kFolderFlat, folder);
        EXPECT_EQ(Heard("completed 0/0/3 3 2 Upload failed: "), failed + 1);
        // An older copy must survive unchanged: the final name is touched only once the whole
        // sound has arrived.
        if (c.before) {
            EXPECT_EQ(TestSupport::ReadFileBytes(folder / "Pad.vsmp"), c.before);
        }
        // This also shows that the temporary file was removed.
        EXPECT_EQ(Listing(folder),
                  c.before ? std::vector<std::string>{"Pad.vsmp"} : std::vector<std::string>{});
    }
}

TEST_F(UploadTest, RefusalsComeBeforeAnythingIsQueued) {
    const fs::path blocked = Folder("blocked");
    // A plain file with the partition's name makes it impossible to create the sub-folder that the
    // bank mode needs.
    TestSupport::WriteFileBytes(blocked / "Samp Lib", "a file where the partition's folder would go");
    const struct {
        const char* what;
        CFileManager::EFolderMode mode;
        fs::path folder;
        CFileManager::EResult result;
    } cases[] = {
        {"missing folder", CFileManager::kFolderFlat, m_scratch.Path() / "missing",
         CFileManager::kLocalFolderError},
        {"sub-folder cannot be made", CFileManager::kFolderBankFS, blocked, CFileManager::kLocalFileError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(m_fm->UploadAsync({kPad}, c.mode, wxString::FromUTF8(c.folder.string())), c.result);
        // A refused call leaves no trace in the queue, so the manager can take the next command at
        // once.
        EXPECT_TRUE(m_fm->IsReady());
        EXPECT_TRUE(m_fm->QueuedTypes().empty());
    }
    // The missing folder is reported, not created.
    EXPECT_FALSE(fs::exists(m_scratch.Path() / "missing"));

    // The event loop is not run after this, so the manager is still busy with the Begin when the
    // uploads are tried.
    ASSERT_EQ(m_fm->SendBeginAsync(0), CFileManager::kSuccess);
    EXPECT_EQ(m_fm->UploadAsync({kPad}, CFileManager::kFolderFlat, wxString::FromUTF8(blocked.string())),
              CFileManager::kNotReady);
    EXPECT_EQ(m_fm->GetDetailedErrorString(), "Instrument is not ready");
    // Readiness is checked before the stream: the same null gives kArgumentError when the manager
    // is idle.
    EXPECT_EQ(m_fm->UploadStreamAsync(kPad, nullptr), CFileManager::kNotReady);
}

TEST_F(UploadTest, AStreamUploadRunsInABracketOfItsOwnAndLeavesTheStreamToTheCaller) {
    TestSupport::Sim::CMemoryOutput out;
    EXPECT_EQ(m_fm->UploadStreamAsync(kPad, nullptr), CFileManager::kArgumentError);
    const size_t from = Requests().size();
    const size_t ready = Count(kReady);
    ASSERT_EQ(m_fm->UploadStreamAsync(kPad, &out), CFileManager::kSuccess);
    ASSERT_TRUE(WaitReady(ready));

    EXPECT_EQ(out.bytes, Sound(kPad).data);
    const std::vector<unsigned int> all = Requests();
    // Unlike an upload into a folder, this one has no partition state read before the End.
    EXPECT_EQ(std::vector<unsigned int>(all.begin() + static_cast<long>(from), all.end()),
              (std::vector<unsigned int>{Wire::kReqBegin, Wire::kQryFileInfo, Wire::kReqFileOpen,
                                         Wire::kReqFileRead, Wire::kReqFileClose, Wire::kReqEnd}));
    // The line ends after the blank because a stream upload has no local path to report.
    EXPECT_EQ(Count("completed 0/0/3 3 0 Upload completed successfully. "), 1u);
    EXPECT_EQ(Count("started 0 3 Uploading Pad..."), 1u);
}

TEST_F(UploadTest, AStreamThatCannotBeCompletedFailsTheUpload) {
    struct CUnclosable : TestSupport::Sim::CMemoryOutput {
        // Everything is read and written as usual; only completing the stream fails. That alone
        // must turn the result into a failed upload, since the caller's data may be incomplete.
        bool Close() override { return false; }
    } out;
    const size_t ready = Count(kReady);
    ASSERT_EQ(m_fm->UploadStreamAsync(kPad, &out), CFileManager::kSuccess);
    ASSERT_TRUE(WaitReady(ready));
    EXPECT_EQ(Count("completed 0/0/3 3 2 Upload failed: Unable to access local file "), 1u);
}

} // namespace
