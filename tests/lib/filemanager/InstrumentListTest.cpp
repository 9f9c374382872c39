#include "lib/filemanager/InstrumentList.h"

#include "lib/filemanager/FileNameParts.h"
#include "lib/filemanager/InstrumentNames.h"
#include "lib/foundation/Hash.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include <cstring>
#include <set>
#include <thread>
#include <utility>
#include <vector>

using namespace Quarn;

namespace {

using NameEntries = std::vector<std::pair<long, wxString>>;

// Each test runs with a home folder of its own, so the names file of the user data
// folder is a fresh one, and leaves no list behind.
class InstrumentList : public ::testing::Test {
protected:
    void SetUp() override {
        wxGetEnv("HOME", &m_home);
        wxSetEnv("HOME", m_scratch.Path().string());
    }
    void TearDown() override {
        CInstrumentList::S_Destroy();
        wxSetEnv("HOME", m_home);
    }

    static NameEntries ReadEntries(const wxString& path) {
        wxXmlDocument document;
        EXPECT_TRUE(document.Load(path));
        NameEntries entries;
        if (!document.GetRoot())
            return entries;
        EXPECT_EQ(document.GetRoot()->GetName(), "root");
        EXPECT_EQ(document.GetRoot()->GetAttribute("version"), "1");
        for (const wxXmlNode* child = document.GetRoot()->GetChildren(); child; child = child->GetNext()) {
            long map = -1;
            child->GetAttribute("map").ToLong(&map);
            entries.emplace_back(map, child->GetAttribute("name"));
        }
        return entries;
    }

    wxString WriteFile(const std::string& body) {
        const std::string path = m_scratch / "names.xml";
        TestSupport::WriteFileBytes(path, body);
        return path;
    }

    static std::string Entry(int map, const std::string& name) {
        return "<entry map=\"" + std::to_string(map) + "\" name=\"" + name + "\"/>";
    }

    TestSupport::CScratchDir m_scratch;
    wxString m_home;
};

bool Known(CInstrumentList::EMap map, const char* name) {
    return CInstrumentList::S_Get().GetName(map, Dufa::Hash::Get(name)) == name;
}

TEST(InstrumentNames, BuiltInTablesHaveTheirShape) {
    using namespace InstrumentNames;
    std::set<uint32_t> hashes;
    for (size_t i = 0; i < g_instrListPianoCnt; ++i) {
        const char* name = g_instrListPiano[i];
        SCOPED_TRACE(name);
        EXPECT_GE(std::strlen(name), 16u);
        EXPECT_LE(std::strlen(name), 32u);
        EXPECT_NE(splitFileName(name, false).major, -1);
        EXPECT_TRUE(hashes.insert(Dufa::Hash::Get(name)).second);
    }
    hashes.clear();
    for (size_t i = 0; i < g_instrListSampLibCnt; ++i) {
        const char* name = g_instrListSampLib[i];
        SCOPED_TRACE(name);
        EXPECT_GE(std::strlen(name), 4u);
        EXPECT_LE(std::strlen(name), 54u);
        EXPECT_EQ(splitFileName(name, false).major, -1);
        EXPECT_TRUE(hashes.insert(Dufa::Hash::Get(name)).second);
    }
}

TEST_F(InstrumentList, MapsByExactPartitionNameAndLooksUpBuiltInNames) {
    CInstrumentList& list = CInstrumentList::S_Get();
    CInstrumentList::EMap map = CInstrumentList::kMapSampLib;
    EXPECT_TRUE(list.GetMap("Zezud", &map));
    EXPECT_EQ(map, CInstrumentList::kMapPiano);
    EXPECT_TRUE(list.GetMap("Samp Lib", &map));
    EXPECT_EQ(map, CInstrumentList::kMapSampLib);
    for (const char* other : {"piano", "zezud", "Samp lib", ""})
        EXPECT_FALSE(list.GetMap(other, &map)) << other;
    EXPECT_EQ(map, CInstrumentList::kMapSampLib);

    EXPECT_TRUE(Known(CInstrumentList::kMapPiano, InstrumentNames::g_instrListPiano[0]));
    EXPECT_TRUE(Known(CInstrumentList::kMapSampLib, InstrumentNames::g_instrListSampLib[0]));
    EXPECT_EQ(list.GetName(CInstrumentList::kMapSampLib, Dufa::Hash::Get("No such sound")), "");
    EXPECT_EQ(
        list.GetName(CInstrumentList::kMapPiano, Dufa::Hash::Get(InstrumentNames::g_instrListSampLib[0])),
        "");
}

TEST_F(InstrumentList, SniffRecordsLowerMinorVersionsUpTo99) {
    CInstrumentList& list = CInstrumentList::S_Get();
    list.Sniff(CInstrumentList::kMapSampLib, "Pad 2.12");
    list.Sniff(CInstrumentList::kMapPiano, "Keys 1.250");
    list.Sniff(CInstrumentList::kMapSampLib, "Strings");
    list.Sniff(static_cast<CInstrumentList::EMap>(2), "Lost 1.1");
    const wxString path = m_scratch / "out.xml";
    list.WriteToXML(path);
    const NameEntries entries = ReadEntries(path);
    ASSERT_EQ(entries.size(), 1u + 101u + 13u);
    EXPECT_EQ(entries.front(), std::make_pair(1L, wxString("Strings")));
    EXPECT_EQ(entries[1], std::make_pair(0L, wxString("Keys 1.0")));
    EXPECT_EQ(entries[100], std::make_pair(0L, wxString("Keys 1.99")));
    EXPECT_EQ(entries[101], std::make_pair(0L, wxString("Keys 1.250")));
    EXPECT_EQ(entries[102], std::make_pair(1L, wxString("Pad 2.0")));
    EXPECT_EQ(entries.back(), std::make_pair(1L, wxString("Pad 2.12")));
    EXPECT_TRUE(Known(CInstrumentList::kMapSampLib, "Pad 2.7"));
    EXPECT_FALSE(Known(CInstrumentList::kMapSampLib, "Pad 2.13"));
}

TEST_F(InstrumentList, AFamilyMetAgainAddsOnlyTheVersionsAboveThoseRecorded) {
    CInstrumentList& list = CInstrumentList::S_Get();
    for (const char* name : {"Pad 2.3", "Pad 2.7", "Pad 2.5", "Pad 2.05", "Pad lrg 2.1"})
        list.Sniff(CInstrumentList::kMapSampLib, name);
    const wxString path = m_scratch / "out.xml";
    list.WriteToXML(path);
    NameEntries expected;
    for (const char* name : {"Pad lrg 2.0", "Pad lrg 2.1", "Pad 2.05", "Pad 2.4", "Pad 2.5", "Pad 2.6",
                             "Pad 2.7", "Pad 2.0", "Pad 2.1", "Pad 2.2", "Pad 2.3"})
        expected.emplace_back(1, name);
    EXPECT_EQ(ReadEntries(path), expected);
}

TEST_F(InstrumentList, KnownNamesAreNotRecordedAgain) {
    CInstrumentList& list = CInstrumentList::S_Get();
    list.Sniff(CInstrumentList::kMapSampLib, InstrumentNames::g_instrListSampLib[2]);
    list.Sniff(CInstrumentList::kMapSampLib, "Organ");
    list.Sniff(CInstrumentList::kMapSampLib, "Organ");
    // Recorded for the sample library, but the piano map holds it too: written as piano.
    list.Sniff(CInstrumentList::kMapSampLib, InstrumentNames::g_instrListPiano[9]);
    const wxString path = m_scratch / "out.xml";
    list.WriteToXML(path);
    const NameEntries expected = {{0, InstrumentNames::g_instrListPiano[9]}, {1, "Organ"}};
    EXPECT_EQ(ReadEntries(path), expected);
}

TEST_F(InstrumentList, NamesFileRoundTripsThroughTwoRuns) {
    CInstrumentList::S_Get().Sniff(CInstrumentList::kMapSampLib, "Alpha");
    CInstrumentList::S_Get().Sniff(CInstrumentList::kMapPiano, "Beta");
    CInstrumentList::S_Destroy();
    const NameEntries first = {{0, "Beta"}, {1, "Alpha"}};
    EXPECT_EQ(ReadEntries(GetFileName()), first);
    EXPECT_TRUE(GetFileName().StartsWith(wxString(m_scratch.Path().string())));

    EXPECT_TRUE(Known(CInstrumentList::kMapSampLib, "Alpha"));
    CInstrumentList::S_Get().Sniff(CInstrumentList::kMapSampLib, "Gamma");
    CInstrumentList::S_Destroy();
    const NameEntries second = {{1, "Gamma"}, {1, "Alpha"}, {0, "Beta"}};
    EXPECT_EQ(ReadEntries(GetFileName()), second);
}

TEST_F(InstrumentList, ReadingStopsAtTheFirstBadEntry) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root version=\"1\">";
    const std::string good = Entry(1, "One") + Entry(0, "Two");
    const struct {
        const char* what;
        std::string body;
        std::vector<const char*> recorded;
        bool damaged;
    } cases[] = {
        {"all good", head + good + "</root>", {"One", "Two"}, false},
        {"wrong version", "<root version=\"2\">" + good + "</root>", {}, true},
        {"version not a number", "<root version=\"1x\">" + good + "</root>", {}, true},
        {"map 2", head + good + Entry(2, "Three") + Entry(1, "Four") + "</root>", {"One", "Two"}, true},
        {"map missing", head + good + "<entry name=\"Three\"/></root>", {"One", "Two"}, true},
        {"name of 129", head + Entry(1, "One") + Entry(1, std::string(129, 'x')) + "</root>", {"One"}, true},
        {"name of 128", head + Entry(1, std::string(128, 'y')) + "</root>", {}, false},
        {"non-ASCII name", head + Entry(1, "One") + Entry(1, "Caf\xC3\xA9") + "</root>", {"One"}, true},
        {"broken XML", head + good, {}, true},
        {"empty", "", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CInstrumentList::S_Destroy();
        wxRemoveFile(GetFileName());
        CInstrumentList& list = CInstrumentList::S_Get();
        EXPECT_EQ(list.ReadFromXML(WriteFile(c.body)).empty(), !c.damaged);
        for (const char* name : c.recorded)
            EXPECT_TRUE(list.DoesExist(CInstrumentList::kMapPiano, name) ||
                        list.DoesExist(CInstrumentList::kMapSampLib, name))
                << name;
        EXPECT_FALSE(list.DoesExist(CInstrumentList::kMapSampLib, "Four"));
        EXPECT_FALSE(list.DoesExist(CInstrumentList::kMapSampLib, "Three"));
        const wxString out = m_scratch / "out.xml";
        list.WriteToXML(out);
        EXPECT_EQ(ReadEntries(out).size(), c.recorded.size() + (std::string(c.what) == "name of 128"));
    }
}

// At start: a names file that is not read whole is kept beside it, under a name that
// replaces no earlier one, and the log says why; the names known are kept, and what is
// written at exit reads back whole.
TEST_F(InstrumentList, ANamesFileNotReadWholeAtStartIsMovedAsideAndTheKnownNamesKept) {
    std::string nested = "<root version=\"1\">";
    for (int i = 0; i < 150000; ++i)
        nested += "<a>";
    for (int i = 0; i < 150000; ++i)
        nested += "</a>";
    nested += "</root>";
    const struct {
        const char* what;
        std::string body;
        std::vector<const char*> recorded;
        std::string why;
    } cases[] = {
        {"150 000 levels",
         nested,
         {},
         "The names file was refused: the document nests elements more than 16 deep."},
        {"a bad entry",
         "<root version=\"1\">" + Entry(1, "One") + Entry(2, "Two") + "</root>",
         {"One"},
         "Entry 2 of the names file has no valid map."},
        {"not XML",
         "<root version=\"1\">" + Entry(1, "Three"),
         {},
         "The names file was refused: the document is not well-formed XML (no element found at line 1)."},
    };
    const wxString path = GetFileName();
    int moved = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::WriteFileBytes(path.ToStdString(), c.body);
        const wxString aside =
            ++moved == 1 ? path + ".damaged" : wxString::Format("%s.damaged-%d", path, moved);
        {
            TestSupport::CLogRecorder log;
            CInstrumentList& list = CInstrumentList::S_Get();
            const std::vector<wxString>& messages = log.Messages();
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_NE(messages[0].find(c.why + " It was kept as \"" + aside + "\""), wxString::npos)
                << messages[0];
            EXPECT_TRUE(Known(CInstrumentList::kMapPiano, InstrumentNames::g_instrListPiano[0]));
            for (const char* name : c.recorded)
                EXPECT_TRUE(list.DoesExist(CInstrumentList::kMapSampLib, name)) << name;
        }
        EXPECT_EQ(TestSupport::ReadFileBytes(aside.ToStdString()), c.body);
        EXPECT_FALSE(wxFileExists(path));
        CInstrumentList::S_Destroy();
        const size_t written = ReadEntries(path).size();
        EXPECT_EQ(written, c.recorded.size());
        EXPECT_EQ(CInstrumentList::S_Get().ReadFromXML(path), "");
        CInstrumentList::S_Destroy();
    }
    // A file read whole stays where it is, and the log is silent.
    TestSupport::WriteFileBytes(path.ToStdString(), "<root version=\"1\">" + Entry(1, "Four") + "</root>");
    TestSupport::CLogRecorder log;
    EXPECT_TRUE(Known(CInstrumentList::kMapSampLib, "Four"));
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_TRUE(wxFileExists(path));
    EXPECT_FALSE(wxFileExists(wxString::Format("%s.damaged-%d", path, moved + 1)));
}

// Whatever was recorded, the file written reads back whole.
TEST_F(InstrumentList, OnlyNamesTheReadTakesBackAreWritten) {
    CInstrumentList& list = CInstrumentList::S_Get();
    list.Sniff(CInstrumentList::kMapSampLib, "Fine");
    list.Sniff(CInstrumentList::kMapSampLib, std::string(129, 'x'));
    list.Sniff(CInstrumentList::kMapSampLib, "Control\x01");
    list.Sniff(CInstrumentList::kMapPiano, std::string(128, 'y'));
    const wxString out = m_scratch / "out.xml";
    list.WriteToXML(out);
    EXPECT_EQ(list.ReadFromXML(out), "");
    const NameEntries expected = {{0, std::string(128, 'y')}, {1, "Fine"}};
    EXPECT_EQ(ReadEntries(out), expected);
}

TEST_F(InstrumentList, ReadsAndWritesAtMost16386Entries) {
    std::string body = "<root version=\"1\">";
    for (int i = 0; i < 16390; ++i)
        body += Entry(1, "Sound " + std::to_string(i));
    body += "</root>";
    CInstrumentList& list = CInstrumentList::S_Get();
    EXPECT_EQ(list.ReadFromXML(WriteFile(body)), "");
    EXPECT_TRUE(list.DoesExist(CInstrumentList::kMapSampLib, "Sound 16385"));
    EXPECT_FALSE(list.DoesExist(CInstrumentList::kMapSampLib, "Sound 16386"));

    for (int i = 0; i < 10; ++i)
        list.Sniff(CInstrumentList::kMapPiano, wxString::Format("Extra %d", i));
    const wxString out = m_scratch / "out.xml";
    list.WriteToXML(out);
    const NameEntries entries = ReadEntries(out);
    ASSERT_EQ(entries.size(), 16386u);
    EXPECT_EQ(entries.front().second, "Extra 9");
    EXPECT_EQ(entries.back().second, "Sound 10");
}

// 16,386 sounds at minor version 99 would make 1.6 million names. The lower versions
// are taken for the entries until the read has recorded 32,772 names (328 entries with
// their 99 lower versions); every later entry is still taken, alone.
TEST_F(InstrumentList, AReadTakesLowerVersionsForABoundedNumberOfNames) {
    std::string body = "<root version=\"1\">";
    for (int i = 0; i < 16386; ++i)
        body += Entry(1, "Sound " + std::to_string(i) + " 1.99");
    body += "</root>";
    CInstrumentList& list = CInstrumentList::S_Get();
    EXPECT_EQ(list.ReadFromXML(WriteFile(body)), "");
    EXPECT_TRUE(list.DoesExist(CInstrumentList::kMapSampLib, "Sound 327 1.0"));
    EXPECT_FALSE(list.DoesExist(CInstrumentList::kMapSampLib, "Sound 328 1.98"));
    EXPECT_TRUE(list.DoesExist(CInstrumentList::kMapSampLib, "Sound 328 1.99"));
    EXPECT_TRUE(list.DoesExist(CInstrumentList::kMapSampLib, "Sound 16385 1.99"));
}

TEST_F(InstrumentList, RecordingOnAnotherThreadWhileLookingUp) {
    CInstrumentList& list = CInstrumentList::S_Get();
    std::thread catalogue([&list] {
        for (int i = 0; i < 2000; ++i)
            list.Sniff(CInstrumentList::kMapSampLib, wxString::Format("Catalogue %d", i));
    });
    size_t found = 0;
    for (int i = 0; i < 2000; ++i)
        found += !list.GetName(CInstrumentList::kMapSampLib, Dufa::Hash::Get("Catalogue 0")).empty();
    catalogue.join();
    EXPECT_LE(found, 2000u);
    EXPECT_TRUE(Known(CInstrumentList::kMapSampLib, "Catalogue 1999"));
}

} // namespace
