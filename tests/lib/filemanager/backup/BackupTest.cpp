// Backups through the protocol manager's backup feature against the simulated instrument:
// a new archive with its layout and description file, updates that fetch only what changed,
// the refusals before a job, a disconnect during the upload and a cancel during the zip.
#include "tests/lib/filemanager/backup/BackupFixture.h"

#include "lib/foundation/filesystem/FileSystemFix.h"

#include <wx/filename.h>

#include <filesystem>

namespace BackupTest {

namespace {

namespace FT = Dufa::Protocol::FileTransfer;

// Kept in sorted order because the tests compare it element by element with Entries(). The
// lowercase "meta.xml" sorts after the capitalised folders, so it stands last, and the update test
// relies on that when it inserts before the last element. Seven instrument files plus the
// description make eight entries.
const std::vector<std::string> kEntries = {
    "Program/Programs/Evening.vprg",    "Program/Programs/Morning.vprg",
    "Samp Lib/Bank A/Brass.vsmp",       "Samp Lib/Bank A/Choir.vsmp",
    "Samp Lib/Bank A/Strings.vsmp",     "Samp Lib/Pads_Keys/Keys.vsmp",
    "Samp Lib/Pads_Keys/Warm Pad.vsmp", "meta.xml"};

// Adds two views to the shared fixture: what a job asked of the instrument, and what location an
// archived file carries. Together they tell a file that was fetched again from one that was merely
// given a new location.
class NewBackupTest : public BackupTest {
protected:
    // File reads the instrument has answered so far: one per uploaded file.
    size_t Reads() const {
        // The log runs on across jobs, so a single value says little; a test takes the count
        // before and after a job and compares the difference.
        size_t count = 0;
        // The comparison yields a bool that adds 0 or 1, so requests of other protocols and other
        // file messages leave the count alone.
        for (const auto& received : m_sim->Instrument().Received())
            count += received.protocolId == Dufa::Port::kProtocolFileTransfer &&
                     received.messageId == FT::kReqFileOpen;
        return count;
    }
    // The location a file of the archive has in its header.
    Quarn::FileStream::CMetaData Header(const std::string& archive, const std::string& entry) {
        // The entry has to become a real file before CLocalFile can parse it. It goes to m_temp
        // and not to m_scratch, because tests count what lies in m_scratch and one more file there
        // would break that count. The next call overwrites it.
        const std::string path = (m_temp.GetDir() + "/header.tmp").utf8_string();
        TestSupport::WriteFileBytes(path, EntryText(archive, entry));
        return Quarn::FileManager::CLocalFile::S_GetPtr(wxString::FromUTF8(path))->GetMetaData();
    }
};

TEST_F(NewBackupTest, WritesEveryBackedUpFileAndTheDescription) {
    ConnectBackup();
    const std::string archive = m_scratch / "Backup 1.vbk";
    RunBackup("Backup 1.vbk");
    EXPECT_EQ(Statuses().back(), "Backup completed successfully.");
    const std::vector<std::string> statuses = Statuses();
    // The statuses are looked up one by one in the whole list, so their presence is checked but
    // not their order, and further statuses in between do no harm.
    for (const char* status : {"Synchronizing...", "Building file list...", "Backing up...",
                               "Backing up Samp Lib partition...", "Finishing backup..."})
        EXPECT_NE(std::find(statuses.begin(), statuses.end(), status), statuses.end()) << status;
    EXPECT_EQ(Entries(archive), kEntries);
    const std::string meta = EntryText(archive, "meta.xml");
    EXPECT_NE(meta.find("<backup file_version=\"1\" backup_format_version=\"1\" product_id=\"94\" "
                        "product_version=\"307\" product_build=\"12\" product_content_version=\"0\" "
                        "manager_version=\"0\" manager_build=\"0\"/>"),
              std::string::npos)
        << meta;
    // Keys sits in slot 2 of the second sound bank, the same slot the update test erases, so the
    // header must carry the instrument's location and not a position within the archive.
    EXPECT_EQ(Header(archive, "Samp Lib/Pads_Keys/Keys.vsmp").GetEntry(), 2u);
    EXPECT_EQ(m_backupProgress.percents.back(), 100.0);
    // The save chooser opened in the working folder with the default name and the filter.
    ASSERT_EQ(m_script.choosers.size(), 1u);
    EXPECT_EQ(m_script.choosers[0].message, "Backup");
    EXPECT_EQ(m_script.choosers[0].wildcard, "Korvo 3 Backup (*.vbk)|*.vbk");
    // The part between prefix and extension is left open; the test fixes just how the proposed
    // name starts and ends.
    EXPECT_TRUE(m_script.choosers[0].defaultFile.StartsWith("Backup "));
    EXPECT_TRUE(m_script.choosers[0].defaultFile.EndsWith(".vbk"));
    // The working folder is empty again; nothing but the archive was left beside it.
    EXPECT_TRUE(std::filesystem::is_empty(Backup().GetWorkingFolder().GetDir().utf8_string()));
    // A default-constructed directory_iterator is the end iterator, so the distance is the number
    // of direct entries in the folder. One means the archive alone; a temporary file left beside
    // it would make two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_scratch.Path()), {}), 1);
}

TEST_F(NewBackupTest, NamesFromTheInstrumentStayInsideTheArchiveFolder) {
    SModel model = Instrument();
    // Slot 9 is free in this bank, where slots 0, 3 and 7 are taken, so the sound comes in
    // addition to the usual ones.
    AddSound(model, {kSampLib, 0, 9}, "../../escape", 10);
    ConnectBackup(model);
    const std::string archive = m_scratch / "Names.vbk";
    RunBackup("Names.vbk");
    EXPECT_EQ(Statuses().back(), "Backup completed successfully.");
    const std::vector<std::string> entries = Entries(archive);
    // Traced through the name "../../escape": the two leading dots become "__", the slash "_", the
    // inner ".." stays because it no longer starts a path part, and the second slash becomes "_".
    // That gives "___.._escape", one plain file name inside its bank folder.
    EXPECT_NE(std::find(entries.begin(), entries.end(), "Samp Lib/Bank A/___.._escape.vsmp"), entries.end())
        << testing::PrintToString(entries);
    EXPECT_FALSE(std::filesystem::exists(m_scratch.Path().parent_path() / "escape.vsmp"));
}

TEST_F(NewBackupTest, AnInstrumentWithoutFilesGivesAnArchiveOfItsDescription) {
    // With flag 8 set on every partition the job has no file to fetch. It must still end in
    // success and write an archive, since the description does not depend on there being files.
    SModel model = SampleModel();
    for (auto& partition : model.partitions)
        partition.info.flags[8] = true;
    ConnectBackup(model);
    RunBackup("Empty.vbk");
    EXPECT_EQ(Statuses().back(), "Backup completed successfully.") << testing::PrintToString(Statuses());
    EXPECT_EQ(Entries(m_scratch / "Empty.vbk"), std::vector<std::string>{"meta.xml"});
}

TEST_F(NewBackupTest, AnUpdateFetchesOnlyWhatChangedAndKeepsEveryFile) {
    ConnectBackup();
    const std::string archive = m_scratch / "Update.vbk";
    RunBackup("Update.vbk");
    // Brass changes, Choir moves to another location of its bank, Keys goes, Bell comes.
    SModel& memory = m_sim->Instrument().Model();
    // Content and date both change, so Brass differs from the archived copy in both respects and
    // has to be fetched again.
    memory.File({kSampLib, 0, 3})->data.assign(9000, 1);
    memory.File({kSampLib, 0, 3})->date += 60;
    auto& bankA = memory.Bank(kSampLib, 0)->files;
    // The copy keeps name, content and date, so after the erase Choir differs from the archived
    // file in its location alone. It must therefore not add to the reads counted below.
    bankA[9] = bankA[7];
    bankA.erase(7);
    memory.Bank(kSampLib, 1)->files.erase(2);
    AddSound(memory, {kSampLib, 1, 5}, "Bell", 800);
    // A folder of a partition no longer backed up, and of a bank the partition lacks.
    const size_t readsBefore = Reads();
    m_app.calls.clear();
    // The second argument goes with a name that already exists: the job then asks its update
    // question, which the checks below read from the last box.
    RunBackup("Update.vbk", true);
    EXPECT_EQ(Statuses().back(), "Backup completed successfully.");
    EXPECT_EQ(m_script.boxes.back().caption, "Backup");
    EXPECT_EQ(
        m_script.boxes.back().message,
        "A backup archive with this name already exists.\n\nDo you wish to update this backup archive?");
    EXPECT_EQ(m_script.boxes.back().style, wxOK | wxCANCEL | wxICON_QUESTION);
    // Choir moved and Keys went, yet neither costs a read: unchanged files come out of the old
    // archive, and a removal needs no transfer.
    EXPECT_EQ(Reads() - readsBefore, 2u) << "Brass and Bell";
    std::vector<std::string> expected = kEntries;
    expected.erase(std::find(expected.begin(), expected.end(), "Samp Lib/Pads_Keys/Keys.vsmp"));
    // Bell is put before "meta.xml" and so lands behind "Warm Pad"; the sort below moves it to its
    // proper place. Without the sort the comparison with Entries() would fail on order.
    expected.insert(expected.end() - 1, "Samp Lib/Pads_Keys/Bell.vsmp");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(archive), expected);
    // Choir was not fetched, so the archived copy itself must have had its header changed from
    // slot 7 to slot 9.
    EXPECT_EQ(Header(archive, "Samp Lib/Bank A/Choir.vsmp").GetEntry(), 9u) << "its location was rewritten";
    // The new content is 9000 bytes of value 1. Looking for a run of 100 of them finds it wherever
    // the data begins, without knowing how long the header in front is.
    EXPECT_EQ(EntryText(archive, "Samp Lib/Bank A/Brass.vsmp").find(std::string(100, '\1')) !=
                  std::string::npos,
              true);

    // Nothing changed since: nothing is fetched, the archive is written again all the same.
    m_app.calls.clear();
    // A fresh baseline: the two reads of the previous update are in the log by now and must not
    // count against this run.
    const size_t readsThen = Reads();
    RunBackup("Update.vbk", true);
    EXPECT_EQ(Statuses().back(), "Backup completed successfully.");
    EXPECT_EQ(Reads(), readsThen);
    EXPECT_EQ(Entries(archive), expected);
}

TEST_F(NewBackupTest, AnUpdateDropsFoldersOfNoRegisteredPartitionOrBank) {
    ConnectBackup();
    const std::string archive = m_scratch / "Old.vbk";
    RunBackup("Old.vbk");
    // The old archive also held a partition and a bank the instrument does not back up.
    const std::string unpacked = m_scratch / "unpacked";
    // The archive is taken apart with the feature's own Extract, so the folder has the real layout
    // and the two strays can be added to it as files.
    ASSERT_EQ(Backup().Extract(wxString::FromUTF8(archive), wxString::FromUTF8(unpacked)), CBackup::kSuccess);
    // "Gone" names no partition of the instrument, while the next line uses a known partition with
    // a bank it does not have. Dropping one does not imply dropping the other, so both cases are
    // set up.
    TestSupport::WriteFileBytes(std::filesystem::path(unpacked) / "Gone" / "Bank A" / "x.vsmp", "x");
    TestSupport::WriteFileBytes(std::filesystem::path(unpacked) / "Samp Lib" / "Bank Z" / "y.vsmp", "y");
    wxArrayString folders, files;
    // The call fills folders and files separately; the file list alone goes into the zip, with the
    // unpacked folder as the base that entry names are relative to.
    Quarn::FileSystem::Fix_GetAllDirsAndFiles(wxString::FromUTF8(unpacked), folders, files);
    // Packing to the same path replaces the first backup's archive, so the update that follows
    // starts from the one with the strays.
    Quarn::Zip::CArchive repack(wxString::FromUTF8(archive), Backup());
    ASSERT_EQ(repack.Zip(files, wxString::FromUTF8(unpacked)), Quarn::Zip::CArchive::s_kDone);
    RunBackup("Old.vbk", true);
    EXPECT_EQ(Statuses().back(), "Backup completed successfully.");
    EXPECT_EQ(Entries(archive), kEntries);
}

TEST_F(NewBackupTest, ErrorTexts) {
    // Plain numbers instead of enumerators tie each value to its text, so an enumerator added or
    // moved in the middle shows up as a wrong text. The value 99 stands for any result without a
    // text and shares the fallback with 13.
    const std::pair<uint32_t, const char*> texts[] = {{0, "Success"},
                                                      {1, "Up to date"},
                                                      {2, "Delete before download"},
                                                      {3, "Busy"},
                                                      {4, "Not connected"},
                                                      {5, "Cancelled"},
                                                      {6, "Unknown error"},
                                                      {7, "Archive error"},
                                                      {8, "Local file error"},
                                                      {9, "Local file checksum error"},
                                                      {10, "Local file version error"},
                                                      {11, "No more partitions"},
                                                      {12, "Archive too big"},
                                                      {13, "Unknown reason"},
                                                      {99, "Unknown reason"}};
    for (const auto& [result, text] : texts)
        EXPECT_EQ(CBackup::GetErrorString(static_cast<CBackup::EResult>(result)), text) << result;
}

TEST_F(NewBackupTest, RefusalsBeforeAJobStartNothing) {
    ConnectBackup();
    // The chooser closed, then the update question declined.
    EXPECT_EQ(Backup().Backup(), CBackup::kCancelled);
    TestSupport::WriteFileBytes(m_scratch.Path() / "There.vbk", "old");
    // Two scripts work together here: the queued file answers the chooser, and the queued wxCANCEL
    // answers the question raised because that file exists.
    m_script.files.push_back(wxArrayString(1, wxString::FromUTF8(m_scratch / "There.vbk")));
    m_script.answers.push_back(wxCANCEL);
    EXPECT_EQ(Backup().Backup(), CBackup::kCancelled);
    // The content is not a real archive, and it need not be: declining must leave the bytes as
    // they were.
    EXPECT_EQ(TestSupport::ReadFileBytes(m_scratch.Path() / "There.vbk"), "old");
    EXPECT_EQ(Backup().GetJobState(), CBackup::kJobIdle);

    // While a job runs, a second one is refused without a chooser.
    m_script.files.push_back(wxArrayString(1, wxString::FromUTF8(m_scratch / "Busy.vbk")));
    // Success means that the job has started, not that it is done. No events run between this call
    // and the next ones, so they are certain to meet a job in progress.
    ASSERT_EQ(Backup().Backup(), CBackup::kSuccess);
    // The count is taken after the first chooser has opened; it must stay the same, since the busy
    // check comes before any question to the user.
    const size_t choosers = m_script.choosers.size();
    EXPECT_EQ(Backup().Backup(), CBackup::kBusy);
    EXPECT_EQ(Backup().Restore(), CBackup::kBusy);
    EXPECT_EQ(m_script.choosers.size(), choosers);
    // The job has to finish before the unplugging below, otherwise the test would exercise an
    // aborted job as well.
    ASSERT_TRUE(WaitIdle());

    m_sim->Instrument().Unplug();
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_app.Heard("closed"); }));
    // With the connection closed the handler no longer holds a backup feature. The check therefore
    // asks the handler for a pointer and does not go through Backup().
    EXPECT_EQ(m_manager->GetFeatureHandler().Get(kFeatureBackup), nullptr);
}

TEST_F(NewBackupTest, ADisconnectDuringTheUploadEndsTheJobOnce) {
    ConnectBackup();
    // The fault is tied to the file read request, so the connection drops once the upload is under
    // way and not while lists are being gathered.
    m_sim->Instrument().Inject(Dufa::Port::kProtocolFileTransfer, FT::kReqFileRead, SFault::Unplug(), 2);
    m_script.files.push_back(wxArrayString(1, wxString::FromUTF8(m_scratch / "Cut.vbk")));
    ASSERT_EQ(Backup().Backup(), CBackup::kSuccess);
    // The wait is for the "closed" notification and not for an idle job, because the end of the
    // connection is what ends the job here.
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_app.Heard("closed"); }));
    size_t boxes = 0;
    // rfind with position 0 can match at the start of the string and nowhere else, so this is a
    // prefix test. Failure dialogs are counted whatever reason follows, and a second report of the
    // same disconnect would make two.
    for (const std::string& call : m_backupProgress.calls)
        boxes += call.rfind("dialog Backup / Restore Failed: ", 0) == 0;
    EXPECT_EQ(boxes, 1u) << testing::PrintToString(m_backupProgress.calls);
    EXPECT_TRUE(HeardStatus("Backup/restore not completed: Instrument disconnected."))
        << testing::PrintToString(Statuses());
    // The job ended before an archive was made, so nothing may stand under the chosen name, not
    // even a partial file.
    EXPECT_FALSE(std::filesystem::exists(m_scratch / "Cut.vbk"));
}

TEST_F(NewBackupTest, ACancelDuringTheZipLeavesTheOldArchive) {
    SModel model = Instrument();
    // 3 << 20 is 3,145,728 bytes, which gives the zip one large file to work through while the
    // cancel is asked for.
    AddSound(model, {kSampLib, 1, 8}, "Grand", 3 << 20);
    ConnectBackup(model);
    const std::string archive = m_scratch / "Kept.vbk";
    RunBackup("Kept.vbk");
    const std::string before = TestSupport::ReadFileBytes(archive);
    // Set after the first backup, which has to succeed. The callback answers yes once the
    // finishing status has been heard, so fetching is over and the cancel falls into the zip.
    m_backupProgress.cancel = [&] { return HeardStatus("Finishing backup..."); };
    // The first run reported "Finishing backup..." too. Left in the record, it would make the
    // cancel answer yes from the start of the second run.
    m_app.calls.clear();
    RunBackup("Kept.vbk", true);
    EXPECT_EQ(Statuses().back(), "Backup not completed: Unable to create backup archive.");
    // A backup cancelled this late still leaves the progress at its end.
    EXPECT_EQ(m_backupProgress.percents.back(), 100.0);
    EXPECT_EQ(TestSupport::ReadFileBytes(archive), before);
    // The new archive that was being written must be gone as well; together with the byte
    // comparison above this shows that the old one was neither touched nor joined by a second
    // file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_scratch.Path()), {}), 1);
}

TEST_F(NewBackupTest, ARestoreDroppedDuringTheZipLeavesBothArchivesTheirOwn) {
    SModel model = Instrument();
    AddSound(model, {kSampLib, 1, 8}, "Grand", 3 << 20);
    ConnectBackup(model);
    const std::string dropped = m_scratch / "Dropped.vbk";
    TestSupport::WriteFileBytes(dropped, "the user's archive");
    int restored = -1;
    // The cancel callback serves as a hook into the running zip. It returns false throughout, so
    // the backup itself goes on, and the -1 guard lets the restore be tried once although the
    // callback is asked repeatedly.
    m_backupProgress.cancel = [&] {
        if (restored == -1 && HeardStatus("Finishing backup..."))
            restored = Backup().Restore(wxString::FromUTF8(dropped));
        return false;
    };
    RunBackup("Running.vbk");
    // The value was still -1 if the callback had never reached the restore, so this also proves
    // that the attempt took place during the zip.
    EXPECT_EQ(restored, CBackup::kBusy);
    EXPECT_EQ(Statuses().back(), "Backup completed successfully.");
    EXPECT_EQ(TestSupport::ReadFileBytes(dropped), "the user's archive");
    // The description sorts last among the entries, so finding it there shows that the backup
    // wrote its archive to the end despite the attempt.
    EXPECT_EQ(Entries(m_scratch / "Running.vbk").back(), "meta.xml");
}

} // namespace

} // namespace BackupTest
