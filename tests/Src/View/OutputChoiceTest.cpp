// The choice of the sample format and the overwrite rule, without windows.
#include "Src/View/OutputChoice.h"

#include "lib/product/PartitionKinds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace OutputChoice;

// The two directions are not exact inverses: the setting 7 gives vsmp3, and vsmp3 gives back 0.
TEST(OutputChoiceTest, SettingAndFormatMapBothWays) {
    // Numbers outside 0 to 2, such as 7 and -1, fall back to vsmp3.
    const std::pair<int32_t, Project::EOutputCodec> settingToFormat[] = {
        {2, kCodecVsmp4}, {1, kCodecVsmp}, {0, kCodecVsmp3}, {7, kCodecVsmp3}, {-1, kCodecVsmp3}};
    for (const auto& [setting, format] : settingToFormat)
        EXPECT_EQ(FormatFromSetting(setting), format) << setting;
    // The last entry is a plain number turned into a codec, and it gives the setting 0.
    const std::pair<Project::EOutputCodec, int32_t> formatToSetting[] = {
        {kCodecVsmp4, 2}, {kCodecVsmp, 1}, {kCodecVsmp3, 0}, {Project::EOutputCodec(2), 0}};
    for (const auto& [format, setting] : formatToSetting)
        EXPECT_EQ(SettingFromFormat(format), setting) << format;
}

// The arguments are the setting, whether an instrument is ready, and its partition. The setting
// stands when no instrument is ready, when there is no partition, or when the partition accepts
// neither format.
TEST(OutputChoiceTest, TheReadyInstrumentsSampleLibraryOverrulesTheSetting) {
    const Quarn::Product::SPartitionSampLibV4 v4;
    const Quarn::Product::SPartitionSampLibV3 v3;
    const Quarn::Product::SPartition nothing(Quarn::Product::kPartitionProgram, "Program", "program");
    EXPECT_EQ(Preferred(0, false, &v4), kCodecVsmp3) << "no instrument ready";
    // The setting 1 alone would give vsmp; the ready instrument's library changes it to vsmp4.
    EXPECT_EQ(Preferred(1, true, &v4), kCodecVsmp4);
    EXPECT_EQ(Preferred(2, true, &v3), kCodecVsmp3) << "vsmp3 but not vsmp4";
    EXPECT_EQ(Preferred(2, true, &nothing), kCodecVsmp4) << "a partition that accepts nothing";
    EXPECT_EQ(Preferred(1, true, nullptr), kCodecVsmp);
}

TEST(OutputChoiceTest, OnlyAFileOfUnknownChecksumAfterAnEarlierGenerationAsks) {
    struct SCase {
        uint32_t crcProj, fileCrc;
        bool undoKnows, asks;
    };
    const SCase cases[] = {
        {kNoCrc, 0x1234, false, false}, // a project that never generated
        {0x1234, 0x1234, false, false}, // the file this project generated last
        {0x1234, 0x5678, true, false},  // a file of an earlier state of this project
        {0x1234, 0x5678, false, true},  // someone else's file
        {0x1234, kNoCrc, false, true},  // an unreadable file
        {kNothingGeneratedCrc, 0x5678, false, true},
    };
    // The numbers are printed with a failure, since the cases have no names of their own.
    for (const SCase& c : cases)
        EXPECT_EQ(AskBeforeOverwrite(c.crcProj, c.fileCrc, c.undoKnows), c.asks)
            << c.crcProj << " " << c.fileCrc;
}

// The record combines the checksums of the project's files, one per format, by exclusive or.
TEST(OutputChoiceTest, TheRecordCoversTheProjectsFileOfEachFormatAndNoOther) {
    // The three values have no bits in common, so no exclusive or of some of them equals another.
    // The first two combine to 0x3131.
    constexpr uint32_t kV3 = 0x1111, kV4 = 0x2020, kOther = 0x0404;
    struct SCase {
        const char* what;
        uint32_t record, target;
        std::vector<uint32_t> others;
        bool targetIsOwn;
        uint32_t ownOthers;
    };
    // With the record 0x3131, a target of 0x1111 and another file of 0x2020 match together, so
    // both are the project's own. Put 0x0404 in place of the target and neither 0x2020 nor the
    // combination 0x2424 matches, so nothing is recognised and the others count as 0.
    const SCase cases[] = {
        {"one format: the file's own checksum", kV3, kV3, {kNoCrc, kNoCrc}, true, 0},
        {"the file to write beside the other format's", kV3 ^ kV4, kV3, {kNoCrc, kV4}, true, kV4},
        {"the other format's file before the first of this one", kV4, kNoCrc, {kNoCrc, kV4}, false, kV4},
        {"another project's file beside the project's", kV4, kOther, {kNoCrc, kV4}, false, kV4},
        {"another project's file in place of the project's", kV3 ^ kV4, kOther, {kNoCrc, kV4}, false, 0},
        {"another project's file of the other format", kV3, kV3, {kNoCrc, kOther}, true, 0},
        {"an unreadable file", kV3, kNoCrc, {kNoCrc, kNoCrc}, false, 0},
        {"a project that recorded nothing", kNoCrc, kV3, {kNoCrc, kV4}, false, 0},
    };
    for (const SCase& c : cases) {
        // The function passed in decides whether a checksum is on record. An empty record must
        // match nothing, which is why it is tested first.
        const SOwnFiles own =
            OwnFiles(c.target, c.others, [&](uint32_t crc) { return c.record != kNoCrc && crc == c.record; });
        EXPECT_EQ(own.target, c.targetIsOwn) << c.what;
        EXPECT_EQ(own.others, c.ownOthers) << c.what;
    }
    // A checksum of an earlier state of the project counts as its record does.
    const SOwnFiles earlier = OwnFiles(kV3, {kV4}, [&](uint32_t crc) { return crc == (kV3 ^ kV4); });
    EXPECT_TRUE(earlier.target);
    EXPECT_EQ(earlier.others, kV4);
}

} // namespace
