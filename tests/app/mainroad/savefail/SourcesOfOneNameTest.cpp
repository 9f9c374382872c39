// Two media files of one name from different folders, as musicians' folders are full of them,
// through the toolbar's Consolidate Project: each keeps its own audio in a file of its own in
// "Media", and no question asks to replace the copy the consolidation has just written.
#include "tests/app/mainroad/EditorSession.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace MainRoad {
namespace {

namespace fs = std::filesystem;
using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

// The arrow beside the toolbar's Save button, whose menu holds Save As and Consolidate Project.
const wxPoint kSaveArrow{219, 71};
const std::string kOverwriteFile = "Overwrite file";
const std::string kFullNameKey = "m_fullName = ";

// The project file with its first two media files in folders of their own under one name, each
// with the audio it had; answers those two files.
std::vector<fs::path> GiveTwoMediaFilesOneName(const fs::path& project, const fs::path& folder) {
    std::istringstream lines(ReadFileBytes(project));
    std::string text;
    std::vector<fs::path> moved;
    for (std::string line; std::getline(lines, line); text += line + "\n") {
        const size_t key = line.find(kFullNameKey);
        if (moved.size() == 2 || key == std::string::npos)
            continue;
        const size_t value = key + kFullNameKey.size();
        const fs::path source = project.parent_path() / line.substr(value);
        const fs::path copy = folder / ("dup" + std::to_string(moved.size())) / "x.wav";
        fs::create_directories(copy.parent_path());
        fs::copy_file(source, copy);
        moved.push_back(copy);
        line = line.substr(0, value) + fs::relative(copy, project.parent_path()).string();
    }
    WriteFileBytes(project, text);
    return moved;
}

TEST(SourcesOfOneNameTest, ConsolidateKeepsEachSourceOfOneNameInAFileOfItsOwn) {
    CEditorSession editor;
    ASSERT_FALSE(editor.StartWithAGeneratedProject().empty()) << editor.StatusHistory();
    const fs::path project = editor.ProjectFile();
    ASSERT_EQ(editor.Quit(), 0) << editor.StatusHistory();
    editor.WaitForInstrumentEnd();
    const std::vector<fs::path> sources = GiveTwoMediaFilesOneName(project, editor.HomeFolder());
    ASSERT_EQ(sources.size(), 2u) << ReadFileBytes(project);
    ASSERT_NE(ReadFileBytes(sources[0]), ReadFileBytes(sources[1])) << "two tones";

    ASSERT_TRUE(editor.StartAgainWith(project.string()));
    ASSERT_TRUE(editor.WaitFor([&] { return editor.Status() == "Sample Instrument Not Transferred"; }))
        << editor.StatusHistory();
    ASSERT_TRUE(editor.WaitForStillPicture());
    editor.ClickAt(kSaveArrow);
    // The menu takes the keys that follow the click: its second entry.
    editor.KeyToEditor("Down Down Return");
    const fs::path media = project.parent_path() / "Media";
    // The project file names the copies once the consolidation has written it.
    ASSERT_TRUE(editor.WaitFor([&] {
        return editor.HasWindow(kOverwriteFile) || ReadFileBytes(project).find("Media/") != std::string::npos;
    })) << editor.StatusHistory();
    EXPECT_FALSE(editor.HasWindow(kOverwriteFile)) << "a question about the copy just written";
    if (editor.HasWindow(kOverwriteFile)) {
        ASSERT_TRUE(editor.DismissWindow(kOverwriteFile)) << "Yes, the default";
    }
    ASSERT_TRUE(editor.WaitForSaveEnd()) << editor.StatusHistory();

    EXPECT_EQ(ReadFileBytes(media / "x.wav"), ReadFileBytes(sources[0]));
    EXPECT_EQ(ReadFileBytes(media / "x (2).wav"), ReadFileBytes(sources[1]));
    const std::string text = ReadFileBytes(project);
    EXPECT_NE(text.find(kFullNameKey + "Media/x.wav"), std::string::npos) << text;
    EXPECT_NE(text.find(kFullNameKey + "Media/x (2).wav"), std::string::npos) << text;
    EXPECT_EQ(editor.Quit(), 0) << editor.StatusHistory();
}

} // namespace
} // namespace MainRoad
