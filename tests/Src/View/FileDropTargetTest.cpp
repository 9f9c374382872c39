// Drops through the drop target's own entry point, as the toolkit calls it with the names
// the desktop hands over.
#include "Src/View/FileDropTarget.h"

#include "app/core/App.h"
#include "app/core/Registry.h"
#include "tests/Src/View/ViewApp.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

namespace {

// Each test hands file names to one drop target and checks which way they went: to the frame's
// opened list, or to the import callback, which records them in imported and answers importAnswer.
// The frame and the registry outlive a test, so SetUp puts back the state that the checks compare
// with.
class FileDropTargetTest : public testing::Test {
protected:
    void SetUp() override {
        ViewTest::Frame().opened.clear();
        ViewTest::Frame().recModeInput = false;
        CApp::S_Get()->GetRegistry()->SetMediaDir("/media/before");
    }
    // Tests of other fixtures use the same frame, so the recording flag must not stay set after
    // the last test here.
    void TearDown() override { ViewTest::Frame().recModeInput = false; }

    bool Drop(std::initializer_list<const char*> names) {
        wxArrayString dropped;
        for (const char* name : names)
            dropped.Add(name);
        return target.OnDropFiles(10, 10, dropped);
    }

    std::vector<std::vector<std::string>> imported;
    bool importAnswer = true;
    // The callback reads importAnswer at the time of the drop, so a test may change it after
    // construction. The target stands after the members its callback uses, so they are built
    // before it and destroyed after it.
    CFileDropTarget target{[this](const wxArrayString& names) {
        imported.emplace_back(names.begin(), names.end());
        return importAnswer;
    }};
};

TEST_F(FileDropTargetTest, OneDocumentIsOpened) {
    // A Korvo 2's sample file is one as much as those of the later generations.
    for (const char* document : {"/p/Piano.vsmpproj", "/p/Old.vziproj", "/p/Piano.vsmp4", "/p/Organ.vsmp3",
                                 "/p/Piano.vsmp", "/p/PIANO.VSMPPROJ", "/p/Organ.Vsmp3", "/p/Harp.VSMP"}) {
        // Cleared for each name, so the comparison below shows that this drop opened exactly one
        // document.
        ViewTest::Frame().opened.clear();
        EXPECT_TRUE(Drop({document})) << document;
        EXPECT_EQ(ViewTest::Frame().opened, std::vector<std::string>{document});
    }
    EXPECT_TRUE(imported.empty());
    EXPECT_EQ(CApp::S_Get()->GetRegistry()->GetMediaDir(), "/media/before");
}

TEST_F(FileDropTargetTest, OtherFilesAndSeveralDocumentsAreImported) {
    const std::vector<std::vector<const char*>> drops = {{"/audio/a.wav"},
                                                         {"/p/Piano.vsmp", "/p/Organ.vsmp"},
                                                         {"/p/A.vsmpproj", "/p/B.vsmpproj"},
                                                         {"/audio/x.aif", "/p/C.vsmp4"}};
    for (const auto& drop : drops) {
        imported.clear();
        wxArrayString names;
        for (const char* name : drop)
            names.Add(name);
        EXPECT_TRUE(target.OnDropFiles(0, 0, names)) << drop[0];
        // Several names must arrive in a single import call; the assertion also guards the access
        // to imported[0].
        ASSERT_EQ(imported.size(), 1u) << drop[0];
        EXPECT_EQ(imported[0], std::vector<std::string>(drop.begin(), drop.end()));
        // The first name decides the folder: /audio/x.aif with /p/C.vsmp4 gives /audio.
        EXPECT_EQ(CApp::S_Get()->GetRegistry()->GetMediaDir(), wxFileName(drop[0]).GetPath()) << drop[0];
    }
    // Not cleared inside the loop, so this covers all four drops.
    EXPECT_TRUE(ViewTest::Frame().opened.empty());
}

TEST_F(FileDropTargetTest, AFailedImportLeavesTheMediaFolder) {
    importAnswer = false;
    EXPECT_FALSE(Drop({"/audio/broken.wav"}));
    // The import was tried, so the false comes from its answer and not from a refused drop.
    EXPECT_EQ(imported.size(), 1u);
    EXPECT_EQ(CApp::S_Get()->GetRegistry()->GetMediaDir(), "/media/before");
}

TEST_F(FileDropTargetTest, DropsWhileRecordingAreTakenAndIgnored) {
    ViewTest::Frame().recModeInput = true;
    // The answer is true although nothing happens; a document and an audio file are both tried
    // because they otherwise go different ways.
    EXPECT_TRUE(Drop({"/p/Piano.vsmpproj"}));
    EXPECT_TRUE(Drop({"/audio/a.wav"}));
    EXPECT_TRUE(ViewTest::Frame().opened.empty());
    EXPECT_TRUE(imported.empty());
    EXPECT_EQ(CApp::S_Get()->GetRegistry()->GetMediaDir(), "/media/before");
}

} // namespace
