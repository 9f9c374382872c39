// The program converter service: its table of extensions per instrument, the batch
// conversion of local files with the boxes it shows, and the result dialogs.
#include "converter/ProgramConverter.h"

#include "converter/ConversionDialog.h"
#include "converter/htmlReport.h"
#include "converter/korvo3_archive.h"
#include "converter/lumbra5_archive.h"
#include "lib/filemanager/LocalFileCollection.h"
#include "tests/converter/SoundLibraryHome.h"
#include "tests/support/ProgramBuilder.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace programConverter;
using Quarn::FileManager::CLocalFileCollection;
using Strings = std::vector<std::string>;

// The test catalogue in SoundLibraryHome.cpp lists the same 46 among its supported devices, so the
// two numbers must stay in step for the piano and sample lookups of these conversions.
constexpr Dufa::EInstrumentId kKorvo4 = 46;
constexpr Dufa::EInstrumentId kLumbra6 = 57;

CProgramConverter& Service() {
    return CProgramConverter::S_Get();
}

// Checks the lookups in both directions: from a source extension to its target, and from a target
// back to its sources. An unknown pair gives an empty string or an empty list, not an error.
TEST(ProgramConverter, TableOfExtensions) {
    EXPECT_EQ(Service().GetTargetExtension(kKorvo4, "vk3fb"), "vk4pbundle");
    EXPECT_EQ(Service().GetTargetExtension(kKorvo4, "vk3f"), "vk4p");
    // vl5p is a source for the other instrument, so the row has to match the instrument as well as
    // the extension.
    EXPECT_EQ(Service().GetTargetExtension(kKorvo4, "vl5p"), "");
    // Extensions are matched by case: the lower-case vl5p is a source for this instrument, while
    // VL5P finds nothing.
    EXPECT_EQ(Service().GetTargetExtension(kLumbra6, "VL5P"), "");

    // The reverse lookup can yield several sources for one target, and their order is part of the
    // comparison: vh2p comes before vl5p.
    EXPECT_EQ(Service().GetConvertableExtensions(kLumbra6, "vl6p"), (Strings{"vh2p", "vl5p"}));
    EXPECT_EQ(Service().GetConvertableExtensions(kLumbra6, "vl6pbundle"),
              (Strings{"vh2pbundle", "vl5pbundle"}));
    // vk3f is a source and not a target, so the reverse lookup finds nothing for it.
    EXPECT_EQ(Service().GetConvertableExtensions(kKorvo4, "vk3f"), Strings{});

    // Whether dependencies are kept is a property of the row and does not follow from being a
    // bundle: vk3fb is a bundle and still answers false.
    EXPECT_FALSE(Service().IsKeepDependencies(kKorvo4, "vk3fb"));
    EXPECT_TRUE(Service().IsKeepDependencies(kLumbra6, "vh2pbundle"));
    EXPECT_TRUE(Service().IsKeepDependencies(kLumbra6, "vl5pbundle"));
    EXPECT_FALSE(Service().IsKeepDependencies(kLumbra6, "vl5p"));
    EXPECT_TRUE(Service().IsBundleExtension(kKorvo4, "vk3fb"));
    EXPECT_FALSE(Service().IsBundleExtension(kKorvo4, "vk3f"));

    EXPECT_TRUE(Service().ProgramRequiresConversion(kLumbra6, "vl5p"));
    EXPECT_TRUE(Service().ProgramRequiresConversion(kLumbra6, "vh2pbundle"));
    // The instrument's own format needs no conversion, though it is a target in the table.
    EXPECT_FALSE(Service().ProgramRequiresConversion(kLumbra6, "vl6p"));
    EXPECT_FALSE(Service().ProgramRequiresConversion(kLumbra6, "Vl5p"));
    EXPECT_FALSE(Service().ProgramRequiresConversion(kKorvo4, "vl5p"));

    // Ids outside the table have no rows.
    for (const Dufa::EInstrumentId id : {-1, 127, 1000}) {
        // The streamed id names the failing pass, since all three ids run through the same checks.
        EXPECT_EQ(Service().GetTargetExtension(id, "vk3f"), "") << id;
        EXPECT_TRUE(Service().GetConvertableExtensions(id, "vk4p").empty()) << id;
        EXPECT_FALSE(Service().ProgramRequiresConversion(id, "vk3f")) << id;
        EXPECT_FALSE(Service().IsKeepDependencies(id, "vk3fb")) << id;
    }
}

// The chooser gets a callable over the same data as the table test, with the answer as a
// wxArrayString. It takes the target extension, so the source vl5p and the unlisted instrument 7
// both yield an empty array.
TEST(ProgramConverter, TheDownloadChooserOffersTheConvertibleExtensions) {
    const Quarn::FileManager::Util::FConvertibleExts convertible = ConvertibleExtensions();
    wxArrayString lumbra6;
    lumbra6.Add("vh2p");
    lumbra6.Add("vl5p");
    EXPECT_EQ(convertible(kLumbra6, "vl6p"), lumbra6);
    EXPECT_TRUE(convertible(kLumbra6, "vl5p").empty());
    EXPECT_TRUE(convertible(7, "vl6p").empty());
}

// Program files in a scratch folder: Korvo 3 programs whose pianos no name list knows (so
// they convert with issues) or of the catalogue (so they convert cleanly).
class CConvertFiles : public testing::Test {
protected:
    // Saves a program under the scratch folder and returns its path. The default version 3.4 is
    // one the version check accepts; a test that wants a refusal passes another, such as 3.5.
    std::string Korvo3(const std::string& name, bool knownPianos = false,
                       file_header::SVersion version = {3, 4}) {
        TestSupport::CProgramBuilder builder(korvo3::ArchiveConfig);
        builder.SetVersion(version);
        if (knownPianos) {
            // The hash is an unsigned 32-bit number while the parameter is set from an int. The
            // cast keeps the bit pattern, so a large hash may turn into a negative value here.
            const int grand = static_cast<int32_t>(ConverterTest::SKnownSounds::GrandPiano());
            builder.Set("PianoA", "Param_Pno_kNameHash_Private", grand);
            builder.Set("PianoB", "Param_Pno_kNameHash_Private", grand);
        }
        // A name may carry a folder, as in "one/Strings.vk3f", which has to exist before the file
        // is saved. For a plain name the parent is the scratch folder itself and nothing needs
        // creating.
        std::filesystem::create_directories(std::filesystem::path(m_dir / name).parent_path());
        return builder.Save(m_dir / name);
    }

    // Runs one batch and leaves its output in m_converted, which belongs to the fixture. A test
    // that converts more than once has to clear that list and the recorded boxes in between.
    EConversionResult Convert(const std::vector<std::string>& paths, Dufa::EInstrumentId id = kKorvo4) {
        CLocalFileCollection files;
        for (const std::string& path : paths)
            files.Add(wxString(path));
        return Service().ConvertFiles("program", id, files, m_converted);
    }

    Strings Converted() const {
        Strings paths;
        for (uint32_t i = 0; i < m_converted.GetCnt(); ++i)
            paths.push_back(m_converted.Get(i)->GetFullPath().ToStdString());
        return paths;
    }

    // Members are destroyed in reverse order, so declaring the folder first keeps it alive until
    // the dialogs and the list of converted files are gone.
    TestSupport::CScratchDir m_dir;
    TestSupport::CScriptedDialogs m_dialogs;
    CLocalFileCollection m_converted;
};

// An empty batch counts as converted, so a caller can't tell it from a successful one by the
// result alone.
TEST_F(CConvertFiles, AnEmptyBatchShowsNothing) {
    EXPECT_EQ(Convert({}), EConversionResult_Converted);
    EXPECT_TRUE(m_dialogs.boxes.empty());
}

// Two sources share the file name Strings.vk3f, so their outputs would collide in a common folder.
// The test expects equal names under different parents.
TEST_F(CConvertFiles, EachProgramGoesIntoAFolderOfItsOwnAndTheResultDialogCounts) {
    const std::string first = Korvo3("one/Strings.vk3f");
    const std::string second = Korvo3("two/Strings.vk3f", true);
    // The box relabels its No button as "Ok", so wxNO is the answer that accepts the result.
    m_dialogs.answers = {wxNO}; // "Ok"
    // notes.txt is not created and its extension has no row. It is passed over: no error box, no
    // entry in the output and no place in the counts.
    EXPECT_EQ(Convert({first, m_dir / "notes.txt", second}), EConversionResult_Converted);

    const Strings converted = Converted();
    // A fatal check, because the lines below index the first two entries.
    ASSERT_EQ(converted.size(), 2u);
    for (const std::string& path : converted) {
        EXPECT_EQ(std::filesystem::path(path).filename(), "Strings.vk4p");
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
    EXPECT_NE(std::filesystem::path(converted[0]).parent_path(),
              std::filesystem::path(converted[1]).parent_path());

    ASSERT_EQ(m_dialogs.boxes.size(), 1u);
    const TestSupport::CScriptedDialogs::SBox& box = m_dialogs.boxes[0];
    // Of two programs one has issues, so the clean line shows 2 - 1 = 1. The clean line comes
    // first, whatever the order of the files.
    EXPECT_EQ(box.message, "Done!\n\n1 program converted with no issues.\n"
                           "1 program converted with minor issues.\n\nView log for details");
    EXPECT_EQ(box.caption, "Program Converter");
    EXPECT_EQ(box.style, wxYES_NO | wxCANCEL);
    EXPECT_EQ(box.yesLabel, "View Log");
    EXPECT_EQ(box.noLabel, "Ok");
}

// Cancelling comes after the conversion: the result changes to cancelled, but the converted file
// is already in the output list and stays there.
TEST_F(CConvertFiles, CancellingTheResultDialogCancelsTheDownload) {
    m_dialogs.answers = {wxCANCEL};
    EXPECT_EQ(Convert({Korvo3("a.vk3f")}), EConversionResult_Cancelled);
    EXPECT_EQ(Converted().size(), 1u);
}

TEST_F(CConvertFiles, ViewLogWritesTheReportAndAsksForItToBeOpened) {
    std::vector<wxString> opened;
    // The opener is set for the whole process and this one captures a local vector by reference.
    // It has to be reset before the test returns.
    htmlReport::SetDocumentOpener([&](const wxString& path) {
        opened.push_back(path);
        return true;
    });
    m_dialogs.answers = {wxYES};
    // The second name contains markup, to show that the report escapes program names.
    const EConversionResult result = Convert({Korvo3("Clean.vk3f", true), Korvo3("<b>Bold<b>.vk3f")});
    // Reset ahead of the assertions, since a failing ASSERT returns at once and would leave an
    // opener that refers to a dead vector.
    htmlReport::SetDocumentOpener({});
    EXPECT_EQ(result, EConversionResult_Converted);
    ASSERT_EQ(opened.size(), 1u);
    const std::string page = TestSupport::ReadFileBytes(opened[0].ToStdString());
    // The clean program still gets a row, marked with the class "hide". The name is shown without
    // its extension.
    EXPECT_NE(page.find("<tr class=\"hide\">\n      <td>Clean</td>"), std::string::npos);
    EXPECT_NE(page.find("<td>&lt;b&gt;Bold&lt;b&gt;</td>"), std::string::npos);
    // Only the layers with an issue in some program remain.
    EXPECT_NE(page.find("<th>Zezud A</th>\n      <th>Zezud B</th>\n    </tr>"), std::string::npos);
}

// With no issues there is no log to offer: the box has a single button, and the text ends without
// the line about the log.
TEST_F(CConvertFiles, CleanProgramsGetASingleOk) {
    EXPECT_EQ(Convert({Korvo3("a.vk3f", true), Korvo3("b.vk3f", true)}), EConversionResult_Converted);
    ASSERT_EQ(m_dialogs.boxes.size(), 1u);
    EXPECT_EQ(m_dialogs.boxes[0].message, "Done!\n\n2 programs converted with no issues.\n");
    EXPECT_EQ(m_dialogs.boxes[0].style, wxOK);
}

TEST_F(CConvertFiles, TheFirstFailureEndsTheBatchWithOneErrorBox) {
    std::string damaged = TestSupport::ReadFileBytes(Korvo3("damaged.vk3f"));
    // The saved header takes 44 bytes, so byte 60 is the 17th data byte. Flipping one bit there
    // leaves the header and the version readable, and the failure comes from the checksum.
    damaged[60] = static_cast<char>(damaged[60] ^ 1);
    TestSupport::WriteFileBytes(m_dir / "damaged.vk3f", damaged);
    const struct {
        std::string failing;
        EConversionResult result;
        const char* message;
    } cases[] = {
        {Korvo3("new.vk3f", false, {3, 5}), EConversionResult_VersionNotSupported,
         "The program version is not supported"},
        {m_dir / "damaged.vk3f", EConversionResult_Corrupted, "The program is corrupted"},
        {m_dir / "missing.vk3f", EConversionResult_Error, "Unknown error"},
        // A bundle that cannot be read says why after the result's text.
        {m_dir / "Set.vk3fb", EConversionResult_Error, "Unknown error\n\nThe archive "},
    };
    const std::string good = Korvo3("good.vk3f");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        m_dialogs.boxes.clear();
        // The output list is shared by all passes; without this the count of one below would fail
        // from the second case on.
        m_converted.Clear();
        // The failing file stands between two good ones. The first output is kept and the third
        // file is not converted, hence exactly one entry.
        EXPECT_EQ(Convert({good, c.failing, good}), c.result);
        EXPECT_EQ(Converted().size(), 1u);
        ASSERT_EQ(m_dialogs.boxes.size(), 1u);
        // Compares the beginning only, because the bundle case goes on with details after the text
        // given in the table.
        EXPECT_THAT(m_dialogs.boxes[0].message.ToStdString(), testing::StartsWith(c.message));
        EXPECT_EQ(m_dialogs.boxes[0].caption, "Conversion Error");
        EXPECT_EQ(m_dialogs.boxes[0].style, wxOK | wxICON_ERROR);
    }
}

// The numbers are the total and how many of those had issues. The clean count is their difference,
// and a line whose count is zero is left out.
TEST(ConversionDialog, CountsAndButtons) {
    TestSupport::CScriptedDialogs dialogs;
    // With nothing converted there is no box, and -1 stands apart from the button ids returned
    // otherwise.
    EXPECT_EQ(BuildPostConvertDialog("program", 0, 0), -1);
    EXPECT_TRUE(dialogs.boxes.empty());

    EXPECT_EQ(BuildPostConvertDialog("program", 1, 0), wxID_OK);
    EXPECT_EQ(dialogs.boxes.back().message, "Done!\n\n1 program converted with no issues.\n");
    EXPECT_EQ(dialogs.boxes.back().style, wxOK);

    dialogs.answers = {wxNO};
    // 3 - 3 = 0 clean banks, so only the line about issues appears, with the noun in the plural.
    // The scripted wxNO comes back as the button id wxID_NO.
    EXPECT_EQ(BuildPostConvertDialog("bank", 3, 3), wxID_NO);
    EXPECT_EQ(dialogs.boxes.back().message,
              "Done!\n\n3 banks converted with minor issues.\n\nView log for details");
}

TEST(ConversionDialog, OnlyViewLogOpensAnExistingReport) {
    TestSupport::CScriptedDialogs dialogs;
    std::vector<wxString> opened;
    htmlReport::SetDocumentOpener([&](const wxString& path) {
        opened.push_back(path);
        return true;
    });
    // Answers are used up in order, one for each box shown. There are four for five calls, because
    // the call with no programs shows no box; wxYES is therefore left for the last call.
    dialogs.answers = {wxNO, wxCANCEL, wxOK, wxYES};
    EXPECT_EQ(CreatePostConvertDialog("bundle", "/tmp/report.html", 2, 1), 1);
    EXPECT_EQ(CreatePostConvertDialog("bundle", "/tmp/report.html", 2, 1), 1);
    EXPECT_EQ(CreatePostConvertDialog("bundle", "/tmp/report.html", 2, 0), 1);
    EXPECT_EQ(CreatePostConvertDialog("bundle", "/tmp/report.html", 0, 0), 1);
    EXPECT_TRUE(opened.empty());
    // The return value is 0 when the log was asked for and 1 in the calls above, where the report
    // stayed closed.
    EXPECT_EQ(CreatePostConvertDialog("bundle", "/tmp/report.html", 2, 1), 0);
    htmlReport::SetDocumentOpener({});
    EXPECT_EQ(opened, (std::vector<wxString>{"/tmp/report.html"}));
}

TEST(ConversionDialog, FileErrorsOfAReportList) {
    TestSupport::CScriptedDialogs dialogs;
    std::vector<SProgramReport> reports = {SProgramReport("a")};
    // This overload takes the reports and a result code. A failed result leads to an error box and
    // 1, even though the list holds a report.
    EXPECT_EQ(CreatePostConvertDialog("program", reports, EConversionResult_Corrupted), 1);
    EXPECT_EQ(CreatePostConvertDialog("program", reports, EConversionResult_Error), 1);
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].message, "Program file is corrupted.");
    EXPECT_EQ(dialogs.boxes[1].message, "There was an issue loading a program.");
    for (const auto& box : dialogs.boxes) {
        EXPECT_EQ(box.caption, "File Error");
        EXPECT_EQ(box.style, wxOK | wxICON_ERROR);
        EXPECT_EQ(box.parent, nullptr);
    }
    std::vector<SProgramReport> none;
    // An empty list with a successful result returns 0 and adds no box, so the count stays at two.
    EXPECT_EQ(CreatePostConvertDialog("program", none, EConversionResult_Converted), 0);
    EXPECT_EQ(dialogs.boxes.size(), 2u);
}

} // namespace
