// The conversion of whole bundles: bundles built with the project's own program builder,
// description writer and zip archive are unpacked, converted and packed again; damaged or
// escaping bundles fail without a bundle and without writing outside their folders.
#include "converter/ProgramConverter.h"

#include "converter/htmlReport.h"
#include "converter/korvo3_archive.h"
#include "converter/lumbra5_archive.h"
#include "lib/filemanager/LocalFileCollection.h"
#include "lib/filemanager/bundle/BundleMeta.h"
#include "lib/protocolmanager/IProgress.h"
#include "tests/converter/SoundLibraryHome.h"
#include "tests/lib/product/SampleFiles.h"
#include "tests/support/ProgramBuilder.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <filesystem>
#include <map>

namespace {

using namespace programConverter;
using Quarn::FileManager::CLocalFileCollection;
using Names = std::vector<std::string>;

constexpr Dufa::EInstrumentId kBundleKorvo4 = 46;
constexpr Dufa::EInstrumentId kBundleLumbra6 = 57;

class CNoProgress : public Quarn::Zip::IZip {
public:
    bool OnProgress(double) override { return false; }
};

// A progress sink that records the percentages and cancels when asked to.
class CProgressSink : public Quarn::ProtocolManager::IProgress {
public:
    void OnStatusLabel(const wxString& text) override { labels.push_back(text); }
    void OnErrorDialog(const wxString&, const wxString&) override {}
    void OnCancelEnable(bool) override {}
    void OnSetFocus(const std::vector<Dufa::Protocol::FileTransfer::SFileSpec>&) override {}
    void OnSetView(unsigned, unsigned) override {}
    int32_t OnProgress(const SProgress& progress) override {
        percents.push_back(progress.m_percent);
        EXPECT_EQ(progress.m_command, 20u);
        return cancel ? 1 : 0;
    }

    std::vector<wxString> labels;
    std::vector<double> percents;
    bool cancel = false;
};

wxArrayString BundleDeps(const Names& paths) {
    wxArrayString list;
    for (const std::string& path : paths)
        list.Add(wxString::FromUTF8(path));
    return list;
}

class ConvertBundleTest : public testing::Test {
protected:
    // A file of the bundle being built.
    std::string Put(const std::string& relPath, const std::string& bytes) {
        const std::filesystem::path path = m_source.Path() / relPath;
        TestSupport::WriteFileBytes(path, bytes);
        m_files.Add(wxString::FromUTF8(path.string()));
        return path.string();
    }
    // A sample file written by the codec.
    std::string PutSample(const std::string& relPath) {
        const std::filesystem::path path = m_source.Path() / relPath;
        std::filesystem::create_directories(path.parent_path());
        ProductTest::WriteSampleFile(wxString::FromUTF8(path.string()), Dufa::VeskSmp::kFormat3);
        m_files.Add(wxString::FromUTF8(path.string()));
        return TestSupport::ReadFileBytes(path);
    }
    void PutProgram(const std::string& relPath, TestSupport::CProgramBuilder builder) {
        std::filesystem::create_directories((m_source.Path() / relPath).parent_path());
        m_files.Add(wxString::FromUTF8(builder.Save(m_source / relPath)));
    }
    static TestSupport::CProgramBuilder Korvo3(bool knownPianos) {
        TestSupport::CProgramBuilder builder(korvo3::ArchiveConfig);
        if (knownPianos) {
            const int grand = static_cast<int32_t>(ConverterTest::SKnownSounds::GrandPiano());
            builder.Set("PianoA", "Param_Pno_kNameHash_Private", grand);
            builder.Set("PianoB", "Param_Pno_kNameHash_Private", grand);
        }
        return builder;
    }
    // The description with one entry per program, then the bundle zipped beside the others.
    std::string Pack(const std::string& name, const std::vector<std::pair<std::string, Names>>& entries) {
        const wxString meta = wxString::FromUTF8(m_source / "meta.xml");
        Quarn::FileManager::Feature::CMetaOut out(meta);
        out.SetBundleVersion(1);
        out.SetProductId(44);
        out.SetSrc(0xFFFFFFFF);
        for (const auto& [path, deps] : entries)
            out.AddDep(wxString::FromUTF8(path), BundleDeps(deps));
        EXPECT_TRUE(out.Save());
        if (m_files.Index(meta) == wxNOT_FOUND)
            m_files.Add(meta);
        return Zip(name, m_files);
    }
    std::string Zip(const std::string& name, const wxArrayString& files) {
        const std::string path = m_dir / name;
        CNoProgress progress;
        EXPECT_EQ(Quarn::Zip::CArchive(wxString::FromUTF8(path), progress)
                      .Zip(files, wxString::FromUTF8(m_source.Path().string())),
                  0u);
        return path;
    }
    EConversionResult Convert(Dufa::EInstrumentId id, const std::string& bundle) {
        return CProgramConverter::S_Get().ConvertBundle(id, Quarn::FileManager::CLocalFile::S_GetPtr(bundle),
                                                        m_converted);
    }
    std::string Converted() const {
        EXPECT_EQ(m_converted.GetCnt(), 1u);
        return m_converted.GetCnt() ? m_converted.Get(0)->GetFullPath().ToStdString() : std::string();
    }
    // The entry names of a zip archive in order, and the text of each.
    static Names Entries(const std::string& zip, std::map<std::string, std::string>* texts = nullptr) {
        Names names;
        wxFFileInputStream file(wxString::FromUTF8(zip));
        wxZipInputStream archive(file);
        while (std::unique_ptr<wxZipEntry> entry{archive.GetNextEntry()}) {
            names.push_back(entry->GetName(wxPATH_UNIX).ToStdString());
            std::string bytes(entry->GetSize(), '\0');
            archive.Read(bytes.data(), bytes.size());
            if (texts)
                (*texts)[names.back()] = bytes;
        }
        return names;
    }
    // Whether a file an escaping bundle aims at landed beside the scratch or temporary folders.
    bool Escaped() const {
        for (const std::filesystem::path& folder :
             {m_dir.Path().parent_path(), std::filesystem::temp_directory_path(), m_dir.Path()})
            if (std::filesystem::exists(folder / "escaped-by-bundle.txt"))
                return true;
        return false;
    }

    TestSupport::CScratchDir m_dir;
    TestSupport::CScratchDir m_source;
    wxArrayString m_files;
    CLocalFileCollection m_converted;
};

TEST_F(ConvertBundleTest, ALumbra5BundleKeepsItsDependencies) {
    PutProgram("Program/Bank 1/Strings.vl5p", TestSupport::CProgramBuilder(lumbra5::ArchiveConfig));
    PutProgram("Program/Bank 1/Brass.vl5p", TestSupport::CProgramBuilder(lumbra5::ArchiveConfig));
    const std::string violin = PutSample("Samp Lib/Bank A/Violin.vsmp");
    const std::string bundle =
        Pack("Set.vl5pbundle", {{"Program/Bank 1/Strings.vl5p", {"Samp Lib/Bank A/Violin.vsmp"}},
                                {"Program/Bank 1/Brass.vl5p", {"Samp Lib/Bank A/Violin.vsmp"}}});
    CProgressSink progress;
    CProgramConverter::S_Get().SetProgressBar(&progress);
    const EConversionResult result = Convert(kBundleLumbra6, bundle);
    CProgramConverter::S_Get().SetProgressBar(nullptr);
    ASSERT_LE(result, EConversionResult_ConvertedWithIssues);

    const std::string converted = Converted();
    EXPECT_EQ(std::filesystem::path(converted).filename(), "Set.vl6pbundle");
    std::map<std::string, std::string> texts;
    EXPECT_EQ(Entries(converted, &texts), (Names{"Samp Lib/Bank A/Violin.vsmp", "Program/Bank 1/Strings.vl6p",
                                                 "Samp Lib/Bank A/Violin.vsmp", "Program/Bank 1/Brass.vl6p",
                                                 "conversion-report.html", "meta.xml"}));
    EXPECT_EQ(texts["Samp Lib/Bank A/Violin.vsmp"], violin);
    const std::string& meta = texts["meta.xml"];
    EXPECT_NE(meta.find("<bundle version=\"1\" content_version=\"0\" product=\"57\" product_version=\"145\" "
                        "source=\"0\" isConverted=\"1\" conversionCount=\"2\" issueCount=\""),
              std::string::npos)
        << meta;
    EXPECT_NE(
        meta.find(
            "<file name=\"Program/Bank 1/Strings.vl6p\" depCnt=\"1\" dep0=\"Samp Lib/Bank A/Violin.vsmp\"/>"
            "\n  <file name=\"Program/Bank 1/Brass.vl6p\" depCnt=\"1\" "
            "dep0=\"Samp Lib/Bank A/Violin.vsmp\"/>"),
        std::string::npos)
        << meta;
    EXPECT_TRUE(CProgramConverter::S_Get().GetCachedFiles().empty());

    EXPECT_EQ(progress.labels, std::vector<wxString>{"Converting bundle..."});
    ASSERT_FALSE(progress.percents.empty());
    EXPECT_LE(progress.percents.front(), 50.0);
    EXPECT_EQ(progress.percents.back(), 100.0);
    EXPECT_TRUE(std::is_sorted(progress.percents.begin(), progress.percents.end()));
}

TEST_F(ConvertBundleTest, AKorvo3BundleDropsItsDependenciesForTheNewestSounds) {
    PutProgram("Program/Bank 1/Strings.vk3f", Korvo3(true));
    PutProgram("Program/Bank 1/<b>Bold<b>.vk3f", Korvo3(false));
    PutSample("Samp Lib/Bank A/Warm Pad.vsmp");
    PutSample("Samp Lib/Bank A/Own Noise.vsmp");
    const std::string bundle = Pack(
        "Set.vk3fb",
        {{"Program/Bank 1/Strings.vk3f", {"Samp Lib/Bank A/Warm Pad.vsmp", "Samp Lib/Bank A/Own Noise.vsmp"}},
         {"Program/Bank 1/<b>Bold<b>.vk3f", {"Samp Lib/Bank A/Own Noise.vsmp"}}});
    // The second program converts with issues: its report says so, not the call's answer.
    EXPECT_EQ(Convert(kBundleKorvo4, bundle), EConversionResult_ConvertedWithIssues);

    const std::string converted = Converted();
    EXPECT_EQ(std::filesystem::path(converted).filename(), "Set.vk4pbundle");
    std::map<std::string, std::string> texts;
    EXPECT_EQ(Entries(converted, &texts),
              (Names{"Program/Bank 1/Strings.vk4p", "Program/Bank 1/<b>Bold<b>.vk4p",
                     "conversion-report.html", "meta.xml"}));
    const std::string& meta = texts["meta.xml"];
    EXPECT_NE(meta.find("product=\"46\" product_version=\"145\" source=\"0\" isConverted=\"1\" "
                        "conversionCount=\"2\" issueCount=\"1\">"),
              std::string::npos)
        << meta;
    // A sample of the catalogue points at its newest version and the extension of its file;
    // one the catalogue lacks keeps its path.
    EXPECT_NE(
        meta.find("<file name=\"Program/Bank 1/Strings.vk4p\" depCnt=\"2\" "
                  "dep0=\"Samp Lib/Bank A/Warm_Pad_4.00.vsmp4\" dep1=\"Samp Lib/Bank A/Own Noise.vsmp\"/>"),
        std::string::npos)
        << meta;
    EXPECT_NE(meta.find("<file name=\"Program/Bank 1/&lt;b&gt;Bold&lt;b&gt;.vk4p\" depCnt=\"1\" "
                        "dep0=\"Samp Lib/Bank A/Own Noise.vsmp\"/>"),
              std::string::npos)
        << meta;

    const std::string& report = texts["conversion-report.html"];
    EXPECT_NE(report.find("<tr class=\"hide\">\n      <td>Strings</td>"), std::string::npos) << report;
    EXPECT_NE(report.find("<td>&lt;b&gt;Bold&lt;b&gt;</td>"), std::string::npos) << report;
    EXPECT_EQ(report.find("<b>Bold"), std::string::npos);
    EXPECT_NE(report.find("<th>Zezud A</th>"), std::string::npos) << report;

    // Each dropped file went to the local file cache once.
    const std::set<wxString>& cached = CProgramConverter::S_Get().GetCachedFiles();
    ASSERT_EQ(cached.size(), 2u);
    Names cachedNames;
    for (const wxString& path : cached)
        cachedNames.push_back(wxFileName(path).GetFullName().ToStdString());
    EXPECT_EQ(cachedNames, (Names{"Own Noise.vsmp", "Warm Pad.vsmp"}));
}

TEST_F(ConvertBundleTest, BrokenOrEscapingBundlesFailWithoutABundle) {
    PutProgram("Program/Bank 1/Strings.vk3f", Korvo3(true));
    Put("Samp Lib/Bank A/Warm Pad.vsmp", "pad");
    const std::string noMeta = Zip("NoMeta.vk3fb", m_files);
    // A zip entry that steps out of the folder it is unpacked into.
    const std::string escapingZip = m_dir / "EscapingZip.vk3fb";
    {
        wxFFileOutputStream file(wxString::FromUTF8(escapingZip));
        wxZipOutputStream zip(file);
        zip.PutNextEntry("../escaped-by-bundle.txt");
        zip.Write("x", 1);
        zip.PutNextEntry("meta.xml");
        const std::string meta =
            "<bundle version=\"1\" product=\"1\" source=\"0\"><file name=\"a.vk3f\" depCnt=\"0\"/></bundle>";
        zip.Write(meta.data(), meta.size());
    }
    // Where the bundle itself is refused, the conversion keeps the reason for its box.
    const struct {
        const char* what;
        std::string bundle;
        bool refused;
    } cases[] = {
        {"no meta.xml", noMeta, true},
        {"a program without a target",
         Pack("Target.vk3fb", {{"Program/Bank 1/Strings.vk3f", {}}, {"Samp Lib/Bank A/Warm Pad.vsmp", {}}}),
         false},
        {"a name out of the bundle", Pack("Name.vk3fb", {{"../Program/Bank 1/Strings.vk3f", {}}}), true},
        {"a dependency out of the bundle",
         Pack("Dep.vl5pbundle", {{"Program/Bank 1/Strings.vl5p", {"../../escaped-by-bundle.txt"}}}), true},
        {"a zip entry out of the folder", escapingZip, true},
        {"a bundle that is no zip", Put("Bank 1/Plain.vk3fb", "not a zip"), true},
        {"an extension without a target", Pack("Set.zip", {{"Program/Bank 1/Strings.vk3f", {}}}), false},
    };
    for (const auto& c : cases) {
        const Dufa::EInstrumentId id = c.bundle.ends_with("vl5pbundle") ? kBundleLumbra6 : kBundleKorvo4;
        EXPECT_EQ(Convert(id, c.bundle), EConversionResult_Error) << c.what;
        EXPECT_EQ(m_converted.GetCnt(), 0u) << c.what;
        EXPECT_FALSE(Escaped()) << c.what;
        EXPECT_EQ(CProgramConverter::S_Get().GetBundleRefusal().empty(), !c.refused)
            << c.what << ": " << CProgramConverter::S_Get().GetBundleRefusal();
    }
}

TEST_F(ConvertBundleTest, AFailingProgramEndsTheConversionWithItsResult) {
    PutProgram("Program/Bank 1/A.vk3f", Korvo3(true));
    PutProgram("Program/Bank 1/B.vk3f", Korvo3(true));
    PutProgram("Program/Bank 1/C.vk3f", Korvo3(true).SetVersion({3, 5}));
    const std::string bundle =
        Pack("Set.vk3fb",
             {{"Program/Bank 1/A.vk3f", {}}, {"Program/Bank 1/B.vk3f", {}}, {"Program/Bank 1/C.vk3f", {}}});
    EXPECT_EQ(Convert(kBundleKorvo4, bundle), EConversionResult_VersionNotSupported);
    EXPECT_EQ(m_converted.GetCnt(), 0u);
}

TEST_F(ConvertBundleTest, CancellingWhileUnpackingGivesSixAndNothingElse) {
    PutProgram("Program/Bank 1/A.vk3f", Korvo3(true));
    const std::string bundle = Pack("Set.vk3fb", {{"Program/Bank 1/A.vk3f", {}}});
    CProgressSink progress;
    progress.cancel = true;
    CProgramConverter::S_Get().SetProgressBar(&progress);
    const EConversionResult result = Convert(kBundleKorvo4, bundle);
    CProgramConverter::S_Get().SetProgressBar(nullptr);
    EXPECT_EQ(result, EConversionResult_Cancelled);
    EXPECT_EQ(m_converted.GetCnt(), 0u);
}

TEST_F(ConvertBundleTest, ABatchReportsTheBundleIssuesWithoutADialog) {
    PutProgram("Program/Bank 1/A.vk3f", Korvo3(false));
    const std::string bundle = Pack("Set.vk3fb", {{"Program/Bank 1/A.vk3f", {}}});
    TestSupport::CScriptedDialogs dialogs;
    CLocalFileCollection files;
    files.Add(wxString::FromUTF8(bundle));
    EXPECT_EQ(CProgramConverter::S_Get().ConvertFiles("program", kBundleKorvo4, files, m_converted),
              EConversionResult_ConvertedWithIssues);
    EXPECT_EQ(std::filesystem::path(Converted()).filename(), "Set.vk4pbundle");
    EXPECT_TRUE(dialogs.boxes.empty());
}

} // namespace
