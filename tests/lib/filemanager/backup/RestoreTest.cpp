// Restores through the protocol manager's backup feature against the simulated instrument:
// the fewest deletes, swaps, moves and downloads that bring a changed instrument back to the
// archive, and the archives refused before anything on the instrument changes.
#include "tests/lib/filemanager/backup/BackupFixture.h"

#include "lib/foundation/filesystem/FileSystemFix.h"

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <filesystem>

namespace BackupTest {

namespace {

namespace FT = Dufa::Protocol::FileTransfer;
namespace fs = std::filesystem;

// A test calls Save(), changes the simulated memory behind the manager's back, calls RunRestore()
// and compares Memory() with m_saved. The requests counted in between show how the result was
// reached, not just that it was.
class RestoreTest : public BackupTest {
protected:
    // Backs the instrument up into "Saved.vbk" and keeps what it held.
    void Save(const SModel& model = Instrument()) {
        // Connecting comes first because it sets up the simulated instrument that Memory() and the
        // request log are taken from.
        ConnectBackup(model);
        ASSERT_FALSE(HasFatalFailure());
        m_saved = Memory();
        RunBackup("Saved.vbk");
        ASSERT_EQ(Statuses().back(), "Backup completed successfully.");
        m_app.calls.clear();
        // Taken last, so that the requests of the connection and of the backup lie before the mark
        // and are not counted as the restore's.
        m_mark = m_sim->Instrument().Received().size();
    }
    // Restores from the archive, answering the contents dialog with the button.
    void RunRestore(const std::string& archive, int button = CDlgBackupContents::kIdRestore) {
        // Queued before the restore starts, since the dialog appears while WaitIdle() runs the
        // events. An archive refused earlier leaves the answer unused.
        AnswerContents(button);
        // Success here means that the job was accepted. An archive found bad during unpacking
        // still passes this line and shows in the last status instead.
        ASSERT_EQ(Backup().Restore(wxString::FromUTF8(archive)), CBackup::kSuccess);
        ASSERT_TRUE(WaitIdle());
    }
    // Requests of the kind the instrument received since the backup.
    size_t Requests(unsigned int messageId) const {
        size_t count = 0;
        const auto& received = m_sim->Instrument().Received();
        // Starts at the mark, so a test that moves m_mark forward counts a second restore by
        // itself.
        for (size_t i = m_mark; i < received.size(); ++i)
            count += received[i].protocolId == Dufa::Port::kProtocolFileTransfer &&
                     received[i].messageId == messageId;
        return count;
    }
    // The saved archive unpacked, changed by the test, and packed again as another archive.
    std::string Repack(const std::string& name, const std::function<void(const fs::path&)>& change) {
        // The folder carries the archive's name, so several archives repacked in one test do not
        // mix their files.
        const fs::path folder = m_scratch.Path() / ("unpacked-" + name);
        EXPECT_EQ(Backup().Extract(wxString::FromUTF8(m_scratch / "Saved.vbk"),
                                   wxString::FromUTF8(folder.string())),
                  CBackup::kSuccess);
        // Runs after the checked Extract, which lets a test damage the content at will, and before
        // the files are listed, so additions and removals reach the new archive.
        change(folder);
        wxArrayString folders, files;
        Quarn::FileSystem::Fix_GetAllDirsAndFiles(wxString::FromUTF8(folder.string()), folders, files);
        Quarn::Zip::CArchive archive(wxString::FromUTF8(m_scratch / name), Backup());
        EXPECT_EQ(archive.Zip(files, wxString::FromUTF8(folder.string())), Quarn::Zip::CArchive::s_kDone);
        return m_scratch / name;
    }
    // Strings and Brass have changed places (one swap); Choir went elsewhere and a sound the
    // archive lacks took its place (a delete and a move).
    void ChangeBankA() {
        SModel& memory = m_sim->Instrument().Model();
        auto& bankA = memory.Bank(kSampLib, 0)->files;
        // Slot 0 holds Strings and slot 3 holds Brass.
        std::swap(bankA[0], bankA[3]);
        // Choir is copied to slot 9 before the next line overwrites slot 7; the other way round it
        // would be lost.
        bankA[9] = bankA[7];
        AddSound(memory, {kSampLib, 0, 7}, "Extra", 400);
    }
    // Returns the first box with the caption, or null if there was none, so callers assert on it
    // before reading. The pointer leads into m_script.boxes and is stale once boxes are added or
    // cleared.
    const TestSupport::CScriptedDialogs::SBox* Box(const std::string& caption) const {
        for (const auto& box : m_script.boxes)
            if (box.caption == caption)
                return &box;
        return nullptr;
    }

    CMemory m_saved;
    size_t m_mark = 0;
};

TEST_F(RestoreTest, BringsAChangedInstrumentBackWithTheFewestTransfers) {
    Save();
    SModel& memory = m_sim->Instrument().Model();
    ChangeBankA();
    // Keys is gone and Warm Pad changed: two downloads.
    memory.Bank(kSampLib, 1)->files.erase(2);
    // A changed file cannot be repaired by moving it. It costs a delete and a download, which is
    // why Warm Pad appears in both counts below.
    memory.File({kSampLib, 1, 1})->data.assign(7000, 3);
    memory.File({kSampLib, 1, 1})->date += 60;
    // Evening was moved to the place of Morning, which moved on: a swap chain of programs.
    auto& programs = memory.Bank(kPrograms, 0)->files;
    // Evening starts in slot 0 and Morning in slot 5; afterwards they are in 5 and 6. Going back
    // takes two moves and no swap, but in order: Evening must leave slot 5 for the free slot 0
    // before Morning can return to 5.
    programs[6] = programs[5];
    programs[5] = programs[0];
    programs.erase(0);
    // Makes sure that the changes took effect; otherwise the equality after the restore would
    // prove nothing.
    ASSERT_NE(Memory(), m_saved);

    RunRestore(m_scratch / "Saved.vbk");
    EXPECT_EQ(Statuses().back(), "Restore completed successfully.")
        << testing::PrintToString(m_backupProgress.calls);
    EXPECT_EQ(m_contentsShown, 1);
    EXPECT_EQ(Memory(), m_saved);
    EXPECT_EQ(Requests(FT::kReqFileDelete), 2u) << "Extra, and the changed Warm Pad";
    // One swap puts both Strings and Brass right, where treating them one at a time would need a
    // free slot and more requests.
    EXPECT_EQ(Requests(FT::kReqFileSwap), 1u);
    EXPECT_EQ(Requests(FT::kReqFileMove), 3u) << "Choir, Evening and Morning";
    EXPECT_EQ(Requests(FT::kReqFileCreate), 2u) << "Keys and Warm Pad";
    EXPECT_EQ(m_backupProgress.percents.back(), 100.0);

    // Again: the instrument already holds the archive, nothing is queued.
    m_app.calls.clear();
    // The first restore's requests are left behind the new mark, so the zeros below speak for the
    // second run alone.
    m_mark = m_sim->Instrument().Received().size();
    RunRestore(m_scratch / "Saved.vbk");
    EXPECT_EQ(Statuses().back(), "Restore completed: Instrument is up to date.");
    for (const unsigned int request :
         {FT::kReqFileDelete, FT::kReqFileSwap, FT::kReqFileMove, FT::kReqFileCreate})
        EXPECT_EQ(Requests(request), 0u) << request;
}

TEST_F(RestoreTest, ListsOfOnePartition) {
    Save();
    ChangeBankA();
    // The memory was changed directly, so the manager still has the old lists. The list builders
    // compare against what the manager knows, hence the refresh and the wait for it.
    ASSERT_EQ(m_manager->GetPartitionStatesAndFileListsAsync(), Quarn::FileManager::ICommand::kSuccess);
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_manager->IsIdle(); }));
    const fs::path folder = m_scratch.Path() / "lists";
    ASSERT_EQ(
        Backup().Extract(wxString::FromUTF8(m_scratch / "Saved.vbk"), wxString::FromUTF8(folder.string())),
        CBackup::kSuccess);
    Quarn::FileManager::CLocalFileCollection files;
    // Three of the five archived sounds, all from the first bank. The sounds of the second bank
    // thereby count as absent from the archive, which explains two of the deletes below.
    for (const char* name : {"Strings", "Brass", "Choir"})
        files.Add(
            wxString::FromUTF8((folder / "Samp Lib" / "Bank A" / (std::string(name) + ".vsmp")).string()));
    CBackup::FileSpecs preferred, deletes, moveSources, moveTargets, swapSources, swapTargets;
    ASSERT_EQ(Backup().Restore_BuildPreferredLocationList(kSampLib, files, preferred), CBackup::kSuccess);
    // Follows the order in which the files were added, with the locations from their headers:
    // Strings 0, Brass 3, Choir 7.
    EXPECT_EQ(preferred, (CBackup::FileSpecs{{kSampLib, 0, 0}, {kSampLib, 0, 3}, {kSampLib, 0, 7}}));

    // In whole-partition mode every instrument file goes and nothing is swapped or moved.
    Backup().Restore_BuildDeleteList(kSampLib, CBackup::SConfig::kModeWholePartition, files, deletes);
    // The changed partition holds six sounds: Strings, Brass, Extra and Choir in the first bank,
    // Warm Pad and Keys in the second.
    EXPECT_EQ(deletes.size(), 6u);
    Backup().Restore_BuildMoveAndSwapLists(kSampLib, CBackup::SConfig::kModeWholePartition, files, preferred,
                                           deletes, &moveSources, &moveTargets, &swapSources, &swapTargets);
    EXPECT_TRUE(moveSources.empty() && swapSources.empty());

    // Emptied before it is filled for the other mode, so that the six locations from above cannot
    // mix in.
    deletes.clear();
    Backup().Restore_BuildDeleteList(kSampLib, CBackup::SConfig::kModeByFile, files, deletes);
    // Extra in slot 7, and the two sounds of the second bank that are not among the given files.
    // Strings, Brass and Choir stay, since they merely sit in the wrong place.
    EXPECT_EQ(deletes, (CBackup::FileSpecs{{kSampLib, 0, 7}, {kSampLib, 1, 1}, {kSampLib, 1, 2}}));
    Backup().Restore_BuildMoveAndSwapLists(kSampLib, CBackup::SConfig::kModeByFile, files, preferred, deletes,
                                           &moveSources, &moveTargets, &swapSources, &swapTargets);
    // One pair for the two that changed places; the place of a deleted file is moved into.
    EXPECT_EQ(swapSources, (CBackup::FileSpecs{{kSampLib, 0, 3}}));
    EXPECT_EQ(swapTargets, (CBackup::FileSpecs{{kSampLib, 0, 0}}));
    EXPECT_EQ(moveSources, (CBackup::FileSpecs{{kSampLib, 0, 9}}));
    EXPECT_EQ(moveTargets, (CBackup::FileSpecs{{kSampLib, 0, 7}}));
}

TEST_F(RestoreTest, AnotherExtensionIsRefusedAndLetterCaseIsNot) {
    Save();
    const std::string other = m_scratch / "Saved.zip";
    // The bytes are those of a good archive, so the refusal can rest on nothing but the name.
    fs::copy_file(m_scratch / "Saved.vbk", other);
    // This refusal comes straight from the call, with no job started, unlike those that show up
    // later as a status.
    EXPECT_EQ(Backup().Restore(wxString::FromUTF8(other)), CBackup::kCancelled);
    ASSERT_NE(Box("Restore"), nullptr);
    EXPECT_EQ(Box("Restore")->message,
              "The extension of the backup archive Saved.zip is unknown.\nPlease select "
              "an archive with the extension \".vbk\".");
    EXPECT_EQ(Box("Restore")->style, wxOK | wxICON_ERROR);
    EXPECT_EQ(Backup().GetJobState(), CBackup::kJobIdle);

    const std::string upper = m_scratch / "Upper.VBK";
    fs::copy_file(m_scratch / "Saved.vbk", upper);
    // Reaching the contents dialog proves that the extension was accepted; cancelling there keeps
    // the run short and must leave the memory as it was.
    RunRestore(upper, CDlgBackupContents::kIdCancel);
    EXPECT_EQ(m_contentsShown, 1);
    EXPECT_EQ(Statuses().back(), "Restore not completed: Cancelled");
    // A restore cancelled at the dialog sets the progress back to zero.
    EXPECT_EQ(m_backupProgress.percents.back(), 0.0);
    EXPECT_EQ(Memory(), m_saved);
}

TEST_F(RestoreTest, ArchivesWithDuplicatesAreNotValid) {
    Save();
    // Unpacking gives repeated names of a partition with unique names numbers; what reaches the
    // lists with a name twice, also with another extension, is refused.
    const fs::path folder = fs::path(Backup().GetWorkingFolder().GetDir().utf8_string()) / "Samp Lib";
    ASSERT_EQ(
        Backup().Extract(wxString::FromUTF8(m_scratch / "Saved.vbk"), Backup().GetWorkingFolder().GetDir()),
        CBackup::kSuccess);
    // The copy lies in another bank and has another extension, so just the bare name "Brass"
    // repeats. Names are compared across the whole partition and without extension.
    fs::copy_file(folder / "Bank A" / "Brass.vsmp", folder / "Pads_Keys" / "Brass.vsmp3");
    CBackup::FileSpecs deletes, moveSources, moveTargets, swapSources, swapTargets;
    Quarn::FileManager::CLocalFileCollection downloads;
    EXPECT_EQ(Backup().Restore_BuildFileLists(kSampLib, CBackup::SConfig::kModeByFile, &deletes, &moveSources,
                                              &moveTargets, &swapSources, &swapTargets, &downloads),
              CBackup::kUnknownError);
    ASSERT_NE(Box("Backup Archive Not Valid"), nullptr);
    EXPECT_EQ(
        Box("Backup Archive Not Valid")->message,
        "This Backup Archive appears corrupt and cannot be used for Restore.\n\nReason: Archive contains "
        "duplicates of the Samp Lib file:\n\nBrass\n");
    EXPECT_EQ(Box("Backup Archive Not Valid")->style, wxOK | wxICON_ERROR);
    // A refusal leaves the lists empty, so a caller cannot start deleting on the strength of a bad
    // archive.
    EXPECT_TRUE(deletes.empty() && downloads.GetCnt() == 0);
    // As a whole partition the names are not checked.
    EXPECT_EQ(Backup().Restore_BuildFileLists(kSampLib, CBackup::SConfig::kModeWholePartition, &deletes,
                                              &moveSources, &moveTargets, &swapSources, &swapTargets,
                                              &downloads),
              CBackup::kSuccess);
    // The five archived sounds and the second Brass: in this mode the partition is filled anew,
    // duplicates included.
    EXPECT_EQ(downloads.GetCnt(), 6u);
}

TEST_F(RestoreTest, AnArchiveLargerThanThePartitionIsRefused) {
    // The sounds need 9 blocks of 4096 bytes.
    for (const uint32_t blocks : {8u, 9u}) {
        SModel model = Instrument();
        // The three counters add up to the loop value: 6 + 1 + 1 = 8 and 7 + 1 + 1 = 9. With 7
        // free blocks alone the sounds would not fit, so the second pass shows that the other two
        // counters are part of the room, and that an exact fit is accepted.
        model.partitions[kSampLib].freeBlocks = blocks - 2;
        model.partitions[kSampLib].otherBlocks1 = 1;
        model.partitions[kSampLib].deletedBlocks = 1;
        Save(model);
        RunRestore(m_scratch / "Saved.vbk");
        const bool fits = blocks == 9;
        EXPECT_EQ(HeardStatus("Restore failed: Backup archive is too big"), !fits) << blocks;
        EXPECT_EQ(Box("Backup") != nullptr, !fits) << blocks;
        // The box exists just in the refused case; reading it in the other would dereference null.
        if (!fits) {
            EXPECT_EQ(Box("Backup")->message,
                      "The contents of the backup archive exceeds the size of the connected "
                      "instruments Samp Lib partition.");
        }
        m_script.boxes.clear();
        // Drops the connection so that the next pass connects an instrument with its own block
        // counts. The archive is removed as well, because Save() backs up under the same name and
        // does not expect the update question.
        m_manager.reset();
        fs::remove(m_scratch / "Saved.vbk");
    }
}

TEST_F(RestoreTest, UnsafeOrDamagedArchivesAreRefusedBeforeAnythingIsWritten) {
    Save();
    // An entry that steps out of the folder.
    const std::string crafted = m_scratch / "Crafted.vbk";
    {
        // The inner scope matters: the zip stream is destroyed first and completes the archive,
        // then the file stream closes. The restore after the block reads a finished file.
        wxFFileOutputStream raw(wxString::FromUTF8(crafted));
        wxZipOutputStream zip(raw, 0);
        // The harmless first entry shows that the names are checked before unpacking begins. The
        // second one ends the check, so the message names it and not the absolute path behind it.
        for (const char* name : {"meta.xml", "../escaped.vsmp", "/tmp/absolute.vsmp"}) {
            zip.PutNextEntry(name);
            zip.Write("x", 1);
        }
    }
    RunRestore(crafted);
    EXPECT_EQ(Statuses().back(), "Restore failed: Archive extraction error: The archive \"" + crafted +
                                     "\" was not unpacked: the entry \"../escaped.vsmp\" cannot be written "
                                     "safely inside the folder.");
    // An archive beyond the bounds is refused with its reason too.
    const std::string bomb = m_scratch / "Bomb.vbk";
    {
        wxFFileOutputStream raw(wxString::FromUTF8(bomb));
        wxZipOutputStream zip(raw, 9);
        zip.PutNextEntry("zeros.vsmp");
        // 8 << 20 is 8,388,608 zero bytes. To stay within 100 to 1 they would need some 83,900
        // compressed bytes, and deflate gets a run of zeros far below that.
        const std::string zeros(8 << 20, '\0');
        zip.Write(zeros.data(), zeros.size());
    }
    RunRestore(bomb);
    EXPECT_EQ(Statuses().back(), "Restore failed: Archive extraction error: The archive \"" + bomb +
                                     "\" was not unpacked: the entry \"zeros.vsmp\" is compressed more than "
                                     "100 to 1.");
    // A description that does not load says why.
    const std::string damaged = m_scratch / "Damaged.vbk";
    {
        wxFFileOutputStream raw(wxString::FromUTF8(damaged));
        wxZipOutputStream zip(raw, 0);
        zip.PutNextEntry("meta.xml");
        // The seven bytes are the whole text "<backup", a tag that is not closed, so the parser
        // has to give up.
        zip.Write("<backup", 7);
    }
    RunRestore(damaged);
    // A prefix test, since the parser's own details follow the fixed part of the message.
    EXPECT_EQ(
        Statuses().back().rfind("Restore failed: Archive extraction error: \"meta.xml\" did not load: the "
                                "document is not well-formed XML",
                                0),
        0u)
        << Statuses().back();
    // RunRestore() had an answer ready each time, yet no dialog came up to take it: the three
    // refusals happen before the user is asked.
    EXPECT_EQ(m_contentsShown, 0);
    // "../" from the working folder leads to its parent, so that is where the entry would have
    // landed.
    EXPECT_FALSE(fs::exists(fs::path(Backup().GetWorkingFolder().GetDir().utf8_string()).parent_path() /
                            "escaped.vsmp"));
    EXPECT_FALSE(fs::exists("/tmp/absolute.vsmp"));
    const fs::path into = m_scratch.Path() / "into";
    // The same archive through Extract() directly: the refusal belongs to the unpacking, not to
    // the restore job around it, and it is returned as a result.
    EXPECT_EQ(Backup().Extract(wxString::FromUTF8(crafted), wxString::FromUTF8(into.string())),
              CBackup::kArchiveError);
    EXPECT_FALSE(fs::exists(m_scratch.Path() / "escaped.vsmp"));

    // The description file: missing (content version 0), damaged, or of another layout.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> change;
        CBackup::EResult result;
    } cases[] = {
        {"NoMeta.vbk", [](const fs::path& folder) { fs::remove(folder / "meta.xml"); }, CBackup::kSuccess},
        {"Damaged.vbk",
         [](const fs::path& folder) { TestSupport::WriteFileBytes(folder / "meta.xml", "<backup"); },
         CBackup::kMetaError},
        {"Layout2.vbk",
         [](const fs::path& folder) {
             std::string text = TestSupport::ReadFileBytes(folder / "meta.xml");
             // 25 is the length of the searched text: 21 characters for the name, one for the
             // equals sign and three for the quoted digit. The replacement is just as long, so the
             // rest of the description stays intact and still loads.
             text.replace(text.find("backup_format_version=\"1\""), 25, "backup_format_version=\"2\"");
             TestSupport::WriteFileBytes(folder / "meta.xml", text);
         },
         CBackup::kArchiveError},
    };
    for (const auto& c : cases) {
        const std::string archive = Repack(c.name, c.change);
        // Another prefix than the one Repack() uses, so the result is unpacked into a fresh folder
        // and not over the files it was made from.
        const fs::path folder = m_scratch.Path() / (std::string("check-") + c.name);
        EXPECT_EQ(Backup().Extract(wxString::FromUTF8(archive), wxString::FromUTF8(folder.string())),
                  c.result)
            << c.name;
        if (c.result == CBackup::kSuccess) {
            // A missing description is accepted and read as version 0; the check applies to the
            // successful case alone, as a failed one leaves no version to rely on.
            EXPECT_EQ(Backup().GetArchiveContentVersion(), 0u);
        }
    }
}

} // namespace

} // namespace BackupTest
