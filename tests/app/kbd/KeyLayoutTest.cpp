/*
 * Checks which type and position a key gets from its place in the range, and which range changes
 * the engine accepts. Each fixture test starts with fresh settings, a new engine and one
 * registered panel, whose refresh count shows whether a change was announced. The last test calls
 * LayOutKeys directly, without an engine.
 */
#include "app/kbd/KeyLayout.h"
#include "app/kbd/Engine.h"
#include "app/project/Settings.h"
#include "tests/app/kbd/KbdFixture.h"

#include <gtest/gtest.h>

using namespace Kbd;

class KeyLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        CSettings::Create("Vesk Sample Editor", 436, 1616);
        engine = std::make_unique<CEngine>(receiver);
        engine->Register(&panel);
    }
    void TearDown() override {
        // Set-up is undone in reverse, so the engine never outlives the settings it was created
        // under.
        engine.reset();
        CSettings::Destroy();
    }

    TestSupport::CRecordingReceiver receiver;
    TestSupport::CCountingPanel panel;
    std::unique_ptr<CEngine> engine;
};

TEST_F(KeyLayoutTest, TheEngineTakesTheEditorRange) {
    EXPECT_EQ(engine->GetLowestKey(), 17);
    EXPECT_EQ(engine->GetHighestKey(), 108);
    EXPECT_EQ(engine->GetKbdProps().lowestSynthKey, 17);
    EXPECT_EQ(engine->GetKbdProps().highestSynthKey, 108);
}

TEST_F(KeyLayoutTest, WhiteFromF0AndBlackFromFSharp0CountHalfWhiteKeys) {
    struct SCase {
        int key;
        EKeyType type;
        int position;
    };
    // A step from one white key to the next counts 2, so 108, the 54th white key, sits at 53 x 2 =
    // 106. Black keys count from 18 in the same steps, with a gap where two whites have no black
    // between them: 22 is at 4, 25 at 8.
    const SCase cases[] = {
        {17, kKeyWhite, 0},  {19, kKeyWhite, 2},  {21, kKeyWhite, 4},    {23, kKeyWhite, 6},
        {24, kKeyWhite, 8},  {26, kKeyWhite, 10}, {29, kKeyWhite, 14},   {108, kKeyWhite, 106},
        {18, kKeyBlack, 0},  {20, kKeyBlack, 2},  {22, kKeyBlack, 4},    {25, kKeyBlack, 8},
        {27, kKeyBlack, 10}, {30, kKeyBlack, 14}, {106, kKeyBlack, 102},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(engine->Get(c.key).type, c.type);
        EXPECT_EQ(engine->Get(c.key).position, c.position);
    }
}

TEST_F(KeyLayoutTest, KeysOutsideTheRangeKeepZeroProperties) {
    for (int key : {0, 16, 109, 126})
        EXPECT_EQ(engine->Get(key), CStaticKeyProps{}) << key;
    // 16 is a white E below F0, 109 a black C#8 above C8: both stay white at 0.
}

TEST_F(KeyLayoutTest, ARangeStartingOnABlackKey) {
    CStaticKeyboardProps props;
    props.lowestKey = props.lowestSynthKey = 22; // A#0
    props.highestKey = props.highestSynthKey = 26;
    engine->SetKbdRange(props);
    // Each colour counts from its own first key: 25 lies two white steps above 22, and 26 two
    // above 23, so both are at 4.
    EXPECT_EQ(engine->Get(22), (CStaticKeyProps{kKeyBlack, 0}));
    EXPECT_EQ(engine->Get(23), (CStaticKeyProps{kKeyWhite, 0}));
    EXPECT_EQ(engine->Get(25), (CStaticKeyProps{kKeyBlack, 4}));
    EXPECT_EQ(engine->Get(26), (CStaticKeyProps{kKeyWhite, 4}));
    EXPECT_EQ(engine->Get(17), CStaticKeyProps{});
}

TEST_F(KeyLayoutTest, SynthRangeOutsideTheKeyboardIsRefused) {
    const CStaticKeyboardProps before = engine->GetKbdProps();
    const int refreshes = panel.refreshes;
    // Each call breaks one bound by a single key; a refused range must change nothing and refresh
    // no panel.
    EXPECT_FALSE(engine->SetSynthRange(16, 100));
    EXPECT_FALSE(engine->SetSynthRange(20, 109));
    EXPECT_EQ(engine->GetKbdProps(), before);
    EXPECT_EQ(panel.refreshes, refreshes);

    EXPECT_TRUE(engine->SetSynthRange(36, 96));
    EXPECT_EQ(engine->GetKbdProps().lowestSynthKey, 36);
    EXPECT_EQ(engine->GetKbdProps().highestSynthKey, 96);
    EXPECT_EQ(panel.refreshes, refreshes + 1);
}

TEST(KbdLayOutKeys, AReversedRangeLaysNothingOut) {
    CStaticKeyboardProps props;
    props.lowestKey = 60;
    props.highestKey = 50;
    LayOutKeys(props);
    EXPECT_EQ(props.keys, CStaticKeyboardProps{}.keys);
}
