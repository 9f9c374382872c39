#include "lib/widget/FileDialog.h"

#include <gtest/gtest.h>

namespace {

using Quarn::Widget::CWildcard;

TEST(CWildcard, ExtensionsAreKeptOnceWhateverTheirCase) {
    CWildcard wildcard("Sample", "vsmp", "vsmp3");
    wildcard.AddExt("WAV");
    wildcard.AddExt("wav");
    wildcard.AddExt("VSMP");
    EXPECT_EQ(wildcard.GetExtensions().size(), 3u);
    EXPECT_EQ(wildcard.GetExt(), "vsmp");
    EXPECT_TRUE(wildcard.Contains("Wav"));
    EXPECT_FALSE(CWildcard().Contains("wav"));
}

TEST(CWildcard, FormatsTheToolkitFilter) {
    CWildcard unnamed;
    unnamed.AddExt("vsmp");
    unnamed.AddExt("vsmp3");
    const std::pair<CWildcard, const char*> table[] = {
        {CWildcard("Sample", "vsmp", "vsmp3"), "Sample (*.vsmp;*.vsmp3)|*.vsmp;*.vsmp3"},
        {unnamed, "(*.vsmp;*.vsmp3)|*.vsmp;*.vsmp3"},
        {CWildcard(), ""},
    };
    for (const auto& [wildcard, formatted] : table) {
        EXPECT_EQ(wildcard.GetFormatted(), formatted);
    }
}

TEST(CFileDialog, SaveNamesGetAnAcceptedExtension) {
    const CWildcard wildcard("Sample", "vsmp", "vsmp3");
    const std::pair<const char*, const char*> table[] = {
        {"/home/u/take.vsmp", "/home/u/take.vsmp"},    {"/home/u/take.VSMP", "/home/u/take.VSMP"},
        {"/home/u/take.vsmp3", "/home/u/take.vsmp3"},  {"/home/u/take", "/home/u/take.vsmp"},
        {"/home/u/take.txt", "/home/u/take.txt.vsmp"}, {"", ""},
    };
    for (const auto& [chosen, answered] : table) {
        EXPECT_EQ(Quarn::Widget::CFileDialog::CorrectSavePath(chosen, wildcard), answered) << chosen;
    }
    EXPECT_EQ(Quarn::Widget::CFileDialog::CorrectSavePath("/home/u/take", CWildcard()), "/home/u/take");
}

TEST(CFileDialog, FilterOfTheWildcardAndNothingChosenAnswersNothing) {
    Quarn::Widget::CFileDialog save(nullptr, "Save", "/tmp", "take", CWildcard("Sample", "vsmp"), wxFD_SAVE);
    EXPECT_EQ(save.GetWildcard(), "Sample (*.vsmp)|*.vsmp");
    EXPECT_EQ(save.GetPath(), "");
}

} // namespace
