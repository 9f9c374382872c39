#include "Lumbra6FamilyTable.h"

#include "lib/product/Lumbra5.h"
#include "tests/support/ScratchDir.h"

#include <filesystem>

using namespace Quarn::Product;

TEST(Lumbra5Model, AnswersItsTable) {
    ProductTest::ExpectModel(ProductTest::Lumbra6FamilyTable(45, "Vesk Lumbra 5", "vl5", "vl5b",
                                                             {{"Program", 0, "11"},
                                                              {"Program", 4, "15"},
                                                              {"Program", 5, "21"},
                                                              {"Program", 24, "55"},
                                                              {"Program", 25, "61"}}));
}

TEST(Lumbra5Model, RefusedBelowItsMinimumOsVersion) {
    std::unique_ptr<CProductBase> model;
    EXPECT_EQ(CProduct().New(SCaps{45, 99, 1, 8, 0}, model), kResultOSNotSupported);
    EXPECT_EQ(model, nullptr);
    EXPECT_EQ(CProduct().New(SCaps{45, 100, 1, 8, 0}, model), kResultOk);
    EXPECT_EQ(model->GetName(), "Vesk Lumbra 5");
}

TEST(Lumbra5Model, RefusesBackupsWithOneSampleFolder) {
    const struct {
        const char* folder;
        EArchive kind;
        int result;
    } cases[] = {
        {"Samp Lib/Samples", kArchiveBackup, 1},
        {"Samp Lib/Bank 1", kArchiveBackup, 0},
        {"Program", kArchiveBackup, 0},
        {"Samp Lib/Samples", kArchiveBundle, 0},
    };
    for (const auto& c : cases) {
        TestSupport::CScratchDir dir;
        std::filesystem::create_directories(dir / c.folder);
        CLumbra5 model(SCaps{45, 100});
        EXPECT_EQ(
            model.Archive_OnPostUnZip(c.kind, Quarn::FileSystem::CFolder(wxString(dir.Path().string())), 3),
            c.result)
            << c.folder;
        EXPECT_EQ(model.Archive_GetResultString(),
                  c.result == 0 ? wxString("Success")
                                : wxString("The backup archive you have selected does not match the Samp Lib "
                                           "bank configuration of the connected instrument.\n\nMay the force "
                                           "be with you."))
            << c.folder;
    }
}
