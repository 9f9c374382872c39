#include "tests/app/mainroad/EditorSession.h"

#include "tests/app/mainroad/HangReport.h"
#include "tests/app/mainroad/XDoTool.h"
#include "tests/support/LoadScaledClock.h"
#include "tests/support/NullDevice.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <signal.h>

namespace fs = std::filesystem;

namespace MainRoad {

namespace {

// The tones of the folder, by file name and frequency.
const std::pair<const char*, double> kTones[] = {{"C4", 261.63}, {"E4", 329.63}, {"G4", 392.00}};

// Texts in the titles of the windows: the main window's title starts with the instrument name.
const std::string kEditorTitle = " - Vesk Sample Editor";
const std::string kImportTitle = "Select Files to Import";
const std::string kSaveTitle = "Save As";
// Where the file chooser's list shows its first row, and the height of a row.
constexpr int kFirstRow = 83;
constexpr int kRowHeight = 23;

// The colour of the toolbar around the Import button's icon.
const wxColour kToolbarColour(153, 0, 0);

// Whether the editor's picture shows the toolbar's colour at the point.
bool ShowsToolbarAt(const wxImage& editor, wxPoint point) {
    return editor.IsOk() && wxRect(editor.GetSize()).Contains(point) &&
           wxColour(editor.GetRed(point.x, point.y), editor.GetGreen(point.x, point.y),
                    editor.GetBlue(point.x, point.y)) == kToolbarColour;
}

// The chooser's Open or Save button, in its bottom right corner.
void ClickChooserButton(const wxRect& dialog) {
    Click(dialog.GetRight() - 50, dialog.GetBottom() - 24);
}

// Whether the two pictures differ inside the area.
bool AreaDiffers(const wxImage& before, const wxImage& now, const wxRect& area) {
    if (!now.IsOk() || !before.IsOk() || now.GetSize() != before.GetSize())
        return true;
    const wxRect inside = area.Intersect(wxRect(now.GetSize()));
    const size_t rowBytes = static_cast<size_t>(inside.width) * 3;
    for (int y = inside.y; y <= inside.GetBottom(); ++y) {
        const size_t at = (static_cast<size_t>(y) * now.GetWidth() + inside.x) * 3;
        if (std::memcmp(now.GetData() + at, before.GetData() + at, rowBytes) != 0)
            return true;
    }
    return false;
}

// A row of the chooser's file list, across its name column.
wxRect ChooserRow(int row) {
    return {185, kFirstRow + row * kRowHeight - kRowHeight / 2 + 3, 250, kRowHeight - 6};
}

// Whether the row shows a name: pixels other than the row's background, which its right end
// shows (selected or not).
bool RowShowsName(const wxImage& chooser, int row) {
    const wxRect inside = ChooserRow(row).Intersect(wxRect(chooser.GetSize()));
    if (inside.IsEmpty())
        return false;
    const int backX = inside.GetRight();
    for (int y = inside.y; y <= inside.GetBottom(); ++y)
        for (int x = inside.x; x < backX; ++x)
            if (chooser.GetRed(x, y) != chooser.GetRed(backX, y) ||
                chooser.GetGreen(x, y) != chooser.GetGreen(backX, y) ||
                chooser.GetBlue(x, y) != chooser.GetBlue(backX, y))
                return true;
    return false;
}

bool IsSampleExtension(const std::string& extension) {
    return extension.rfind(".vsmp", 0) == 0 && extension != ".vsmpproj";
}

// The instrument is a Korvo 2 on a system whose sample library takes the editor's sample files.
std::vector<std::string> PeerOptions(int transferDelayMs) {
    return {"--product-id", "33",  "--os-version",        "180",
            "--build",      "800", "--transfer-delay-ms", std::to_string(transferDelayMs)};
}

// The editor under test: the build's own, or another build of it named in VESK_MAINROAD_EDITOR (an
// older one, to show that a test finds the fault it guards against).
std::string EditorProgram() {
    const char* other = std::getenv("VESK_MAINROAD_EDITOR");
    return other && *other ? other : VESK_EDITOR_PROGRAM;
}

} // namespace

CEditorSession::CEditorSession(int transferDelayMs, int toneSeconds, ESound sound)
    : CEditorSession(PeerOptions(transferDelayMs), toneSeconds, sound) {}

CEditorSession::CEditorSession(SProduct product)
    : CEditorSession({"--product-id", std::to_string(product.productId)}, 2, ESound::kPacedPipe) {}

CEditorSession::CEditorSession(const std::vector<std::string>& peerOptions, int toneSeconds, ESound sound)
    : m_trace(m_scratch / "editor-errors.txt") {
    for (const char* folder : {"home", "config/Tolvane", "tmp", "import/tones", "dump"})
        fs::create_directories(m_scratch.Path() / folder);
    // The settings remember the folder of the tones' folder as the one last imported from: the import
    // chooser opens there.
    TestSupport::WriteFileBytes(SettingsFile(), "[Global]\nMediaFilesDir=" + m_scratch / "import" + "\n");
    for (const auto& [name, frequency] : kTones)
        std::system(("sox -n -r 44100 -b 16 -c 1 '" + m_scratch / "import/tones" + "/" + name +
                     ".wav' synth " + std::to_string(toneSeconds) + " sine " + std::to_string(frequency))
                        .c_str());
    // The file device's null slave has no clock: the pipe's reader paces the stream.
    const std::string pipe = m_scratch / "played.pipe";
    if (sound == ESound::kPacedPipe)
        m_sink = std::make_unique<TestSupport::CPacedSink>(pipe, false);
    TestSupport::WriteFileBytes(
        m_scratch.Path() / "home" / ".asoundrc",
        sound == ESound::kPlainNull
            ? "pcm.!default { type asym; playback.pcm \"null\" capture.pcm \"null\" }\n"
            : TestSupport::NullDeviceType() +
                  "pcm.!default { type asym; playback.pcm { type file; slave.pcm " +
                  "{ type vesk_null }; file \"" + pipe +
                  "\"; format \"raw\" } capture.pcm { type vesk_null } }\n");
    m_peerOptions = peerOptions;
    m_peerOptions.insert(m_peerOptions.end(),
                         {"--dump-dir", m_scratch / "dump", "--hold-answers-file", AnswersHold()});
    m_peer = std::make_unique<TestSupport::CSimPeerProcess>(VESK_SIM_PEER, m_scratch / "instrument.socket",
                                                            m_peerOptions);
}

CEditorSession::~CEditorSession() {
    // An editor ended while a generation waits would wait for it.
    ReleaseGenerations();
    m_editor.reset();
    m_peer.reset();
}

std::map<std::string, std::string> CEditorSession::Environment() const {
    return {{"HOME", m_scratch / "home"},
            {"XDG_CONFIG_HOME", m_scratch / "config"},
            {"TMPDIR", m_scratch / "tmp"},
            {"WXTRACE", "status,end,close,record"},
            {"VESK_TEST_GENERATION_GATE", GenerationGate()}};
}

void CEditorSession::RenewInstrument() {
    // The ended peer's object goes first: it takes the device layer's variable with it.
    m_peer.reset();
    m_peer = std::make_unique<TestSupport::CSimPeerProcess>(VESK_SIM_PEER, m_scratch / "instrument.socket",
                                                            m_peerOptions);
    m_statusesRead = 0;
}

bool CEditorSession::StartAgainWith(const std::string& file) {
    RenewInstrument();
    return Start({}, {file});
}

bool CEditorSession::StartAgain(const std::map<std::string, std::string>& environment) {
    RenewInstrument();
    return Start(environment);
}

bool CEditorSession::LaunchAgainWith(const std::string& file) {
    RenewInstrument();
    return Launch({}, {file});
}

bool CEditorSession::Launch(const std::map<std::string, std::string>& environment,
                            const std::vector<std::string>& arguments) {
    if (!m_peer->IsListening())
        return false;
    std::map<std::string, std::string> variables = Environment();
    for (const auto& [name, value] : environment)
        variables[name] = value;
    m_editor = std::make_unique<TestSupport::CChildProcess>(EditorProgram(), variables,
                                                            m_scratch / "editor-errors.txt", arguments);
    return true;
}

bool CEditorSession::Start(const std::map<std::string, std::string>& environment,
                           const std::vector<std::string>& arguments) {
    return Launch(environment, arguments) && WaitForPage();
}

bool CEditorSession::WaitForPage() {
    // Under the sanitizers on a loaded machine the window takes a minute or more.
    // The first status comes before the toolkit has shown the page under it: a click then lands on
    // the view behind the page. The toolbar's colour at the Import button tells the page is there.
    return WaitFor([&] { return m_window.Find(m_editor->Pid(), kEditorTitle) || !m_editor->IsRunning(); },
                   300) &&
           IsRunning() && WaitFor([&] { return !Status().empty(); }) &&
           WaitFor([&] { return ShowsToolbarAt(m_window.Capture(), kImportButton); }) &&
           WaitForStillPicture();
}

bool CEditorSession::WaitFor(const std::function<bool()>& done, int seconds) {
    TestSupport::CLoadScaledClock clock;
    while (!done()) {
        if (clock.Seconds() > seconds)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

bool CEditorSession::WaitForStillPicture(const TestSupport::CX11Window& window) {
    wxImage last = window.Capture();
    return WaitFor([&] {
        const wxImage now = window.Capture();
        // A window mapped but not yet painted shows, and holds still, what lay under it: on a loaded
        // machine a box's picture was the waveform behind it, one colour.
        const bool still =
            now.IsOk() && !TestSupport::IsSingleColour(now) && !AreaDiffers(last, now, wxRect(now.GetSize()));
        last = now;
        return still;
    });
}

bool CEditorSession::WaitForStatus(const std::string& text) {
    bool found = false;
    WaitFor([&] {
        const std::vector<std::string> texts = m_trace.Texts();
        const auto at = std::find(texts.begin() + std::min(m_statusesRead, texts.size()), texts.end(), text);
        found = at != texts.end();
        if (found)
            m_statusesRead = static_cast<size_t>(at - texts.begin()) + 1;
        return found || !IsRunning();
    });
    return found;
}

wxPoint CEditorSession::OnScreen(wxPoint point) const {
    return m_window.ScreenRect().GetTopLeft() + point;
}

void CEditorSession::ClickAt(wxPoint point) {
    const wxPoint at = OnScreen(point);
    Click(at.x, at.y);
}

void CEditorSession::DragAt(wxPoint from, wxPoint to) {
    const wxPoint start = OnScreen(from);
    const wxPoint end = OnScreen(to);
    Drag(start.x, start.y, end.x, end.y, 8);
}

void CEditorSession::KeyToEditor(const std::string& keys) {
    m_window.Focus();
    Key(keys);
}

void CEditorSession::KeyToEditorBefore(const std::string& keys, const std::function<void()>& next) {
    m_window.Focus();
    KeyAhead(keys);
    next();
}

bool CEditorSession::ChooseMenuItem(wxPoint title, wxPoint item) {
    ClickAt(title);
    const wxPoint at = OnScreen(item);
    if (!WaitFor([&] { return !m_window.IsTopmostAt(at.x, at.y); }))
        return Failed("the menu did not show");
    Click(at.x, at.y);
    return true;
}

bool CEditorSession::GraphDiffersFrom(const wxImage& before) const {
    // The waveform of the simple page, below its loop flags.
    const wxImage now = m_window.Capture();
    return now.IsOk() && before.IsOk() && AreaDiffers(before, now, wxRect(200, 200, 800, 160));
}

bool CEditorSession::ImportFiles(int count) {
    ClickAt(kImportButton);
    if (!WaitForWindow(kImportTitle))
        return Failed("the import chooser did not open");
    TestSupport::CX11Window chooser;
    chooser.Find(m_editor->Pid(), kImportTitle);
    const wxRect dialog = chooser.ScreenRect();
    // Without a window manager the keys go to the editor's window until the chooser is given the focus.
    chooser.Focus();
    // The chooser opens in the folder the settings remember, where the files' folder sits alone. The
    // list shows that folder, or once it is opened, the files one below the other.
    const auto showsFiles = [count](const wxImage& now) {
        for (int row = 0; row < count; ++row)
            if (!RowShowsName(now, row))
                return false;
        return !RowShowsName(now, count);
    };
    const auto showsTheirFolder = [](const wxImage& now) {
        return RowShowsName(now, 0) && !RowShowsName(now, 1);
    };
    // Each round opens the folder shown with a double click, or selects the files shown: a click on
    // the first (which the chooser may have selected already) and a shift-click on the last, which
    // shows its selection before the Open button. A round whose list changed under it, or whose
    // double click came as two clicks, is done again.
    for (int round = 0;; ++round) {
        if (round == 4)
            return Failed("the chooser did not select the files");
        if (!WaitFor([&] {
                const wxImage now = chooser.Capture();
                return showsFiles(now) || showsTheirFolder(now);
            }) ||
            !WaitForStillPicture(chooser))
            return Failed("the chooser did not list the files");
        if (showsTheirFolder(chooser.Capture())) {
            if (!DoubleClick(dialog.x + 300, dialog.y + kFirstRow))
                return Failed("the folder was not double-clicked");
            WaitFor([&] { return showsFiles(chooser.Capture()); });
            continue;
        }
        Click(dialog.x + 300, dialog.y + kFirstRow);
        const wxImage firstSelected = chooser.Capture();
        ShiftClick(dialog.x + 300, dialog.y + kFirstRow + (count - 1) * kRowHeight);
        const auto lastSelected = [&](const wxImage& now) {
            return showsFiles(now) && AreaDiffers(firstSelected, now, ChooserRow(count - 1));
        };
        WaitFor([&] {
            const wxImage now = chooser.Capture();
            return lastSelected(now) || !showsFiles(now);
        });
        if (WaitForStillPicture(chooser) && lastSelected(chooser.Capture()))
            break;
    }
    ClickChooserButton(dialog);
    return WaitFor([&] { return !HasWindow(kImportTitle); }) || Failed("the import chooser did not close");
}

bool CEditorSession::ImportTheOnlyFile() {
    ClickAt(kImportButton);
    if (!WaitForWindow(kImportTitle))
        return Failed("the import chooser did not open");
    TestSupport::CX11Window chooser;
    chooser.Find(m_editor->Pid(), kImportTitle);
    const wxRect dialog = chooser.ScreenRect();
    chooser.Focus();
    // The folder and then the file each stand alone in the list: the picture of the list changes as
    // the folder opens.
    const auto oneRow = [](const wxImage& now) { return RowShowsName(now, 0) && !RowShowsName(now, 1); };
    if (!WaitFor([&] { return oneRow(chooser.Capture()); }) || !WaitForStillPicture(chooser))
        return Failed("the chooser did not list the folder");
    const wxImage folder = chooser.Capture();
    for (int round = 0;; ++round) {
        if (round == 4)
            return Failed("the chooser did not open the folder");
        if (!DoubleClick(dialog.x + 300, dialog.y + kFirstRow))
            return Failed("the folder was not double-clicked");
        if (WaitFor([&] {
                const wxImage now = chooser.Capture();
                return oneRow(now) && AreaDiffers(folder, now, ChooserRow(0));
            }) &&
            WaitForStillPicture(chooser))
            break;
    }
    if (!DoubleClick(dialog.x + 300, dialog.y + kFirstRow))
        return Failed("the file was not double-clicked");
    return WaitFor([&] { return !HasWindow(kImportTitle); }) || Failed("the import chooser did not close");
}

std::string CEditorSession::StartWithAGeneratedProject() {
    if (!(Start() || Failed("the editor did not start")) || !ImportTones() ||
        !(WaitForStatus("Unsaved Changes") || Failed("the tones were not imported")) ||
        !(Save() || Failed("the save chooser did not save")) ||
        !(WaitForStatus("Sample Instrument Not Transferred") || Failed("the save did not generate")) ||
        !(WaitForSaveEnd() || Failed("the save did not end")))
        return {};
    return ProjectSampleFile();
}

bool CEditorSession::WaitForSaveEnd() {
    // The page finishes the save after its status changed: the project and its sample file are
    // in place, no temporary file beside them, and the window has painted what follows.
    const auto written = [](const std::string& file) {
        return !file.empty() && TemporaryFilesOf(file).empty();
    };
    return WaitFor([&] { return written(ProjectSampleFile()) && written(ProjectFile()); }) &&
           WaitForStillPicture();
}

bool CEditorSession::StartTransfer() {
    if (StartWithAGeneratedProject().empty())
        return false;
    ClickAt(kTransferButton);
    return WaitForStatus("Transferring...");
}

bool CEditorSession::Save() {
    KeyToEditor("ctrl+s");
    return SaveInChooser();
}

bool CEditorSession::SaveInChooser() {
    return SaveInChooser(kSaveTitle);
}

bool CEditorSession::SaveInChooser(const std::string& title, const std::string& name) {
    if (!WaitForWindow(title))
        return false;
    TestSupport::CX11Window chooser;
    chooser.Find(m_editor->Pid(), title);
    chooser.Focus();
    if (!WaitForStillPicture(chooser))
        return false;
    // The name's field has the focus of a save chooser. A folder is opened by its name and Return,
    // one at a time, as a user opens it: a path typed whole races the field's completion, which
    // fills in from a folder the chooser lists only once it has read it, and on a loaded machine
    // came in among the letters that followed.
    std::string rest = name;
    for (size_t slash; (slash = rest.find('/')) != std::string::npos; rest.erase(0, slash + 1)) {
        const wxImage before = chooser.Capture();
        Key("ctrl+a");
        Type(rest.substr(0, slash));
        Key("Return");
        if (!WaitFor([&] { return AreaDiffers(before, chooser.Capture(), wxRect(before.GetSize())); }) ||
            !WaitForStillPicture(chooser))
            return Failed("the save chooser did not open the folder " + rest.substr(0, slash));
    }
    if (!rest.empty()) {
        Key("ctrl+a");
        Type(rest);
    }
    ClickChooserButton(chooser.ScreenRect());
    return WaitFor([&] { return !HasWindow(title); });
}

int CEditorSession::Quit() {
    // A quit while work runs that the user did not start (the instrument's synchronisation after a
    // start, which a loaded machine makes late) is refused in a box: the user answers it and quits
    // again, until the work has ended.
    const std::string busy = "Operation In Progress";
    TestSupport::CLoadScaledClock clock;
    KeyToEditor("ctrl+q");
    while (WaitFor([&] { return !IsRunning() || HasWindow(busy); }) && IsRunning() && clock.Seconds() < 300) {
        if (!DismissWindow(busy))
            break;
        KeyToEditor("ctrl+q");
    }
    return WaitForEnd();
}

void CEditorSession::UnplugInstrument() {
    m_peer->Stop(SIGTERM);
}

void CEditorSession::HoldInstrument() {
    std::ofstream(AnswersHold()) << "held\n";
}

void CEditorSession::ReleaseInstrument() {
    fs::remove(AnswersHold());
}

bool CEditorSession::WaitForCloseAccepted() {
    return WaitFor([&] { return !m_trace.Traced("close").empty() || !IsRunning(); }) &&
           !m_trace.Traced("close").empty();
}

std::string CEditorSession::ErrorOutput() const {
    std::ifstream file(m_scratch / "editor-errors.txt");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

int CEditorSession::WaitForEnd() {
    if (WaitFor([&] { return !IsRunning(); }))
        return m_editor->Wait();
    // Said plainly and ended here, so that the test program goes on to its next test.
    Failed("the end after a quit, close or signal");
    ADD_FAILURE() << "The editor was still running 120 s (at the machine's load) after it was asked to end, "
                     "and was killed. "
                  << "Statuses: " << StatusHistory();
    ReportHang("still running 120 s after it was asked to end", "mainroad-no-end");
    kill(m_editor->Pid(), SIGKILL);
    m_editor->Wait();
    return -1;
}

void CEditorSession::ReportHang(const std::string& reason, const std::string& name) {
    if (IsRunning())
        MainRoad::ReportHang(m_editor->Pid(), reason, name);
}

void CEditorSession::Signal(int signal) {
    kill(m_editor->Pid(), signal);
}

bool CEditorSession::HasWindow(const std::string& title) {
    TestSupport::CX11Window window;
    return window.Find(m_editor->Pid(), title);
}

bool CEditorSession::WaitForWindow(const std::string& title) {
    return WaitFor([&] { return HasWindow(title); });
}

bool CEditorSession::DismissWindow(const std::string& title, const std::string& key) {
    TestSupport::CX11Window window;
    if (!window.Find(m_editor->Pid(), title))
        return Failed("no window \"" + title + "\" to dismiss");
    // Above the editor's window, as a window manager keeps a box over the window it belongs to:
    // the test display has none, and a raise of the editor's window that came late lay over it.
    Raise(window.Id());
    // Painted first, so that the key reaches the box as it shows its buttons.
    if (!WaitForStillPicture(window))
        return Failed(FailedBox(window, title, "was not shown painted"));
    window.Focus();
    if (!Key(key))
        return Failed("xdotool did not press " + key);
    return WaitFor([&] { return !HasWindow(title); }) ||
           Failed(FailedBox(window, title, "stayed after " + key));
}

std::string CEditorSession::FailedBox(const TestSupport::CX11Window& window, const std::string& title,
                                      const std::string& what) {
    TestSupport::SaveScreenshotImage(window.Capture(), "mainroad-failed-step-box");
    const wxRect box = window.ScreenRect();
    const wxPoint centre(box.x + box.width / 2, box.y + box.height / 2);
    return "the window \"" + title + "\" " + what +
           (window.IsTopmostAt(centre.x, centre.y) ? "" : ", another window lying over it");
}

void CEditorSession::HoldGenerations() {
    TestSupport::WriteFileBytes(GenerationGate(), "held\n");
}

void CEditorSession::ReleaseGenerations() {
    fs::remove(GenerationGate());
}

bool CEditorSession::Failed(const std::string& step) {
    m_failedStep = step;
    // What the editor and its chooser showed, kept beside the window tests' screenshots.
    TestSupport::SaveScreenshotImage(m_window.Capture(), "mainroad-failed-step-editor");
    TestSupport::CX11Window chooser;
    if (chooser.Find(m_editor->Pid(), kImportTitle))
        TestSupport::SaveScreenshotImage(chooser.Capture(), "mainroad-failed-step-chooser");
    return false;
}

void CEditorSession::Screenshot(const std::string& name) {
    // The trace runs ahead of the painting.
    WaitForStillPicture();
    TestSupport::SaveScreenshotImage(m_window.Capture(), name);
}

void CEditorSession::ScreenshotWindow(const std::string& title, const std::string& name) {
    TestSupport::CX11Window window;
    if (!window.Find(m_editor->Pid(), title) || !WaitForStillPicture(window)) {
        ADD_FAILURE() << "the window \"" << title << "\" was never shown painted and still";
        return;
    }
    TestSupport::SaveScreenshotImage(window.Capture(), name);
}

std::string
CEditorSession::ProjectFolderFile(const std::function<bool(const std::string&)>& extension) const {
    const fs::path projects = m_scratch.Path() / "home" / "VeskSampleEditor3Projects";
    if (fs::exists(projects))
        for (const auto& entry : fs::recursive_directory_iterator(projects))
            if (extension(entry.path().extension().string()))
                return entry.path().string();
    return {};
}

std::string CEditorSession::ProjectSampleFile() const {
    return ProjectFolderFile(IsSampleExtension);
}

std::set<int> CEditorSession::SavedRootKeys() const {
    std::istringstream project(TestSupport::ReadFileBytes(ProjectFile()));
    std::set<int> roots;
    for (std::string line; std::getline(project, line);)
        if (const size_t at = line.find("m_rootKey = "); at != std::string::npos)
            roots.insert(std::stoi(line.substr(at + 12)));
    return roots;
}

std::vector<std::string> CEditorSession::ProjectSampleFiles() const {
    std::vector<std::string> files;
    const fs::path projects = m_scratch.Path() / "home" / "VeskSampleEditor3Projects";
    if (fs::exists(projects))
        for (const auto& entry : fs::recursive_directory_iterator(projects))
            if (IsSampleExtension(entry.path().extension().string()))
                files.push_back(entry.path().string());
    return files;
}

std::string CEditorSession::ProjectFile() const {
    return ProjectFolderFile([](const std::string& extension) { return extension == ".vsmpproj"; });
}

uintmax_t CEditorSession::LargestTake() const {
    uintmax_t largest = 0;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(m_scratch.Path() / "tmp", error);
         it != fs::recursive_directory_iterator(); it.increment(error))
        if (it->path().extension() == ".wav")
            largest = std::max(largest, it->file_size(error));
    return largest;
}

std::vector<std::string> CEditorSession::TemporaryFilesOf(const std::string& file) {
    const fs::path path(file);
    const std::string prefix = "." + path.filename().string() + ".tmp-";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path.parent_path()))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            names.push_back(entry.path().filename().string());
    return names;
}

bool CEditorSession::InstrumentHoldsFile(const std::string& localPath) const {
    const fs::path local(localPath);
    const std::string bytes = TestSupport::ReadFileBytes(local);
    // The instrument names the file without its extension.
    const std::string suffix = "-" + local.stem().string();
    for (const auto& entry : fs::directory_iterator(m_scratch.Path() / "dump")) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string received = TestSupport::ReadFileBytes(entry.path());
        return !received.empty() && received.size() <= bytes.size() &&
               bytes.compare(bytes.size() - received.size(), received.size(), received) == 0;
    }
    return false;
}

std::vector<std::string> CEditorSession::InstrumentFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_scratch.Path() / "dump"))
        names.push_back(entry.path().filename().string());
    return names;
}

} // namespace MainRoad
