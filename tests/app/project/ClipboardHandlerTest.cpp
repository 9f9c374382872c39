/*
 * Checks that a zone copied in one project can be pasted into another with its strokes still
 * playing the right files. Each test copies the zone of project a, may switch the current project
 * through the registered owner, and then calls GetZone. That call does more than return the zone:
 * it finds or adds the needed media in the current project and renumbers the strokes to match. The
 * clipboard is a singleton that the fixture creates before and destroys after each test.
 */
#include "app/project/ClipboardHandler.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "tests/app/project/ProjectFixtures.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <memory>
#include <vector>

using namespace Project;
using TestSupport::AddMedia;
using TestSupport::AddStroke;
using TestSupport::AddZone;

namespace {

// Stands in for the project manager. The clipboard pastes into whatever project this owner
// reports, so a test switches projects by assigning the pointer, which owns nothing.
class CCurrentOwner : public IProjectOwner {
public:
    CCurrentOwner() { S_Register(this); }
    // Clears the registration so that no pointer to a destroyed owner is left for the next test.
    ~CCurrentOwner() override { S_Register(nullptr); }
    CProject* GetProject() override { return current; }
    void SetProject(const CProject&) override {}
    CProject* current = nullptr;
};

class CCountingClipboardUI : public IClipboardHandlerUI {
public:
    void ClipboardHandler_UpdateUI() override { ++updates; }
    int updates = 0;
};

// Lists the media identifier of each stroke in zone order, which lets a test compare the whole
// renumbering at once.
std::vector<int32_t> FileIds(const CZone& zone) {
    std::vector<int32_t> ids;
    for (auto stroke = zone.Stroke_CBegin(); stroke != zone.Stroke_CEnd(); ++stroke)
        ids.push_back((*stroke)->Get(EParamStroke::m_fileID).ToInt());
    return ids;
}

// Project A: media 1 "/takes/a.wav" and 2 "/takes/b.wav"; zone 60 with four
// strokes playing 1, 2, 1, 2.
class ClipboardHandler : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_wx.IsOk());
        CClipboardHandler::S_Create();
        AddMedia(a, "/takes/a.wav");
        AddMedia(a, "/takes/b.wav");
        CZone& zone = AddZone(a, 60, 55, 84);
        for (int32_t file : {1, 2, 1, 2})
            AddStroke(a, zone, file);
        owner.current = &a;
    }
    void TearDown() override { CClipboardHandler::S_Destroy(); }

    static CClipboardHandler& Clipboard() { return *CClipboardHandler::S_Get(); }
    void Copy() { ASSERT_TRUE(Clipboard().AddZone(*a.Zone_GetFromRoot(60))); }

    wxInitializer m_wx;
    CCurrentOwner owner;
    CProject a{"a"};
    CProject b{"b"};
};

TEST_F(ClipboardHandler, EmptyUntilTheFirstCopyAndFullEverAfter) {
    CCountingClipboardUI ui;
    Clipboard().SetUI(&ui);
    EXPECT_FALSE(Clipboard().IsZoneInClipboard());
    EXPECT_EQ(Clipboard().GetZone(), nullptr);
    Copy();
    EXPECT_TRUE(Clipboard().IsZoneInClipboard());
    // The count runs from SetUI onwards, so it covers attaching the interface as well as the copy.
    EXPECT_EQ(ui.updates, 2);
    owner.current = &b;
    EXPECT_TRUE(Clipboard().IsZoneInClipboard());
    // The interface is a local of this test and is gone before TearDown destroys the clipboard, so
    // it has to be detached here.
    Clipboard().SetUI(nullptr);
}

TEST_F(ClipboardHandler, PastingIntoTheSameProjectAddsNothing) {
    Copy();
    const CZone* zone = Clipboard().GetZone();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(a.Media_Cnt(), 2);
    EXPECT_EQ(FileIds(*zone), (std::vector<int32_t>{1, 2, 1, 2}));
}

TEST_F(ClipboardHandler, PastingIntoAnotherProjectAddsTheFilesOnce) {
    // Takes identifier 1 in b, so the files known as 1 and 2 in a cannot keep their numbers and
    // must become 2 and 3.
    AddMedia(b, "/other/x.wav");
    Copy();
    owner.current = &b;
    const CZone* zone = Clipboard().GetZone();
    // Two copies for four strokes: b gets both files under its own new identifiers.
    ASSERT_EQ(b.Media_Cnt(), 3);
    EXPECT_EQ(b.Media_Get(2)->GetFullName(), "/takes/a.wav");
    EXPECT_EQ(b.Media_Get(3)->GetFullName(), "/takes/b.wav");
    EXPECT_EQ(FileIds(*zone), (std::vector<int32_t>{2, 3, 2, 3}));
    // The clipboard now knows the files under b's identifiers.
    Clipboard().GetZone();
    EXPECT_EQ(b.Media_Cnt(), 3);
    // Reads the zone through the pointer from the first call, so the second call must neither
    // replace the zone nor renumber it again.
    EXPECT_EQ(FileIds(*zone), (std::vector<int32_t>{2, 3, 2, 3}));
}

TEST_F(ClipboardHandler, RenumberedFilesAreNeverTakenForEachOther) {
    // b is empty: file 1 of a becomes 1 in b and file 2 becomes 2, but a
    // zone that plays file 2 first makes file 2 the first one b adds.
    CZone& zone = *a.Zone_GetFromIdX(129);
    // The identifiers are collected first because removing strokes during the walk would change
    // the very sequence being iterated.
    std::vector<int32_t> ids;
    for (auto stroke = zone.Stroke_CBegin(); stroke != zone.Stroke_CEnd(); ++stroke)
        ids.push_back((*stroke)->GetId());
    for (int32_t id : ids)
        zone.Stroke_Remove(id);
    for (int32_t file : {2, 1, 2})
        AddStroke(a, zone, file);
    Copy();
    owner.current = &b;
    const CZone* pasted = Clipboard().GetZone();
    ASSERT_EQ(b.Media_Cnt(), 2);
    EXPECT_EQ(b.Media_Get(1)->GetFullName(), "/takes/b.wav");
    EXPECT_EQ(b.Media_Get(2)->GetFullName(), "/takes/a.wav");
    // The two numbers swap: 2 becomes 1 and 1 becomes 2. Each stroke must be mapped once from its
    // old number. Replacing in two passes would turn 2, 1, 2 into 1, 1, 1 and then into 2, 2, 2.
    EXPECT_EQ(FileIds(*pasted), (std::vector<int32_t>{1, 2, 1}));
}

TEST_F(ClipboardHandler, AFileTheProjectHoldsUnderAnotherIdentifierIsUsed) {
    AddMedia(b, "/other/x.wav");
    AddMedia(b, "/takes/b.wav");
    Copy();
    owner.current = &b;
    const CZone* zone = Clipboard().GetZone();
    ASSERT_EQ(b.Media_Cnt(), 3);
    EXPECT_EQ(b.Media_Get(3)->GetFullName(), "/takes/a.wav");
    // b already holds b.wav as 2, so that number is used as it is, and only a.wav is added, as 3.
    EXPECT_EQ(FileIds(*zone), (std::vector<int32_t>{3, 2, 3, 2}));
}

TEST_F(ClipboardHandler, AReplacedFileIsAddedAgainUnderANewIdentifier) {
    Copy();
    // Identifier 2 still exists in a but now names another file. A match on the number alone would
    // make the strokes play the replacement, so the path has to agree too.
    a.Media_GetX(2)->SetFullName("/takes/replacement.wav");
    const CZone* zone = Clipboard().GetZone();
    ASSERT_EQ(a.Media_Cnt(), 3);
    EXPECT_EQ(a.Media_Get(3)->GetFullName(), "/takes/b.wav");
    EXPECT_EQ(FileIds(*zone), (std::vector<int32_t>{1, 3, 1, 3}));
}

TEST_F(ClipboardHandler, AStrokeWithoutItsFileInTheProjectContributesNoCopy) {
    // No media has identifier 9 in a, so there is no file to carry along. The stroke is still
    // pasted and keeps its 9, while the other four are mapped as usual.
    AddStroke(a, *a.Zone_GetFromIdX(129), 9);
    Copy();
    owner.current = &b;
    const CZone* zone = Clipboard().GetZone();
    EXPECT_EQ(b.Media_Cnt(), 2);
    EXPECT_EQ(FileIds(*zone), (std::vector<int32_t>{1, 2, 1, 2, 9}));
}

} // namespace
