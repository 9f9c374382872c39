/*
 * Checks the texts of the import results, the importers the factory builds, and the ways a key is
 * taken from a file's name: a note name found by a regex, a trailing number, or the start key when
 * the name gives none. Most tests walk a table of cases. The parsing calls write through reference
 * arguments, so the tests also pin what those hold after a failure. The paths are only strings; no
 * test here writes a file.
 */
#include "app/import/Importer.h"
#include "app/project/Settings.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <memory>

namespace {

class ImporterTest : public ::testing::Test {
protected:
    void SetUp() override { CSettings::Create("Vesk Sample Editor", 436, 1616); }
    void TearDown() override { CSettings::Destroy(); }

    // As a member it is constructed before SetUp and destroyed after TearDown, so wxWidgets is up
    // for the whole life of the settings.
    wxInitializer m_wx;
};

TEST_F(ImporterTest, ResultCodesHaveTheirTexts) {
    // Codes 12, 13 and -1 share the text of 9: a number without a text of its own still gives a
    // readable one.
    const std::pair<int, const char*> cases[] = {
        {0, "Success"},
        {1, "File not found"},
        {2, "Unable to access dir"},
        {3, "Unable to access file"},
        {4, "Dir is empty"},
        {5, "Format is unknown"},
        {6, "Parse error"},
        {7, "Duplicate zone"},
        {8, "Invalid zone"},
        {9, "Unknown error"},
        {10, "Cancelled"},
        {11, "Sample too large"},
        {12, "Unknown error"},
        {13, "Unknown error"},
        {-1, "Unknown error"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(S_GetErrorString(static_cast<EImportResult>(code)), text) << code;
}

TEST_F(ImporterTest, FactoryBuildsTheImporterOfEachType) {
    struct SCase {
        EFileType type;
        bool made;
        EFileType answers;
        const char* text;
    };
    // The type asked for and the type answered can differ: RUMB is served by the audio importer,
    // which reports Audio. Detect, Unknown and a value such as 9 give a null pointer.
    const SCase cases[] = {
        {EFileType::Audio, true, EFileType::Audio, "WAV/AIFF"},
        {EFileType::RUMB, true, EFileType::Audio, "WAV/AIFF"},
        {EFileType::Sect, true, EFileType::Sect, "SECT"},
        {EFileType::Detect, false, EFileType::Unknown, ""},
        {EFileType::Unknown, false, EFileType::Unknown, ""},
        {static_cast<EFileType>(9), false, EFileType::Unknown, ""},
    };
    for (const SCase& c : cases) {
        std::unique_ptr<CImporter> importer(CImporterFactory::CreateImporter(c.type));
        // An assertion, not an expectation, so a wrong null ends the test before the pointer is
        // used.
        ASSERT_EQ(importer != nullptr, c.made) << static_cast<int>(c.type);
        if (!importer)
            continue;
        EXPECT_EQ(importer->GetType(), c.answers);
        EXPECT_EQ(importer->GetTypeString(), c.text);
        // A new importer holds the default settings and no sink.
        EXPECT_EQ(importer->GetSettings().m_noteRegex, "[-| |_][A-Ha-h][b#]?[0-8][UDR]?");
        EXPECT_EQ(importer->GetSettings().m_method, EImportMethod::MediaOnly);
        EXPECT_TRUE(importer->GetSettings().m_multiStroke);
        EXPECT_TRUE(importer->SetProgress(50));
    }
}

// The key counts only where found is true; the other rows carry 0 as a filler.
struct SNameCase {
    const char* path;
    const char* regex;
    bool found;
    int key;
};

TEST_F(ImporterTest, NoteNamesNearTheEndOfTheFileNameGiveTheKey) {
    const char* const kDefault = "[-| |_][A-Ha-h][b#]?[0-8][UDR]?";
    // The key is 12 * (octave + 1) plus the semitone: Eb2 is 36 + 3 = 39. H means B natural, so H3
    // is 59 and Hb3 is 58. A trailing U, D or R leaves the key alone, and of two names the last
    // wins (C3_to_E4 gives 64). C0 matches the pattern and would be 12, yet counts as not found; a
    // malformed regex is a plain failure too.
    const SNameCase cases[] = {
        {"/s/Harp_C4.wav", kDefault, true, 60},
        {"/s/Harp-c#3.wav", kDefault, true, 49},
        {"/s/Harp_Eb2.aif", kDefault, true, 39},
        {"/s/Harp_Bb3.wav", kDefault, true, 58},
        {"/s/Harp_b3.wav", kDefault, true, 59},
        {"/s/Harp_H3.wav", kDefault, true, 59},
        {"/s/Harp_h3.wav", kDefault, true, 59},
        {"/s/Harp_Hb3.wav", kDefault, true, 58},
        {"/s/Harp_C4U.wav", kDefault, true, 60},
        {"/s/Harp_A4D.wav", kDefault, true, 69},
        {"/s/Harp_G4R.wav", kDefault, true, 67},
        {"/s/Harp_C3_to_E4.wav", kDefault, true, 64},
        {"/s/Bass_D2_soft.wav", kDefault, true, 38},
        {"/s/Bass_D2_soft.wav", "", false, 0},
        {"/s/Bass_D2.wav", "", true, 38},
        {"/s/Sub_C0.wav", kDefault, false, 0},
        {"/s/Lead.wav", kDefault, false, 0},
        {"/s/Lead_C4.wav", "([", false, 0},
    };
    for (const SNameCase& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " with " + c.regex);
        // Start values that no row expects show that a failure leaves both arguments untouched,
        // while a match sets the type to kType0.
        int key = -7;
        Project::EStrokeType type = Project::EStrokeType::kType2;
        ASSERT_EQ(CImporter::S_NameString2NoteNumber(c.regex, c.path, key, type), c.found);
        EXPECT_EQ(key, c.found ? c.key : -7);
        EXPECT_EQ(type, c.found ? Project::EStrokeType::kType0 : Project::EStrokeType::kType2);
    }
}

TEST_F(ImporterTest, TrailingNumbersGiveTheKeyWithoutRangeCheck) {
    // Leading zeros don't make the number octal (061 is 61), and 200 passes although it lies above
    // the MIDI range. Zero, no digits and a number too big for an int all fail.
    const std::pair<const char*, int> cases[] = {
        {"/s/Take_061.wav", 61}, {"/s/Take_200.wav", 200},           {"/s/Take_0.wav", -1},
        {"/s/Take.wav", -1},     {"/s/Take_99999999999999.wav", -1},
    };
    for (const auto& [path, expected] : cases) {
        int key = -1;
        // Unlike the note name search, this call sets the type even when it fails.
        Project::EStrokeType type = Project::EStrokeType::kType1;
        EXPECT_EQ(CImporter::S_NumberString2NoteNumber(path, key, type), expected != -1) << path;
        EXPECT_EQ(key, expected) << path;
        EXPECT_EQ(type, Project::EStrokeType::kType0) << path;
    }
}

TEST_F(ImporterTest, WithoutAKeyInTheNameTheStartKeyAndDefaultTypeAreUsed) {
    std::unique_ptr<CImporter> importer(CImporterFactory::CreateImporter(EFileType::Audio));
    SImportSettings settings;
    settings.m_noteStart = 36;
    settings.m_defaultStrokeType = Project::EStrokeType::kType1;
    struct SCase {
        bool fromName;
        int mode;
        const char* path;
        bool found;
        int key;
        Project::EStrokeType type;
    };
    // Mode 2 reads a note name (A3 is 48 + 9 = 57), mode 1 the trailing number, so the same Pad_A3
    // gives 3. With names switched off the mode has no effect.
    const SCase cases[] = {
        {true, 2, "/s/Sub_C0.wav", false, 36, Project::EStrokeType::kType1},
        {true, 2, "/s/Pad_A3.wav", true, 57, Project::EStrokeType::kType0},
        {true, 1, "/s/Pad_A3.wav", true, 3, Project::EStrokeType::kType0},
        {true, 1, "/s/Pad_A.wav", false, 36, Project::EStrokeType::kType1},
        {true, 1, "/s/Pad_070.wav", true, 70, Project::EStrokeType::kType0},
        {false, 2, "/s/Pad_A3.wav", false, 36, Project::EStrokeType::kType1},
    };
    for (const SCase& c : cases) {
        settings.m_noteFromFileName = c.fromName;
        settings.m_fileNameNoteMode = c.mode;
        importer->SetDefaults(settings);
        // On failure both values are still overwritten, with the start key and the default type.
        int key = 0;
        Project::EStrokeType type = Project::EStrokeType::kType2;
        EXPECT_EQ(importer->GetNoteAndType(c.path, key, type), c.found) << c.path;
        EXPECT_EQ(key, c.key) << c.path;
        EXPECT_EQ(type, c.type) << c.path;
    }
}

TEST_F(ImporterTest, CycleOfAKeyAtTheRate) {
    // The cycle is the rate divided by the pitch: 44100 / 440 = 100.227 frames for key 69, and
    // half that an octave higher.
    EXPECT_DOUBLE_EQ(CImporter::GetCycleFromNoteNumber(69, 44100.0), 100.22727272727273);
    EXPECT_NEAR(CImporter::GetCycleFromNoteNumber(81, 44100.0), 50.113636363636, 1e-9);
}

} // namespace
