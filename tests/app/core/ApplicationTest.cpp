#include "app/core/Application.h"

#include <gtest/gtest.h>

using Quarn::CApplication;

namespace {

TEST(ApplicationIdentity, ConstructorsFillNameVersionBuildAndBranch) {
    {
        const CApplication plain;
        EXPECT_EQ(plain.GetName(), "Application");
        EXPECT_EQ(plain.GetVersion(), 0u);
        EXPECT_EQ(plain.GetAppVersionString(), "Application v0.00 build 0");
        EXPECT_EQ(CApplication::S_Get(), &plain);
    }
    {
        const CApplication release("Vesk Sample Editor", 436, 1616, 0);
        EXPECT_FALSE(release.IsBranchBuild());
        EXPECT_EQ(release.GetBuildFull(), "1616");
        EXPECT_EQ(release.GetAppVersionString(), "Vesk Sample Editor v4.36 build 1616");
    }
    {
        const CApplication branch("Editor", 101, "beta,3");
        EXPECT_TRUE(branch.IsBranchBuild());
        EXPECT_EQ(branch.GetBranchName(), "beta");
        EXPECT_EQ(branch.GetPatchLevel(), 3u);
        EXPECT_EQ(branch.GetBuild(), 0u);
        EXPECT_EQ(branch.GetBuildFull(), "3") << "a branch build shows its patch level";
        EXPECT_EQ(branch.GetAppVersionString(), "Editor v1.01 build beta_3");
    }
    {
        const CApplication lastComma("Editor", 100, "a,b,7");
        EXPECT_EQ(lastComma.GetBranchName(), "a,b");
        EXPECT_EQ(lastComma.GetPatchLevel(), 7u);
        const CApplication build("Editor", 100, "42");
        EXPECT_FALSE(build.IsBranchBuild());
        EXPECT_EQ(build.GetBuild(), 42u);
    }
    {
        const CApplication full("Editor", 250, 9, "9-rc2", "");
        EXPECT_EQ(full.GetBuildFull(), "9-rc2");
        EXPECT_EQ(full.GetAppVersionString(), "Editor v2.50 build 9-rc2");
    }
}

} // namespace
