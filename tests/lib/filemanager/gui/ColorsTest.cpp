// The shared list colours in the light and the dark GTK theme, switched as the desktop
// switches them, and two lists of the sample library painted in each.
#include "lib/filemanager/gui/Colors.h"
#include "tests/lib/filemanager/gui/ListFixture.h"
#include "tests/lib/filemanager/gui/Theme.h"

#include <wx/settings.h>

namespace {

using namespace FileManagerGuiTest;

struct SExpected {
    CColors::EColor index;
    wxColour light;
    wxColour dark;
};

const SExpected s_kTable[] = {
    {CColors::kTransferText, {0, 0, 0}, {200, 200, 200}},
    {CColors::kHighlightText, {255, 255, 255}, {255, 255, 255}},
    {CColors::kDisabledText, {200, 200, 200}, {200, 200, 200}},
    {CColors::kWaitingText, {0, 0, 0}, {200, 200, 200}},
    {CColors::kOddRow, {255, 255, 255}, {38, 38, 38}},
    {CColors::kEvenRow, {245, 245, 245}, {27, 27, 27}},
    {CColors::kHighlightRow, {56, 117, 216}, {34, 77, 127}},
    {CColors::kErrorRow, {255, 118, 118}, {59, 28, 28}},
    {CColors::kWarningRow, {255, 224, 139}, {50, 57, 74}},
};

// The colour set is a single object shared by the whole process, so a theme left switched would
// reach later tests. The fixture therefore always ends on the light theme.
class ColorsTest : public FileListTest {
protected:
    void TearDown() override {
        if (kThemeSwitchRuns)
            SwitchTheme(false);
        // Switching the desktop theme is not enough by itself: the shared set is told to read the
        // appearance again before the base class takes the windows down.
        CColors::S_Get().FollowAppearance();
        FileListTest::TearDown();
    }
    static void ExpectTable(bool dark) {
        const CColors& colors = CColors::S_Get();
        EXPECT_EQ(colors.IsDark(), dark);
        for (const SExpected& expected : s_kTable)
            EXPECT_EQ(colors.Get(expected.index), dark ? expected.dark : expected.light) << expected.index;
        // The window colour has no row in the table because it comes from the system theme and has
        // no fixed value.
        EXPECT_EQ(colors.Get(CColors::kWindow), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    }
};

TEST_F(ColorsTest, TheSetFollowsTheDesktopThemeAndSwitchesOnceForAllLists) {
    if (!kThemeSwitchRuns)
        GTEST_SKIP() << "no theme switch under ThreadSanitizer";
    ASSERT_TRUE(SwitchTheme(false));
    SModel model = SampleModel();
    AddSample(model, 0, 0, "Strings");
    AddSample(model, 0, 1, "Broken", 2);
    AddSample(model, 0, 2, "Voices");
    AddSample(model, 1, 0, "Organ");
    Connect(model);
    ASSERT_FALSE(HasFatalFailure());
    m_pane = std::make_unique<CTestPane>(*m_manager, kSampLib);
    // Both lists are given the same pane, so they show the same partition and differ only in the
    // settings made below.
    m_frame = new CListFrame({m_pane.get(), m_pane.get()}, wxPoint(0, 0), wxSize(1500, 300));
    int heard = 0;
    for (size_t i = 0; i < 2; ++i) {
        CFileListCtrl& list = m_frame->List(i);
        list.SetConfig(Config());
        list.RefreshProps(m_pane->Props());
        const wxArrayString headers = Headers();
        list.RefreshList(&headers, m_pane->Partition().GetFileListConst(), i == 1, false);
        list.Enable(true);
        list.Bind(wxEVT_SYS_COLOUR_CHANGED, [&](wxSysColourChangedEvent& event) {
            // The handler only counts. Without Skip the event would end here and the list would
            // not handle the colour change itself.
            ++heard;
            event.Skip();
        });
    }
    m_frame->List(0).Select(2);
    m_frame->Show();
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_frame->IsShownOnScreen(); }));
    Settle();
    ExpectTable(false);
    TestSupport::SaveScreenshot(*m_frame, "filelist-light");

    ASSERT_TRUE(SwitchTheme(true));
    // Each list has to hear of the change before the set is examined, and the count may go beyond
    // two if an event arrives more than once.
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return heard >= 2; }));
    Settle();
    ExpectTable(true);
    // False means that there was nothing left to switch: the set already matched the dark desktop
    // when this call came.
    EXPECT_FALSE(CColors::S_Get().FollowAppearance()) << "the first list switched the set for both";
    TestSupport::SaveScreenshot(*m_frame, "filelist-dark");

    ASSERT_TRUE(SwitchTheme(false));
    // The count has already passed two by now, so the way back waits for the set itself to turn
    // light.
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return !CColors::S_Get().IsDark(); }));
    ExpectTable(false);
}

} // namespace
