// The progress calculator: phases weighted into one overall percentage.
#include "lib/filemanager/feature/ProgCalc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Quarn::FileManager::Feature::CProgCalc;

// A case adds the stages in order, calls IncStage as often as stage says, and then expects total
// for a current stage that is stagePercent done.
struct SCase {
    std::vector<CProgCalc::EWeight> stages;
    uint32_t stage;
    double stagePercent;
    double total;
};

class ProgCalcTest : public testing::TestWithParam<SCase> {};

TEST_P(ProgCalcTest, WeighsTheCurrentStageIntoTheTotal) {
    const SCase& c = GetParam();
    CProgCalc calc;
    for (CProgCalc::EWeight weight : c.stages)
        calc.AddStage(weight);
    for (uint32_t i = 0; i < c.stage; ++i)
        calc.IncStage();
    EXPECT_NEAR(calc.GetTotalProgress(c.stagePercent), c.total, 0.001);
}

using W = CProgCalc;
INSTANTIATE_TEST_SUITE_P(
    Stages, ProgCalcTest,
    testing::Values(
        SCase{{W::kWeightSmall, W::kWeightMedium, W::kWeightLarge, W::kWeightMedium}, 2, 50.0, 50.820},
        SCase{{W::kWeightSmall, W::kWeightMedium, W::kWeightLarge, W::kWeightMedium}, 3, 0.0, 91.803},
        SCase{{W::kWeightSmall, W::kWeightLarge, W::kWeightMedium}, 1, 0.0, 1.786},
        SCase{{W::kWeightSmall, W::kWeightLarge, W::kWeightMedium}, 2, 0.0, 91.071},
        SCase{{W::kWeightSmall, W::kWeightLarge, W::kWeightMedium}, 2, 100.0, 100.0},
        // Without stages every total is 0, and so past the last stage.
        SCase{{}, 0, 70.0, 0.0}, SCase{{W::kWeightSmall, W::kWeightLarge}, 5, 50.0, 0.0}));

TEST(ProgCalcResetTest, StartsOverWithNewStages) {
    CProgCalc calc;
    calc.AddStage(CProgCalc::kWeightSmall);
    calc.AddStage(CProgCalc::kWeightLarge);
    calc.IncStage();
    // The small stage is done: 1 / 51 is 1.961 percent.
    EXPECT_NEAR(calc.GetTotalProgress(0.0), 1.961, 0.001);
    calc.Reset();
    EXPECT_EQ(calc.GetStageCnt(), 0u);
    EXPECT_EQ(calc.GetCurrentStage(), 0u);
    calc.AddStage(CProgCalc::kWeightMedium);
    calc.AddStage(CProgCalc::kWeightMedium);
    // Half of the first of two equal stages is 25 percent, so nothing of the old weights remains.
    EXPECT_NEAR(calc.GetTotalProgress(50.0), 25.0, 0.001);
}

TEST(ProgCalcResetTest, StagesAddedAfterTheFirstReadingDoNotChangeTheShares) {
    CProgCalc calc;
    calc.AddStage(CProgCalc::kWeightMedium);
    EXPECT_NEAR(calc.GetTotalProgress(50.0), 50.0, 0.001);
    // Were this stage counted, the next reading would be 25. The first reading has already fixed
    // the shares, so it stays at 50.
    calc.AddStage(CProgCalc::kWeightMedium);
    EXPECT_NEAR(calc.GetTotalProgress(50.0), 50.0, 0.001);
}

} // namespace
