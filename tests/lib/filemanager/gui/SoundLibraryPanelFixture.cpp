#include "tests/lib/filemanager/gui/SoundLibraryPanelFixture.h"

#include "lib/foundation/filestream/DODIFileStream.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/FileType.h"
#include "lib/soundlibrary/Settings.h"
#include "tests/lib/soundlibrary/CatalogueFixtures.h"

#include <wx/stopwatch.h>

namespace FileManagerGuiTest {

namespace {

// The bytes of a whole instrument sample file whose name is the file name without extension.
std::string SoundFile(const std::string& file) {
    TestSupport::CScratchDir dir;
    const std::string path = dir / "sound.vsmp";
    {
        Quarn::FileStream::CMetaData meta(0, 1, wxString::FromUTF8(file).BeforeLast('.'), 0xFFFFFFFF,
                                          0xFFFFFFFF, Quarn::FileSystem::CFileType::s_kVSMP,
                                          wxDateTime(1, wxDateTime::Jun, 2021), 400, 0);
        Quarn::FileStream::DODIFileOutputStream out(wxString::FromUTF8(path), meta,
                                                    Quarn::FileStream::DODIFileOutputStream::EVersion_1);
        const std::string payload(3000, 's');
        out.Write(payload.data(), payload.size());
        out.Close();
    }
    return TestSupport::ReadFileBytes(path);
}

// The service's jobs have ended, the catalogue refresh its constructor queues among them.
bool WaitUntilIdle(const Quarn::SoundLibrary::CSoundLibrary& library) {
    return TestSupport::WaitWithoutEvents([&] {
        int pending = 0;
        int batch = 0;
        library.GetQueueSize(pending, batch);
        return pending == 0 && batch == 0;
    });
}

std::string Escaped(const std::string& file) {
    std::string out;
    for (const char c : file)
        out += c == ' ' ? std::string("%20") : std::string(1, c);
    return out;
}

} // namespace

void SoundLibraryPanelTest::SetUp() {
    PartitionTest::SetUp();
    Quarn::SoundLibrary::SetCatalogueHost("127.0.0.1:1");
    Quarn::SoundLibrary::SetCaFile(TestSupport::CHttpsServer::CaFile());
    // The transfer bounds count on a clock that stands still: a download the server holds at
    // its gate waits for it however long a loaded machine takes to get there.
    m_clock.Install();
    // The shared service, which the partition panel's lists ask for their categories: its
    // refresh reads the settings above on its job thread, so it ends before a test changes them.
    ASSERT_TRUE(WaitUntilIdle(Quarn::SoundLibrary::CSoundLibrary::S_Get()));
    m_config.fileCacheEnabled = true;
    m_config.cacheFolder = wxString::FromUTF8(m_userData / "cache");
    m_view.categories = {{"Ensembles", kEnsembles}, {"Pads", kPads}};
}

void SoundLibraryPanelTest::TearDown() {
    // A test that stopped early may leave transfers running, whose reports would reach a
    // partition panel already gone.
    if (m_manager)
        TestSupport::RunEventsUntil([&] { return m_manager->IsIdle(); });
    if (m_sl) {
        m_panel->ConnectSoundLibraryPanel(nullptr);
        for (const auto pane : {CPartitionCtrl::kPaneLeft, CPartitionCtrl::kPaneRight})
            if (CLibrarianCtrl* librarian = m_panel->GetPane(pane))
                librarian->ConnectSoundLibraryPanel(nullptr);
        m_sl->Destroy();
        m_sl = nullptr;
    }
    m_library.reset();
    PartitionTest::TearDown();
    // Its job thread ends before the settings it reads are put back.
    Quarn::SoundLibrary::CSoundLibrary::S_Destroy();
    Quarn::SoundLibrary::SetCatalogueHost(Quarn::SoundLibrary::kDefaultCatalogueHost);
    Quarn::SoundLibrary::SetCaFile(wxString());
    Quarn::SoundLibrary::Timings() = Quarn::SoundLibrary::STimings();
}

std::string SoundLibraryPanelTest::Url(const std::string& file) const {
    return m_server.Url("/s/" + file);
}

std::string SoundLibraryPanelTest::Catalogue() const {
    const auto file = [&](const std::string& name, int kb, const std::string& description = "") {
        return "<file size_description=\"" + description + "\" url=\"" + Url(name) + "\" size_kb=\"" +
               std::to_string(kb) + "\"/>";
    };
    const auto instrument = [](const std::string& name, const std::string& version,
                               const std::string& files) {
        return "<instrument name=\"" + name + "\"><item version=\"" + version + "\">" + files +
               "</item></instrument>";
    };
    std::string felt;
    for (const char* size : {"xs", "sml", "med", "lrg", "xl", "xxl"})
        felt += file(std::string("Felt_") + size + ".vpno", 100, size);
    return SoundLibraryTest::Document(
        "<sound_libraries><lib name=\"Strings\" type=\"sample\">"
        "<bank name=\"Ensembles\" category=\"3,1\">" +
        instrument("Warm Strings", "2.00", file("Warm Strings 2.00.vsmp", 3072)) +
        instrument("Lead", "1.00", file("Lead.vsmp", 3072)) +
        instrument("Cello", "1.00", file("Cello.vsmp", 3072)) +
        "</bank><bank name=\"Pads\" category=\"5,0\">" +
        instrument("Air Pad", "1.00", file("Air Pad.vsmp", 7)) +
        "</bank></lib><lib name=\"Grands\" type=\"piano\"><bank name=\"Grands\" category=\"0,0\">" +
        instrument("Concert Grand", "2.00",
                   file("Concert_Grand_sml.vpno", 512, "sml") + file("Concert_Grand_med.vpno", 1025, "med") +
                       file("Concert_Grand_lrg.vpno", 4096, "lrg")) +
        instrument("Upright", "1.00", file("Upright.vpno", 300)) + instrument("Felt", "1.00", felt) +
        "</bank></lib></sound_libraries>");
}

void SoundLibraryPanelTest::Open(const std::vector<std::string>& held, uint64_t freeBytes,
                                 const wxString& partitionName) {
    SModel model = SampleModel();
    uint32_t location = 0;
    for (const std::string& name : held)
        AddSample(model, 0, location++, name);
    auto& samples = model.partitions[kSampLib];
    samples.freeBlocks = static_cast<uint32_t>(freeBytes / samples.info.blockSize);
    samples.deletedBlocks = 0;
    ShowPanel(model, true, wxSize(1500, 620));
    ASSERT_FALSE(HasFatalFailure());

    const std::string copy = m_userData / "tolvane.xml";
    TestSupport::WriteFileBytes(copy, Catalogue());
    const wxDateTime later = wxDateTime::Now() + wxTimeSpan::Hour();
    Quarn::FileSystem::Fix_SetFileTimes(wxString::FromUTF8(copy), &later, &later, nullptr);
    m_library = std::make_unique<Quarn::SoundLibrary::CSoundLibrary>(
        Quarn::FileSystem::CFolder(m_userData.Path().string()));
    // The service's constructor queues a catalogue refresh, whose report makes a listening panel
    // disable its transfer and substitute buttons. Its job thread may first sit out its idle wait
    // of a second, so that report would reach the panel at any later moment, under a selection a
    // test just made: the refresh ends before the panel listens.
    ASSERT_TRUE(WaitUntilIdle(*m_library));
    ASSERT_FALSE(m_library->XmlDateString().empty());
    m_library->SetProtocolManager(m_manager.get());

    m_view.partitionName = partitionName;
    m_view.partitionCtrl = m_panel;
    m_sl = new CSoundLibraryPanel(m_panelFrame, &m_view, &m_status, &m_statusTexts, wxID_ANY,
                                  wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, m_library.get());
    m_panelFrame->GetSizer()->Detach(m_panel);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_panel, 1, wxEXPAND);
    row->Add(m_sl, 1, wxEXPAND);
    m_panelFrame->SetSizer(row);
    m_panel->ConnectSoundLibraryPanel(m_sl);
    m_panelFrame->Layout();
    // The partition state the Manager page asks for reaches the linked panel.
    RefreshPartition();
}

void SoundLibraryPanelTest::Serve(const std::string& file, TestSupport::CHttpsServer::SReply::EMode mode) {
    m_server.Set("/s/" + Escaped(file), {200, SoundFile(file), {}, mode});
}

void SoundLibraryPanelTest::PutInCache(const std::string& file) {
    TestSupport::WriteFileBytes((m_library->GetCacheDir() + wxString::FromUTF8(file)).utf8_string(),
                                SoundFile(file));
}

std::vector<std::string> SoundLibraryPanelTest::Column(int col) const {
    std::vector<std::string> texts;
    for (long row = 0; row < m_sl->GetList().GetItemCount(); ++row)
        texts.push_back(Text(m_sl->GetList().GetItemText(row, col)));
    return texts;
}

long SoundLibraryPanelTest::RowOf(const std::string& name) const {
    const std::vector<std::string> names = Column(CSoundLibraryPanel::kColName);
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<long>(found - names.begin());
}

void SoundLibraryPanelTest::ClickRow(long row, bool add) {
    wxListView& list = m_sl->GetList();
    wxRect rect;
    list.GetItemRect(row, rect);
    const wxPoint at(rect.x + 150, rect.y + rect.height / 2);
    // A partition state arriving after the click would disable the buttons again.
    TestSupport::RunEventsUntil([&] { return m_manager->IsIdle(); });
    const bool wanted = !add || !list.IsSelected(row);
    TestSupport::ClickAndWait(list, {.at = at, .modifiers = add ? wxMOD_CONTROL : wxMOD_NONE});
    EXPECT_TRUE(TestSupport::RunEventsUntil([&] { return list.IsSelected(row) == wanted; })) << row;
}

void SoundLibraryPanelTest::ClickHeader(int col) {
    wxListView& list = m_sl->GetList();
    int x = 0;
    for (int before = 0; before < col; ++before)
        x += list.GetColumnWidth(before);
    // The header is the list's child window at its top.
    for (wxWindow* child : list.GetChildren())
        if (child->GetPosition().y == 0 && child->GetSize().y < list.GetSize().y / 2) {
            TestSupport::ClickAndWait(
                *child, {.at = wxPoint(x + list.GetColumnWidth(col) / 2, child->GetSize().y / 2)});
            return;
        }
    ADD_FAILURE() << "no header";
}

bool SoundLibraryPanelTest::WaitForSim(const std::vector<std::string>& names) {
    return TestSupport::RunEventsUntil([&] { return SimNames() == names; });
}

void SoundLibraryPanelTest::Pump(int milliseconds) {
    wxStopWatch watch;
    TestSupport::RunEventsUntil([&] { return watch.Time() >= milliseconds; });
}

std::vector<std::string> SoundLibraryPanelTest::Boxes() const {
    std::vector<std::string> boxes;
    for (const auto& box : m_boxes.boxes)
        boxes.push_back(Text(box.caption) + "|" + Text(box.message));
    return boxes;
}

} // namespace FileManagerGuiTest
