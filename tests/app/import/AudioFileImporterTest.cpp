/*
 * Writes small audio files into a temporary folder, imports them through CAudioFileImporter and
 * checks what reached the project: the keys that hold strokes, the positions inside the strokes,
 * the result code and the message boxes. SImportSettings selects the method and the way keys are
 * found, while the fixture's progress and dialog objects record what the user would have seen and
 * can cancel the import. Several tests leave out the file stage and call the planning steps
 * directly with CAnalyzedStroke lists. The project is kept for the whole of a test, so where a
 * test imports more than once, later counts include the strokes of earlier imports.
 */
#include "app/import/AudioFileImporter.h"
#include "app/import/ImporterAudio.h"
#include "app/project/Project.h"
#include "tests/app/import/ImportFixture.h"

#include <wx/filename.h>

#include <algorithm>
#include <set>

namespace {

using namespace ImportFixture;
using Project::EParamStroke;

class AudioFileImporterTest : public ImportTest {
protected:
    // With m_noteFromFileName set, the key comes from the note in the file's name: C4 is key 60,
    // D4 is 62 and E4 is 64.
    SImportSettings ByName(EImportMethod method) {
        SImportSettings settings;
        settings.m_method = method;
        settings.m_noteFromFileName = true;
        return settings;
    }

    // Every file written here holds the same audio, so where the key is taken from the name, the
    // name alone decides where a file goes.
    std::string Note(const std::string& name) { return WriteWave(name, Tones(8820, {{441, 8820}})); }

    // The order of the arguments is kept; the tests on cancelling and on the file limit depend on
    // the order in which files are taken.
    static wxArrayString Paths(std::initializer_list<std::string> paths) {
        wxArrayString list;
        for (const std::string& path : paths)
            list.Add(path);
        return list;
    }

    // Returns an empty string when the project has no media; otherwise the name of the one added
    // last in the project's order.
    wxString LastMedia() const {
        wxString last;
        for (auto it = project.Media_CBegin(); it != project.Media_CEnd(); ++it)
            last = (*it)->GetFullName();
        return last;
    }

    // The project holds its zones with the highest root first, so walking them backwards gives
    // ascending keys. Zones without strokes are skipped, which lets a test compare the result with
    // a plain list.
    std::vector<int> KeysWithStrokes() const {
        std::vector<int> keys;
        for (auto it = project.Zone_CRBegin(); it != project.Zone_CREnd(); ++it)
            if ((*it)->Stroke_Cnt() > 0)
                keys.push_back((*it)->Get(Project::EParamZone::m_rootKey).ToInt());
        return keys;
    }

    // Makes strokes as the analysis would hand them on, all pointing at one real file so that they
    // can be added to the project. A key of -1 leaves the note undetected, and the quality then
    // goes unused.
    std::vector<CAnalyzedStroke> Planned(int count, int key = -1, float quality = 2.0f) {
        const std::string path = Note("planned.wav");
        std::vector<CAnalyzedStroke> strokes(static_cast<size_t>(count));
        for (CAnalyzedStroke& s : strokes) {
            s.SetFileName(path);
            if (key != -1)
                s.SetNote(key, quality);
        }
        return strokes;
    }
};

TEST_F(AudioFileImporterTest, AFolderImportsIntoZonesByName) {
    Note("Piano_C4.wav");
    // The file in the subfolder and its upper-case extension check that folders are searched in
    // depth and that extensions match in either case.
    std::filesystem::create_directory(dir.Path() / "low");
    Note("low/Piano_D4.WAV");
    TestSupport::WriteFileBytes(dir / "Piano_E4.aiff",
                                AudioFixtures::Aiff(1, 4410, 16, kRate, std::string(4410 * 2, '\x10')));
    // The text file names F4, key 65, so if it were imported the key would show up in the list
    // below. It is passed over without a message.
    TestSupport::WriteFileBytes(dir / "Piano_F4.txt", "not audio");
    CAudioFileImporter driver(ByName(EImportMethod::WholeFile), &progress);
    EXPECT_EQ(driver.ImportDir(dir.Path().string(), &project), kImportSuccess);
    EXPECT_EQ(KeysWithStrokes(), (std::vector<int>{60, 62, 64}));
    // WAV files come before AIFF files.
    ASSERT_EQ(project.Media_Cnt(), 3);
    EXPECT_TRUE(LastMedia().EndsWith("Piano_E4.aiff"));
    EXPECT_TRUE(dialogs.boxes.empty());
    // The whole import reaches the views as one change set.
    EXPECT_EQ(Delivered().size(), 1u);
}

TEST_F(AudioFileImporterTest, FilesNamingTheSameKeyAreAnnouncedOnlyForSingleStrokeZones) {
    // The two names for each key differ only in a separator or a trailing space, so they are
    // different files that resolve to the same key.
    const wxArrayString paths = Paths(
        {Note("Strings_C4.wav"), Note("Strings-C4.wav"), Note("Strings_D4.wav"), Note("Strings_D4 .wav")});
    // The single-stroke pass must come first: the project is not emptied in between, and the
    // second pass adds to what the first one left.
    for (bool multi : {false, true}) {
        SCOPED_TRACE(multi);
        dialogs.boxes.clear();
        SImportSettings settings = ByName(EImportMethod::WholeFile);
        settings.m_multiStroke = multi;
        CAudioFileImporter(settings, &progress).ImportFiles(paths, &project);
        // The import's summary of the samples it added follows.
        ASSERT_FALSE(dialogs.boxes.empty());
        EXPECT_EQ(dialogs.boxes.back().caption, "Import summary");
        // Zones that take several strokes have room for both files, so nothing is announced and
        // only the summary is shown.
        if (multi) {
            EXPECT_EQ(dialogs.boxes.size(), 1u);
            continue;
        }
        // The duplicates message comes before the summary, and both files are counted for each
        // key, including the one whose samples are used.
        ASSERT_EQ(dialogs.boxes.size(), 2u);
        EXPECT_EQ(dialogs.boxes[0].message,
                  "Input file duplicates was found for zone: C4 (2 files), D4 (2 files).\n\n"
                  "Samples will not be added from the duplicates.");
        EXPECT_EQ(dialogs.boxes[0].caption, "Input file duplicates");
        EXPECT_EQ(dialogs.boxes[0].style, wxOK | wxICON_INFORMATION);
    }
}

TEST_F(AudioFileImporterTest, FilesBeyondTheLimitAreIgnoredWithAMessage) {
    // Eight bytes of 16-bit mono make four frames, enough for each file to be a valid one.
    const std::string bytes = AudioFixtures::Wave(1, 1, kRate, 16, std::string(8, '\0'));
    wxArrayString paths;
    for (int i = 0; i < 1500; ++i) {
        paths.Add(dir / ("take" + std::to_string(i) + ".wav"));
        TestSupport::WriteFileBytes(paths.Last().ToStdString(), bytes);
    }
    CAudioFileImporter driver(SImportSettings(), &progress);
    // Dropping files is not an error: the result is success, and the message box is the only sign
    // of it.
    EXPECT_EQ(driver.ImportFiles(paths, &project), kImportSuccess);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].message,
              "Maximum number of input files is 1472.\nThe exceeding files will be ignored.");
    EXPECT_EQ(dialogs.boxes[0].caption, "Max number of input files");
    EXPECT_EQ(dialogs.boxes[0].style, wxOK | wxICON_INFORMATION);
    // Of the files take0 to take1499 the first 1472 are kept, so take1471 is the last one in and
    // 28 are ignored.
    EXPECT_EQ(project.Media_Cnt(), 1472);
    EXPECT_TRUE(LastMedia().EndsWith("take1471.wav"));
}

TEST_F(AudioFileImporterTest, CancellingKeepsWhatWasImported) {
    const wxArrayString paths = Paths({Note("A_C4.wav"), Note("B_D4.wav"), Note("C_E4.wav")});
    // With three files the steps are 0, 33 and 66 percent. Cancelling at 33 takes effect after the
    // first file is in and before the second is begun, so only key 60 gets a stroke.
    progress.cancelAtPercent = 33;
    CAudioFileImporter driver(ByName(EImportMethod::WholeFile), &progress);
    EXPECT_EQ(driver.ImportFiles(paths, &project), kImportCancelled);
    EXPECT_EQ(progress.percents, (std::vector<int>{0, 33}));
    EXPECT_EQ(KeysWithStrokes(), std::vector<int>{60});
}

TEST_F(AudioFileImporterTest, AFailedFileIsReportedAfterTheOthers) {
    const std::string broken = dir / "Broken_C4.wav";
    TestSupport::WriteFileBytes(broken, "RIFF");
    // The broken file comes first, to show that a failure does not stop the files after it. The
    // mp3 path is never written to disk.
    const wxArrayString paths = Paths({broken, Note("Fine_D4.wav"), (dir / "Other.mp3")});
    CAudioFileImporter driver(ByName(EImportMethod::WholeFile), &progress);
    // The mp3 file has no importer; the broken one shows why it failed.
    EXPECT_EQ(driver.ImportFiles(paths, &project), kImportFormatUnknown);
    EXPECT_EQ(KeysWithStrokes(), std::vector<int>{62});
    // Two files fail but only the damaged one gets a box; the unknown type is told through the
    // result code alone.
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].message, "Unable to open " + broken + ".\nThe file's header is damaged.");
    EXPECT_TRUE(project.Focus_IsValid());
}

TEST_F(AudioFileImporterTest, AFileThatGivesNoStrokeSaysWhichAndWhy) {
    // A take whose recorder stopped before it wrote its sizes holds its frames all the same;
    // a file without frames gives no stroke, whichever way it is imported, and says so.
    using namespace AudioFixtures;
    // The lengths of both the RIFF and the data chunk are 0 here although frames follow, so a
    // reader that trusted them would find no audio.
    const std::string unwritten = dir / "unwritten.wav";
    TestSupport::WriteFileBytes(unwritten,
                                ChunkWithLength("RIFF", 0,
                                                "WAVE" + Chunk("fmt ", FmtRecord(1, 1, kRate, 16)) + "data" +
                                                    LE(0, 4) + Pcm16(Tones(8820, {{0, 8820}})),
                                                false));
    const std::string empty = WriteWave("empty.wav", {});
    // This file does have frames, all of them zero, so it is refused for another reason than the
    // empty one and gets its own text.
    const std::string silent = WriteWave("silent.wav", std::vector<double>(8820, 0.0));
    struct SCase {
        std::string path;
        EImportMethod method;
        const char* why; // null: the file gives a stroke
    };
    std::vector<SCase> cases;
    // The first two files go through each of the five methods, which makes ten cases; the silent
    // file adds one for the method that searches for sound above a threshold.
    for (const EImportMethod method : {EImportMethod::WholeFile, EImportMethod::Regions, EImportMethod::Auto,
                                       EImportMethod::ManualSingle, EImportMethod::ManualMulti}) {
        cases.push_back({unwritten, method, nullptr});
        cases.push_back({empty, method, "The file holds no audio frames."});
    }
    cases.push_back({silent, EImportMethod::Regions, "No sound in it rises above the threshold of -45 dB."});
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.path + " by method " + std::to_string(static_cast<int>(c.method)));
        dialogs.boxes.clear();
        // Strokes pile up in the one project from case to case, so each case is measured against
        // the count just before it.
        const int before = project.Stroke_GetCnt();
        SImportSettings settings;
        settings.m_method = c.method;
        CAudioFileImporter(settings, &progress).ImportFiles(Paths({c.path}), &project);
        if (!c.why) {
            EXPECT_EQ(project.Stroke_GetCnt(), before + 1);
            // At most the summary that says the stroke joined the earlier ones on its key.
            for (const TestSupport::CScriptedDialogs::SBox& box : dialogs.boxes)
                EXPECT_EQ(box.caption, "Import summary");
            continue;
        }
        EXPECT_EQ(project.Stroke_GetCnt(), before);
        // A file that gives nothing brings exactly one box and no summary after it.
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].message,
                  "Nothing to assign from " + wxFileName(c.path).GetFullName() + ":\n" + c.why);
        EXPECT_EQ(dialogs.boxes[0].caption, "Nothing to assign");
        EXPECT_EQ(dialogs.boxes[0].style, wxOK | wxICON_ERROR);
    }
}

TEST_F(AudioFileImporterTest, AutomaticImportSplitsAFileOfSeveralNotes) {
    SImportSettings settings;
    settings.m_method = EImportMethod::Auto;
    CAudioFileImporter driver(settings, &progress);
    EXPECT_EQ(driver.ImportFiles(Paths({WriteWave("three.wav", ThreeNotes())}), &project), kImportSuccess);
    // Without keys the notes take the first empty keys from the start key.
    EXPECT_EQ(KeysWithStrokes(), (std::vector<int>{24, 25, 26}));
    // Collected in a set because the test does not fix which note lands on which key, only that
    // the three notes are there.
    std::set<std::vector<double>> found;
    for (int key : {24, 25, 26}) {
        const Project::CStroke& s = *Strokes(key).at(0);
        found.insert({Number(s, EParamStroke::m_begin), Number(s, EParamStroke::m_start),
                      Number(s, EParamStroke::m_stop), Number(s, EParamStroke::m_end)});
    }
    // The notes repeat every 66150 frames: 22051 + 66150 = 88201. Each stroke begins 4410 frames
    // before its start, as in 22051 - 4410 = 17641, and ends 22050 frames after its stop, as in
    // 44100 + 22050 = 66150.
    EXPECT_EQ(found, (std::set<std::vector<double>>{{17641, 22051, 44100, 66150},
                                                    {83791, 88201, 110250, 132300},
                                                    {149941, 154351, 176400, 198450}}));
    // The focus goes to the lowest of the new keys.
    EXPECT_EQ(project.Focus_GetNoteId(), 24);
}

TEST_F(AudioFileImporterTest, AutomaticImportPlacesFilesByTheirPitch) {
    const std::string tone = WriteWave("tone1.wav", Tones(66150, {{0, 66150}}));
    // The silent file stands between tones, so the last tone also checks that a failed detection
    // does not affect the file after it.
    const wxArrayString paths = Paths({tone, WriteWave("tone2.wav", Tones(66150, {{0, 66150}})),
                                       WriteWave("silence.wav", std::vector<double>(66150, 0.0)),
                                       WriteWave("tone3.wav", Tones(66150, {{0, 66150}}))});
    SImportSettings settings;
    settings.m_method = EImportMethod::Auto;
    settings.m_estimatePitch = true;
    // The start key is the fallback for a file whose pitch cannot be found. The tones ignore it
    // and all go to key 69.
    settings.m_noteStart = 40;
    CAudioFileImporter driver(settings, &progress);
    EXPECT_EQ(driver.ImportFiles(paths, &project), kImportSuccess);
    EXPECT_EQ(Strokes(69).size(), 3u);
    const auto silent = Strokes(40);
    ASSERT_EQ(silent.size(), 1u);
    // Pitch detection failed for it.
    EXPECT_EQ(silent[0]->Get(EParamStroke::m_strokeWarnInfo).ToInt(), 1);
}

TEST_F(AudioFileImporterTest, ManualImportStepsThroughTheKeys) {
    struct SCase {
        int start, interval;
        std::vector<int> keys;
    };
    // An interval is either one of the two named constants, which step along the white or the
    // black keys, or a signed number of semitones. A start key of the wrong colour moves up to the
    // next one that fits: 61 becomes 62 for white keys, 60 becomes 61 for black ones.
    const SCase cases[] = {
        {60, kIntervalWhiteKeys, {60, 62, 64, 65, 67}},
        {61, kIntervalWhiteKeys, {62, 64, 65}},
        {60, kIntervalBlackKeys, {61, 63, 66}},
        {60, -2, {60, 58, 56}},
        {61, 1, {61, 62}},
    };
    for (const SCase& c : cases) {
        SImportSettings settings;
        settings.m_noteStart = c.start;
        settings.m_noteInterval = c.interval;
        // The strokes carry no note or file; the call needs only their number and fills in the
        // keys in place.
        std::vector<CAnalyzedStroke> strokes(c.keys.size());
        CAudioFileImporter(settings, &progress).UpdateIntervalStrokes(strokes);
        std::vector<int> keys;
        for (const CAnalyzedStroke& s : strokes) {
            keys.push_back(s.GetNote());
            // Assigned keys get the same quality, 2.0, that the planned strokes in this class use
            // by default.
            EXPECT_EQ(s.GetQuality(), 2.0f);
        }
        EXPECT_EQ(keys, c.keys) << c.start << " by " << c.interval;
    }
}

TEST_F(AudioFileImporterTest, ManualMultiImportPutsTheNotesOnTheKeys) {
    SImportSettings settings;
    settings.m_method = EImportMethod::ManualMulti;
    settings.m_noteStart = 60;
    settings.m_noteInterval = 2;
    const wxArrayString paths = Paths({WriteWave("three.wav", ThreeNotes())});
    EXPECT_EQ(CAudioFileImporter(settings, &progress).ImportFiles(paths, &project), kImportSuccess);
    EXPECT_EQ(KeysWithStrokes(), (std::vector<int>{60, 62, 64}));
    // The stroke on 62 is the second note of the file, whose start is 88201 as in the automatic
    // import.
    EXPECT_EQ(Number(*Strokes(62).at(0), EParamStroke::m_start), 88201);
    // From key 107 the third note lies above the keyboard: the project refuses it.
    settings.m_noteStart = 107;
    // The notes ask for 107, 108 and 109. The first two are added and stay although the import as
    // a whole reports an error, and the earlier strokes on 60, 62 and 64 are untouched.
    settings.m_noteInterval = 1;
    EXPECT_EQ(CAudioFileImporter(settings, &progress).ImportFiles(paths, &project), kImportInvalidZone);
    EXPECT_EQ(KeysWithStrokes(), (std::vector<int>{60, 62, 64, 107, 108}));
}

TEST_F(AudioFileImporterTest, MultiStrokeImportsAreCutToWhatTheKeyboardHolds) {
    // Only the first two strokes have a key, one too low and one usable; the rest stay undetected.
    std::vector<CAnalyzedStroke> strokes(2000);
    strokes[0].SetNote(10, 2.0f);
    strokes[1].SetNote(30, 2.0f);
    // Works on the list in place and may shorten it, so the size is asserted before any stroke is
    // read.
    CAudioFileImporter::ArrangeMultiStrokeImport(strokes);
    ASSERT_EQ(strokes.size(), 1456u);
    // Key 10 is raised to 17 and its quality falls from 2.0 to 0, since the key is no longer the
    // detected one. Key 30 is left as it was.
    EXPECT_EQ(strokes[0].GetNote(), 17);
    EXPECT_EQ(strokes[0].GetQuality(), 0.0f);
    EXPECT_EQ(strokes[1].GetNote(), 30);
    EXPECT_FALSE(strokes[2].IsNoteDetected());
}

TEST_F(AudioFileImporterTest, PlannedStrokesFindTheNearestEmptyKey) {
    // Gives each key from the start key 100 up to 108 a take, so that the search upwards finds
    // nothing empty and has to turn downwards to 99.
    for (int key = 100; key <= 108; ++key)
        AddTake(AddZone(key).Get(Project::EParamZone::m_rootKey).ToInt(), AddMedia("/x/held.wav"));
    AddZone(60);
    // Sixteen takes fill a zone, so a further stroke for key 60 has to move.
    for (int i = 0; i < 16; ++i)
        AddTake(60, AddMedia("/x/full.wav"));
    SImportSettings settings;
    settings.m_noteStart = 100;
    CImporterAudio importer;
    // The importer and the driver are given the same settings, as they work together on the
    // strokes below.
    importer.SetDefaults(settings);
    CAudioFileImporter driver(settings, &progress);
    // One without a key from 100 up is taken: the nearest empty key below.
    // One on the full zone 60 goes next door, marked as moved.
    std::vector<CAnalyzedStroke> strokes = Planned(1);
    const std::vector<CAnalyzedStroke> onFull = Planned(1, 60);
    strokes.push_back(onFull[0]);
    // The call changes the list it is given: keys are filled in and the order may change. The
    // stroke without a key went in first but is found second afterwards.
    EXPECT_EQ(driver.ImportAddToProject(&project, importer, strokes), kImportSuccess);
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].GetNote(), 61);
    // The collision mark is carried over to the stroke in the project, where it appears as warning
    // 2; a failed pitch detection is warning 1.
    EXPECT_TRUE(strokes[0].IsCollision());
    EXPECT_EQ(strokes[1].GetNote(), 99);
    // A key chosen for want of a detected one has quality 1.0, below the 2.0 of a detected note.
    EXPECT_EQ(strokes[1].GetQuality(), 1.0f);
    EXPECT_EQ(Strokes(61).at(0)->Get(EParamStroke::m_strokeWarnInfo).ToInt(), 2);
    EXPECT_EQ(Strokes(99).size(), 1u);
}

TEST_F(AudioFileImporterTest, DroppedStrokesAreReportedEvenWhenTheLastSucceeded) {
    // The first cannot go anywhere (its key lies above the keyboard); the last lands on the start key.
    std::vector<CAnalyzedStroke> strokes = Planned(1, 109);
    // The stroke that can be placed must come last, so that a result taken from the last stroke
    // alone would wrongly read as success.
    strokes.push_back(Planned(1)[0]);
    SImportSettings settings;
    settings.m_noteStart = 50;
    CImporterAudio importer;
    importer.SetDefaults(settings);
    EXPECT_EQ(CAudioFileImporter(settings, &progress).ImportAddToProject(&project, importer, strokes),
              kImportInvalidZone);
    EXPECT_EQ(KeysWithStrokes(), std::vector<int>{50});
}

TEST_F(AudioFileImporterTest, RangeImport) {
    const std::string path = WriteWave("three.wav", ThreeNotes());
    SImportSettings settings;
    // The range covers the second of the three notes, which sounds from 88201 to 110250.
    settings.m_range = {88200, 110250};
    settings.m_noteStart = 30;
    CAudioFileImporter driver(settings, &progress);
    EXPECT_EQ(driver.ImportRangeFromFile(path, &project), kImportSuccess);
    // 441 Hz gives A4.
    const auto strokes = Strokes(69);
    ASSERT_EQ(strokes.size(), 1u);
    // The stroke starts at 88200, exactly where the range does, and not at the 88201 that the
    // automatic import finds for this note. The start key 30 is not used because the pitch was
    // detected.
    EXPECT_EQ(Number(*strokes[0], EParamStroke::m_start), 88200);
    EXPECT_EQ(Number(*strokes[0], EParamStroke::m_stop), 110250);
    // An empty range imports nothing and says so.
    settings.m_range = {500, 500};
    EXPECT_EQ(CAudioFileImporter(settings, &progress).ImportRangeFromFile(path, &project), kImportParseError);
    // The count is still the one stroke of the first import.
    EXPECT_EQ(project.Stroke_GetCnt(), 1);
}

TEST_F(AudioFileImporterTest, FileTypesAreDetectedFromTheContainer) {
    const std::string aiff = dir / "a.AIF";
    TestSupport::WriteFileBytes(aiff, AudioFixtures::Aiff(1, 2, 16, kRate, std::string(4, '\0')));
    const std::string text = dir / "text.wav";
    // The extension says wav but the content has no such header, so the type must come out as
    // unknown.
    TestSupport::WriteFileBytes(text, "hello");
    const std::pair<std::string, EFileType> cases[] = {
        {Note("a.wav"), EFileType::Audio},         {aiff, EFileType::Audio},
        {dir / "a.mp3", EFileType::Unknown},       {text, EFileType::Unknown},
        {dir / "missing.wav", EFileType::Unknown},
    };
    for (const auto& [path, type] : cases)
        EXPECT_EQ(CAudioFileImporter::GetFileType(path), type) << path;
    // Three of the five queries give an unknown type but only two boxes appear, so at least one
    // unknown file is answered without a message.
    EXPECT_EQ(dialogs.boxes.size(), 2u);
}

} // namespace
