/*
 * Constructing a CCategoryPresetSet writes six preset fields of a project according to its
 * category and subcategory, and these tests check the values and the change sets that come of it.
 * The fixture sets the category, scrambles the fields, and reads them back as a Row. Delivered()
 * hands over the change sets gathered since its last call, so a test calls it once to drop those
 * of its own preparation and again to see what the presets did.
 */
#include "app/singlepage/CategoryPresetSet.h"

#include "app/project/Project.h"
#include "lib/codec/Category.h"
#include "tests/app/project/OpsFixture.h"

#include <array>

using namespace TestSupport;
using namespace Dufa::VeskSmp;
using Project::EParamGlobal;
using Project::EParamPreset;

namespace {

// m_fltSlope, m_fltKBT, m_velTimbre, m_velAmpl, m_decay, m_release.
using Row = std::array<int32_t, 6>;
// The order must match the columns of Row, because Values() and Defaults() use one index for both.
constexpr EParamPreset kFields[] = {EParamPreset::m_fltSlope,  EParamPreset::m_fltKBT,
                                    EParamPreset::m_velTimbre, EParamPreset::m_velAmpl,
                                    EParamPreset::m_decay,     EParamPreset::m_release};

class CategoryPresetTest : public ProjectOpsTest {
protected:
    // The subcategory is stored as a uint8_t, so it has to lie between 0 and 255.
    void SetCategory(int32_t category, int32_t subCategory) {
        Project::CScopedAccess access(project);
        project.Category_Set(EParamGlobal::m_categoryCategory, SValue(category));
        project.Category_Set(EParamGlobal::m_categorySubCategory, SValue(static_cast<uint8_t>(subCategory)));
    }
    // Sets the six fields to values no category gives.
    void Scramble() {
        Project::CScopedAccess access(project);
        // Each value is built with the type the field already has. Without this step a row equal
        // to the fields' former values would pass with nothing written.
        for (const EParamPreset p : kFields)
            project.Preset_Set(p, SValue(project.Preset_Get().Get(p).GetType(), 9.0));
    }
    Row Values() const {
        Row row{};
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = project.Preset_Get().Get(kFields[i]).ToInt();
        return row;
    }
    Row Defaults() const {
        Row row{};
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = project.Preset_Get().GetDefault(kFields[i]).ToInt();
        return row;
    }
};

TEST_F(CategoryPresetTest, EachCategoryGetsItsPresetInOneChangeSet) {
    // Shared by the categories below that expect the same plain row, such as drums and effects.
    const Row plain = {0, 1, 1, 1, 5, 30};
    const struct {
        uint32_t category;
        int32_t subCategory;
        Row row;
    } cases[] = {
        {kCatBass, 0, {0, 1, 2, 2, 5, 23}},
        {kCatDrums, 0, plain},
        {kCatFreeReeds, 0, {0, 0, 0, 2, 5, 23}},
        {kCatFX, 0, plain},
        {kCatGuitar, 0, {0, 1, 2, 2, 5, 30}},
        {kCatOrgan, 0, {0, 2, 0, 1, 5, 30}},
        {kCatPercussion, 1, {0, 2, 1, 3, 5, 40}},
        {kCatPiano, 0, {0, 2, 3, 3, 5, 35}},
        {kCatStrings, 1, {0, 2, 1, 2, 5, 23}},
        {kCatStrings, 2, {0, 2, 0, 2, 5, 35}},
        {kCatStrings, 3, {0, 0, 0, 1, 5, 30}},
        {kCatSynth, 4, {1, 1, 2, 1, 5, 30}},
        {kCatVoice, 0, {0, 3, 0, 2, 5, 35}},
        {kCatBrass, 1, {0, 2, 3, 1, 5, 23}},
        {kCatBrass, 2, {0, 2, 3, 1, 5, 30}},
        {kCatOrchestral, 0, {0, 2, 1, 2, 5, 35}},
        {kCatMisc, 0, plain},
        {kCatUser, 0, plain},
        {kCatMellotron, 0, plain},
        {kCatRhythmic, 0, plain},
        {kCatWoodWind, 1, {0, 2, 0, 2, 5, 23}},
        {kCatWoodWind, 2, {0, 2, 0, 2, 5, 30}},
        {kCatUndefined, 0, plain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.category << "," << c.subCategory);
        SetCategory(static_cast<int32_t>(c.category), c.subCategory);
        Scramble();
        // Setting the category and scrambling deliver changes too; they are dropped here so that
        // the count below covers the presets alone.
        Delivered();
        const CCategoryPresetSet presets(project);
        EXPECT_EQ(Values(), c.row);
        const std::vector<Project::CSync> syncs = Delivered();
        ASSERT_EQ(syncs.size(), 1u);
        // Even m_decay, which is 5 in each row, must be flagged, since it comes from the scrambled
        // 9.
        for (const EParamPreset p : kFields)
            EXPECT_TRUE(syncs.front()[p]) << static_cast<int>(p);
    }
}

// The presets applied again, as each save does, change nothing and deliver no change set.
TEST_F(CategoryPresetTest, PresetsAppliedAgainDeliverNothing) {
    SetCategory(kCatPiano, 0);
    const CCategoryPresetSet first(project);
    Delivered();
    const CCategoryPresetSet again(project);
    EXPECT_TRUE(Delivered().empty());
}

TEST_F(CategoryPresetTest, StringsWithAnotherSubCategoryGetThePresetDefaults) {
    // Only subcategories 1 to 3 of the strings have rows in the table above; 0 falls back to the
    // defaults, which differ from the plain row.
    SetCategory(kCatStrings, 0);
    Scramble();
    const CCategoryPresetSet presets(project);
    EXPECT_EQ(Values(), Defaults());
    EXPECT_EQ(Defaults(), (Row{0, 2, 0, 0, 5, 30}));
}

TEST_F(CategoryPresetTest, TellsWhetherTheCategoryDynamicsAreOn) {
    EXPECT_FALSE(CCategoryPresetSet(project).IsDynamicsEnabled());
    project.Set(EParamGlobal::m_categoryDynamicsEnable, SValue(true));
    EXPECT_TRUE(CCategoryPresetSet(project).IsDynamicsEnabled());
}

} // namespace
