// Save As onto a USB stick's file system, FAT or exFAT through FUSE, which has no hard links: the
// take is copied into the project's "Media" there and the project is saved.
#include "ManagerFixture.h"

#include "tests/support/FuseDisk.h"
#include "tests/support/OwnMounts.h"

using namespace TestSupport;
namespace fs = std::filesystem;

namespace {

TEST_F(ManagerTest, SaveAsOntoAStickWithoutHardLinksKeepsTheTakes) {
    if (RanInOwnMountNamespace())
        return;
    // Both stay mounted: the second project holds the first one's take too.
    std::vector<std::unique_ptr<CFuseDisk>> sticks;
    for (const EStickFormat format : {EStickFormat::kFat, EStickFormat::kExFat}) {
        SCOPED_TRACE(NameOf(format));
        const std::string name = NameOf(format);
        const CFuseDisk& stick = *sticks.emplace_back(
            std::make_unique<CFuseDisk>(format, dir.Path() / (name + ".img"), dir.Path() / name, 64 << 20));
        ASSERT_TRUE(stick.IsMounted());
        const std::string take = WriteAudio(host.temp.Path() / ("rec_" + name + ".wav"), 880.0);
        AddMedia(Project(), take);
        const fs::path file = stick.Folder() / "Harp.vsmpproj";
        dialogs.boxes.clear();
        dialogs.files = {Chosen(file.string())};

        EXPECT_EQ(manager->SaveProjectAs(host.registry.GetProjectDir(), CProjectManager::kConsolidateTemp),
                  CProjectManager::kDone);
        EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.boxes[0].message;
        EXPECT_FALSE(manager->HasUnsavedChanges());
        EXPECT_TRUE(fs::is_regular_file(file));
        const fs::path media = stick.Folder() / "Media";
        EXPECT_EQ(MediaPaths().back(), (media / fs::path(take).filename()).string());
        EXPECT_EQ(ReadFileBytes(media / fs::path(take).filename()), ReadFileBytes(take));
    }
}

} // namespace
