// What an import says as it ends, once: the files it refused, each with its reason, in one
// box; the takes it cut to the instrument's 60 s, by file and length; and how many of the
// samples it added are inactive, since a zone sends only the one whose dot is set.
#include "app/import/AudioFileImporter.h"
#include "app/project/NoteNames.h"
#include "app/project/Project.h"
#include "tests/app/import/ImportFixture.h"

#include <cstdlib>
#include <filesystem>

namespace {

using namespace ImportFixture;

// The tests compare whole messages character by character, so this wording must match what the
// importer shows down to the last full stop. It holds the reason alone; the "Unable to open" lines
// of the files that share it come before it, and it follows them once however many there are.
const char* const kExtensible =
    "The file is a WAV file in the extensible layout (format code 0xFFFE), which the editor does not "
    "read. Convert it to the plain layout with sox in.wav -t wavpcm out.wav";
const char* const kInactiveWhy =
    "a zone sends one sample to the instrument, the one whose dot is set on its Sample tab; a zone holds "
    "up to 16 samples to choose from.";

// The helpers write input files into the scratch folder, and the tests read back what the scripted
// dialogs recorded. The recorded boxes pile up until they are cleared, so a test that runs several
// cases clears them before each import it counts.
class ImportReportTest : public ImportTest {
protected:
    // A note of 0.2 s: 8820 frames at 44100 Hz, of which the first 441 (10 ms) are silent. It
    // stays far below the 60 s limit and has a supported format, so it gives an import no cut or
    // refusal to report.
    std::string Note(const std::string& name) { return WriteWave(name, Tones(8820, {{441, 8820}})); }

    // A stereo 24-bit WAV in the extensible layout, with the 40-byte format record sox and
    // ffmpeg write.
    std::string HandMadeExtensible(const std::string& name) {
        using namespace AudioFixtures;
        // The length 16 has to be given, since the literal holds zero bytes and a string built
        // from the pointer alone would end at the first of them.
        const std::string pcmGuid("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 16);
        // The 22 counts the bytes that follow it: 2 + 4 + 16. With the 16 bytes of the plain
        // record and the 2 of the count itself, that makes the 40.
        const std::string fmt = FmtRecord(0xFFFE, 2, 48000, 24) + LE(22, 2) + LE(24, 2) + LE(3, 4) + pcmGuid;
        const std::string path = dir / name;
        // 600 bytes are 100 whole frames of two 3-byte samples, so the layout is the only thing
        // for the importer to refuse.
        TestSupport::WriteFileBytes(
            path, Riff("WAVE", {Chunk("fmt ", fmt), Chunk("data", std::string(600, '\1'))}));
        return path;
    }

    // A tone as sox writes it by default at 24 bits.
    std::string SoxExtensible(const std::string& name) {
        const std::string path = dir / name;
        // The test needs sox on the path of the machine that runs it. The quotes keep a folder
        // name with spaces in one piece, and sox's own messages are dropped, so a failure shows
        // only as a nonzero exit status.
        const std::string command = "sox -n -r 44100 -b 24 '" + path + "' synth 0.2 sine 440 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        const std::string bytes = TestSupport::ReadFileBytes(path);
        // The format code sits at byte 20, after 12 bytes of RIFF header and 8 of chunk header,
        // low byte first. The size is tested before substr because substr throws when it starts
        // past the end. A sox that wrote the plain layout would fail here and not later as a
        // puzzling difference between messages.
        EXPECT_TRUE(bytes.size() > 22 && bytes.substr(20, 2) == std::string("\xfe\xff", 2))
            << "sox wrote no extensible layout";
        return path;
    }

    // A key without a zone also gives 0, so a test that expects 0 should check the number of
    // strokes as well.
    int Inactive(int32_t key) const {
        int inactive = 0;
        for (const Project::CStroke* stroke : Strokes(key))
            inactive += stroke->Get(Project::EParamStroke::m_isEnabled).ToBool() ? 0 : 1;
        return inactive;
    }

    // The key comes from the file name, so "Tone_C3.wav" goes to key 48. The file type is set for
    // the Auto method only; the other methods keep the default one.
    static SImportSettings Settings(EImportMethod method) {
        SImportSettings settings;
        settings.m_method = method;
        settings.m_noteFromFileName = true;
        if (method == EImportMethod::Auto)
            settings.m_fileType = EFileType::Audio;
        return settings;
    }
};

TEST_F(ImportReportTest, TheRefusalsOfAnImportComeAsOneBoxThatGivesEachFileItsReason) {
    using namespace AudioFixtures;
    const std::string empty = dir / "empty.wav";
    TestSupport::WriteFileBytes(empty, "");
    const std::string text = dir / "notes.wav";
    TestSupport::WriteFileBytes(text, "These are my notes, not a recording.\n");
    // The format chunk stops after 8 of its 16 bytes.
    const std::string damaged = dir / "damaged.wav";
    TestSupport::WriteFileBytes(damaged, Riff("WAVE", {Chunk("fmt ", FmtRecord(1, 1, kRate, 16).substr(0, 8)),
                                                       Chunk("data", std::string(64, '\0'))}));
    const std::string sox = SoxExtensible("sox24.wav");
    const std::string handMade = HandMadeExtensible("handmade.wav");
    // Files of one reason are listed together, under their reason.
    const wxString expected =
        "Unable to open " + empty + ".\nThe file is empty (0 bytes).\n\n" + "Unable to open " + text +
        ".\nThe file is not a WAV file.\n\n" + "Unable to open " + sox + ".\nUnable to open " + handMade +
        ".\n" + kExtensible + "\n\nUnable to open " + damaged + ".\nThe file's header is damaged.";
    // The project lives through all three rounds, so each round takes keys of its own. With a
    // shared octave the later rounds would find strokes already on the keys, and the check for
    // exactly one stroke would fail.
    struct SCase {
        EImportMethod method;
        int octave; // of the good files' keys, C and D
    };
    for (const SCase c :
         {SCase{EImportMethod::MediaOnly, 2}, {EImportMethod::WholeFile, 3}, {EImportMethod::Auto, 4}}) {
        SCOPED_TRACE(static_cast<int>(c.method));
        const std::string tone = "Tone_C" + std::to_string(c.octave) + ".wav";
        const std::string other = "Tone_D" + std::to_string(c.octave) + ".wav";
        wxArrayString paths;
        // Good and refused files are mixed on purpose. The reasons are expected in the order they
        // first occur, and handMade, though it comes after damaged, is listed beside sox, whose
        // reason it shares.
        for (const std::string& path : {empty, Note(tone), text, sox, damaged, handMade, Note(other)})
            paths.Add(path);
        dialogs.boxes.clear();
        // The media of earlier rounds are still in the project, so the check is for two more than
        // before and not for a fixed total.
        const int media = project.Media_Cnt();
        CAudioFileImporter(Settings(c.method), &progress).ImportFiles(paths, &project);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].message.ToStdString(), expected.ToStdString());
        EXPECT_EQ(dialogs.boxes[0].caption, "Unable to open audio file");
        EXPECT_EQ(dialogs.boxes[0].style, wxOK | wxICON_ERROR);
        // The good files are in all the same.
        EXPECT_EQ(project.Media_Cnt(), media + 2);
        // This method adds the files as media without strokes, so there is nothing to look for on
        // the keys.
        if (c.method == EImportMethod::MediaOnly)
            continue;
        // Octave 3 gives 12 * (3 + 1) = 48 for C and 50 for D.
        for (const int key : {12 * (c.octave + 1), 12 * (c.octave + 1) + 2})
            EXPECT_EQ(Strokes(key).size(), 1u) << key;
    }
}

// Three kinds of refusal meet here: a file that cannot be opened, one with an unsupported format
// and one with nothing in it. The caption is then the general one, where the test above, with
// files that cannot be opened only, expects "Unable to open audio file".
TEST_F(ImportReportTest, RefusalsOfDifferentKindsShareTheBoxAndManyOfOneReasonAreCounted) {
    wxArrayString paths;
    // Twelve files with one reason exceed the ten that are named, so the message lists layer00 to
    // layer09 and counts the remaining 2.
    for (int i = 0; i < 12; ++i)
        paths.Add(HandMadeExtensible(wxString::Format("layer%02d.wav", i).ToStdString()));
    paths.Add(WriteWave("slow.wav", Tones(2205, {{0, 2205}}), 1, 22050));
    // An empty sample list still gets a complete header, so the file opens and is refused for
    // having no frames, not for being damaged.
    paths.Add(WriteWave("silent.wav", {}));
    CAudioFileImporter(Settings(EImportMethod::WholeFile), &progress).ImportFiles(paths, &project);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    wxString expected;
    for (int i = 0; i < 10; ++i)
        expected += "Unable to open " + paths[static_cast<size_t>(i)] + ".\n";
    expected += wxString("and 2 more files.\n") + kExtensible +
                "\n\nFormat of slow.wav is not supported:\nSample rate is 22050 Hz\n\nThe supported sample "
                "rates are 44100, 48000 and 96000 Hz.\n\nNothing to assign from silent.wav:\nThe file holds "
                "no audio frames.";
    EXPECT_EQ(dialogs.boxes[0].message.ToStdString(), expected.ToStdString());
    EXPECT_EQ(dialogs.boxes[0].caption, "Audio files not imported");
    EXPECT_EQ(dialogs.boxes[0].style, wxOK | wxICON_ERROR);
}

// Only the long take may appear in the message. The short note beside it shows that a take within
// the limit is neither counted nor named.
TEST_F(ImportReportTest, ATakeCutToTheInstrumentsLimitIsNamedWithItsLength) {
    // 61.5 s of tone from the first frame on, and a short note beside it.
    const std::vector<double> tone = Tones(2712150, {{0, 2712150}});
    struct SCase {
        EImportMethod method;
        const char* note;
    };
    for (const SCase c : {SCase{EImportMethod::WholeFile, "C4"}, {EImportMethod::Auto, "C5"}}) {
        SCOPED_TRACE(c.note);
        const std::string take = WriteWave(std::string("Long_") + c.note + ".wav", tone);
        wxArrayString paths;
        paths.Add(take);
        // c.note + 1 steps the pointer past the letter: "C4" becomes "4" and the file is
        // Short_D4.wav. The note thus lies on a key next to the long take's and adds no inactive
        // sample to the message.
        paths.Add(Note(std::string("Short_D") + (c.note + 1) + ".wav"));
        dialogs.boxes.clear();
        CAudioFileImporter(Settings(c.method), &progress).ImportFiles(paths, &project);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].message.ToStdString(),
                  "1 take was cut to the instrument's limit of 60 s:\n" + take + ", 61.5 s long");
        EXPECT_EQ(dialogs.boxes[0].caption, "Import summary");
        EXPECT_EQ(dialogs.boxes[0].style, wxOK | wxICON_INFORMATION);
        const std::vector<const Project::CStroke*> strokes = Strokes(Utilities::GetNoteNo(c.note));
        ASSERT_EQ(strokes.size(), 1u);
        // The limit applies to the span from start to stop, 60 * 44100 = 2646000 frames. Comparing
        // the difference keeps the test independent of the frame at which the sound is found to
        // start.
        EXPECT_DOUBLE_EQ(Number(*strokes[0], Project::EParamStroke::m_stop) -
                             Number(*strokes[0], Project::EParamStroke::m_start),
                         60.0 * kRate);
    }
}

// One file imported alone, by every method an import road takes, says its cut as a file among
// others does.
TEST_F(ImportReportTest, ATakeCutIsSaidWhenItsFileIsImportedAlone) {
    const std::vector<double> tone = Tones(3087000, {{0, 3087000}}); // 70 s
    struct SCase {
        EImportMethod method;
        const char* name;
    };
    // The two manual cases have names without a note, so their key can only come from m_noteStart.
    for (const SCase c : {SCase{EImportMethod::WholeFile, "Pad_C3.wav"},
                          {EImportMethod::Auto, "Pad_D3.wav"},
                          {EImportMethod::ManualSingle, "Pad.wav"},
                          {EImportMethod::ManualMulti, "Drone.wav"}}) {
        SCOPED_TRACE(c.name);
        const std::string take = WriteWave(c.name, tone);
        dialogs.boxes.clear();
        // The manual imports place their take from a key of their own.
        SImportSettings settings = Settings(c.method);
        // The four takes land on keys 48, 50, 72 and 60. They must stay apart, because a take
        // added to an occupied key could bring a notice about inactive samples into the box.
        settings.m_noteStart = c.method == EImportMethod::ManualMulti ? 60 : 72;
        CAudioFileImporter(settings, &progress).ImportFiles(wxArrayString(1, take), &project);
        std::vector<std::string> messages;
        for (const auto& box : dialogs.boxes)
            messages.push_back(box.message.ToStdString());
        // Comparing the whole list checks the number of boxes and their text at once, and a
        // failure prints every message that was shown.
        EXPECT_EQ(messages, std::vector<std::string>{"1 take was cut to the instrument's limit of 60 s:\n" +
                                                     take + ", 70.0 s long"});
    }
}

// A file that holds less than its header gives, as a copy that stopped leaves it, is imported as
// far as it goes and said in the box of its import, alone or among others.
TEST_F(ImportReportTest, AFileCutShortIsSaidWithWhatItHoldsAndWhatItsHeaderGives) {
    // The file is first written whole and then shortened on disk, so its header still promises
    // 176,400 frames. 44 is the size of the header and 2 that of a mono 16-bit frame; 50,000 /
    // 44100 gives the 1.13 s of the message.
    const auto cutShort = [&](const std::string& name) {
        const std::string path = WriteWave(name, Tones(4 * kRate, {{0, 4 * kRate}}));
        std::filesystem::resize_file(path, 44 + 2 * 50000); // 50,000 of its 176,400 frames
        return path;
    };
    const char* const kWhy = "The file was cut short: it is imported as far as it goes.";
    struct SCase {
        EImportMethod method;
        const char* note;
    };
    // The notes of a round, such as B3, C4 and A4, and those of the other rounds are all
    // different, so no inactive samples add to the text.
    for (const SCase c : {SCase{EImportMethod::WholeFile, "B3"},
                          {EImportMethod::Auto, "B4"},
                          {EImportMethod::MediaOnly, "B5"}}) {
        SCOPED_TRACE(c.note);
        const std::string cut = cutShort(std::string("Cut_") + c.note + ".wav");
        const wxString line = cut + " holds 1.13 s of the 4.00 s its header gives\n";
        dialogs.boxes.clear();
        CAudioFileImporter(Settings(c.method), &progress).ImportFiles(wxArrayString(1, cut), &project);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].message.ToStdString(), (line + kWhy).ToStdString());
        EXPECT_EQ(dialogs.boxes[0].caption, "Import summary");

        // Among others, beside a refusal, in the same box.
        const std::string empty = dir / (std::string("empty_") + c.note + ".wav");
        TestSupport::WriteFileBytes(empty, "");
        wxArrayString paths;
        paths.Add(Note(std::string("Other_C") + (c.note + 1) + ".wav"));
        paths.Add(cutShort(std::string("Again_A") + (c.note + 1) + ".wav"));
        paths.Add(empty);
        dialogs.boxes.clear();
        CAudioFileImporter(Settings(c.method), &progress).ImportFiles(paths, &project);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        // Refusals come first in the shared box and the shortened files after them, though the
        // empty file is the last in the list of paths.
        EXPECT_EQ(dialogs.boxes[0].message.ToStdString(),
                  ("Unable to open " + empty + ".\nThe file is empty (0 bytes).\n\n" + paths[1] +
                   " holds 1.13 s of the 4.00 s its header gives\n" + kWhy)
                      .ToStdString());
    }
}

// The three imports of each case build on each other: the first fills C and D, the second adds to
// the occupied C and the third uses the free E. Their order matters, as the counts include what
// the earlier ones left behind.
TEST_F(ImportReportTest, SeveralSamplesOnOneKeySayOnceHowManyAreInactive) {
    struct SCase {
        EImportMethod method;
        const char* prefix;
        int octave; // of the keys the names give, C, D and E
    };
    for (const SCase c :
         {SCase{EImportMethod::WholeFile, "Piano", 4}, SCase{EImportMethod::Auto, "Harp", 5}}) {
        SCOPED_TRACE(c.prefix);
        const auto name = [&](const char* layer, char note) {
            return wxString::Format("%s_%s_%c%d.wav", c.prefix, layer, note, c.octave).ToStdString();
        };
        // This is the C of the case's own octave: 60 for octave 4, but 72 for octave 5.
        const int c4 = 12 * (c.octave + 1);
        dialogs.boxes.clear();
        wxArrayString layers;
        // Three layers on C leave 2 inactive and two on D leave 1, which makes the 3 of 5 in the
        // message.
        for (const auto& [layer, note] :
             {std::pair{"soft", 'C'}, {"mid", 'C'}, {"hard", 'C'}, {"soft", 'D'}, {"hard", 'D'}})
            layers.Add(Note(name(layer, note)));
        CAudioFileImporter(Settings(c.method), &progress).ImportFiles(layers, &project);
        EXPECT_EQ(Strokes(c4).size(), 3u);
        EXPECT_EQ(Inactive(c4), 2);
        EXPECT_EQ(Inactive(c4 + 2), 1);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].message,
                  wxString("3 of the 5 samples added are inactive: ") + kInactiveWhy);
        EXPECT_EQ(dialogs.boxes[0].caption, "Import summary");
        EXPECT_EQ(dialogs.boxes[0].style, wxOK | wxICON_INFORMATION);

        // One more on a key that has its sample.
        dialogs.boxes.clear();
        // The new sample does not take over from the active one, so the key goes from 2 inactive
        // to 3. The message speaks only of the sample this import added, not of those already
        // there.
        CAudioFileImporter(Settings(c.method), &progress)
            .ImportFiles(wxArrayString(1, Note(name("extra", 'C'))), &project);
        EXPECT_EQ(Inactive(c4), 3);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].message, wxString("The sample added is inactive: ") + kInactiveWhy);

        // A sample on a key of its own says nothing.
        dialogs.boxes.clear();
        CAudioFileImporter(Settings(c.method), &progress)
            .ImportFiles(wxArrayString(1, Note(name("soft", 'E'))), &project);
        EXPECT_EQ(Strokes(c4 + 4).size(), 1u);
        EXPECT_EQ(Inactive(c4 + 4), 0);
        EXPECT_TRUE(dialogs.boxes.empty());
    }
}

} // namespace
