/*
 * Fixes what each kind of partition sets up in its constructor and how it answers afterwards. The
 * tests for flags and version windows hold a function per row that makes the partition, since the
 * constructors take different arguments, and compare it through the SPartition base. The others
 * build a kind directly to check transcoding, names, extras and the category column. No partition
 * is shared between tests, which matters because enabling transcoding changes the object.
 */
#include "lib/product/PartitionKinds.h"
#include "lib/codec/Category.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Quarn::Product;
using Quarn::FileSystem::CFileExtension;
using Quarn::FileSystem::CFileType;

namespace {

// Given to the kinds that take their file spec from outside. The flags test never looks at the
// specs, so the same one serves for pipe, synth and settings alike.
const CFileSpec kProgramSpec(CFileExtension("vsp"), CFileType::s_kVSP);

// Holds both the expected row and the values read from a partition. Rows are filled by position,
// so a new flag must go into the same place here, in FlagsOf and in each row.
struct SFlags {
    EPartitionType type;
    const char* name;
    const char* entity;
    bool acceptsAnyFile, isBackedUp, isHidden, hasSecondPane, hasDedicatedBanks, showColExtra, showColDate,
        showColCategory, isDependencyTarget, isDateComparable;
    std::vector<ECheck> checks;
};

// Leaves name and entity empty, because the test compares those with the partition directly.
// Checks are objects, so they are reduced to their types, in order, to become comparable.
SFlags FlagsOf(const SPartition& p) {
    std::vector<ECheck> checks;
    for (const auto& check : p.checks)
        checks.push_back(check->GetType());
    // The values match the fields by position. Two bools in the wrong order would still compile.
    return {p.GetType(),
            "",
            "",
            p.acceptsAnyFile,
            p.isBackedUp,
            p.isHidden,
            p.hasSecondPane,
            p.hasDedicatedBanks,
            p.showColExtra,
            p.showColDate,
            p.showColCategory,
            p.isDependencyTarget,
            p.isDateComparable,
            checks};
}

} // namespace

TEST(PartitionKinds, TypesNamesFlagsAndChecks) {
    struct Case {
        // Each lambda returns a pointer to its own class, which std::function converts to one to
        // SPartition.
        std::function<std::unique_ptr<SPartition>()> make;
        SFlags flags;
    };
    const std::vector<ECheck> status{kCheckFileStatus};
    // The order counts, because the vectors are compared element by element: the file status check
    // comes before the count check.
    const std::vector<ECheck> statusAndCount{kCheckFileStatus, kCheckFileCntNonZero};
    // The ten bools follow the field order of SFlags: the flash row's false, false, true, true
    // means no arbitrary files, not backed up, hidden, with a second pane. The ROM flash row
    // differs from it in having no second pane, no date column and a second check. Only the piano
    // and sample kinds are dependency targets, and of the sample kinds the category column starts
    // with the third.
    const Case cases[] = {
        {[] { return std::make_unique<SPartitionNative>("RAMFS"); },
         {kPartitionNative,
          "RAMFS",
          "file",
          true,
          false,
          true,
          true,
          false,
          false,
          true,
          true,
          false,
          true,
          {}}},
        {[] { return std::make_unique<SPartitionFlash>(kPartitionPipe, "Pipe", "pipe", kProgramSpec); },
         {kPartitionPipe, "Pipe", "pipe", false, false, true, true, false, false, true, true, false, false,
          status}},
        {[] { return std::make_unique<SPartitionROMFlash>(kPartitionPipe, "Pipe", "pipe", kProgramSpec); },
         {kPartitionPipe, "Pipe", "pipe", false, false, true, false, false, false, false, true, false, false,
          statusAndCount}},
        {[] { return std::make_unique<SPartitionUserE2P>(kPartitionSynth, "Synth", "synth", kProgramSpec); },
         {kPartitionSynth, "Synth", "synth", false, true, false, true, false, false, false, true, false,
          false, status}},
        {[] { return std::make_unique<SPartitionHiddenE2P>(kPartitionNative, "Transient", kProgramSpec); },
         {kPartitionNative,
          "Transient",
          "file",
          false,
          true,
          true,
          false,
          false,
          false,
          false,
          false,
          false,
          false,
          {}}},
        {[] { return std::make_unique<SPartitionProgram>(kProgramSpec); },
         {kPartitionProgram, "Program", "program", false, true, false, true, false, false, false, true, false,
          false, status}},
        {[] { return std::make_unique<SPartitionLive>(kProgramSpec); },
         {kPartitionLive,
          "Live",
          "file",
          false,
          true,
          true,
          false,
          false,
          false,
          false,
          false,
          false,
          false,
          {}}},
        {[] { return std::make_unique<SPartitionSettings>("System", kProgramSpec); },
         {kPartitionSettings,
          "System",
          "file",
          false,
          true,
          true,
          false,
          false,
          false,
          false,
          false,
          false,
          false,
          {}}},
        {[] { return std::make_unique<SPartitionPianoV5>(); },
         {kPartitionPiano, "Zezud", "piano", false, true, false, false, true, false, false, false, true,
          false, status}},
        {[] { return std::make_unique<SPartitionPianoV6>(); },
         {kPartitionPiano, "Zezud", "piano", false, true, false, false, true, false, false, false, true,
          false, status}},
        {[] { return std::make_unique<SPartitionSampLibV1>(); },
         {kPartitionSampLib, "Samp Lib", "sample", false, true, false, false, false, true, false, false, true,
          true, status}},
        {[] { return std::make_unique<SPartitionSampLibV2>(); },
         {kPartitionSampLib, "Samp Lib", "sample", false, true, false, false, false, true, false, false, true,
          true, status}},
        {[] { return std::make_unique<SPartitionSampLibV3>(); },
         {kPartitionSampLib, "Samp Lib", "sample", false, true, false, false, false, true, false, true, true,
          true, status}},
        {[] { return std::make_unique<SPartitionSampLibV4>(); },
         {kPartitionSampLib, "Samp Lib", "sample", false, true, false, false, false, true, false, true, true,
          true, status}},
        {[] { return std::make_unique<SPartitionSampLibV4_NotV3Factory>(); },
         {kPartitionSampLib, "Samp Lib", "sample", false, true, false, false, false, true, false, true, true,
          true, status}},
        {[] { return std::make_unique<SPartitionPedal>(); },
         {kPartitionPedal, "Zezud Pedal", "file", false, false, true, false, false, false, false, false,
          false, false, statusAndCount}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<SPartition> partition = c.make();
        const SFlags got = FlagsOf(*partition);
        const SFlags& want = c.flags;
        SCOPED_TRACE(want.name);
        EXPECT_EQ(partition->GetName(), want.name);
        // None of these kinds has a description of its own, so the name is expected for both.
        EXPECT_EQ(partition->GetDesc(), want.name);
        EXPECT_EQ(partition->GetEntityName(), want.entity);
        EXPECT_EQ(got.type, want.type);
        EXPECT_EQ(got.acceptsAnyFile, want.acceptsAnyFile);
        EXPECT_EQ(got.isBackedUp, want.isBackedUp);
        EXPECT_EQ(got.isHidden, want.isHidden);
        EXPECT_EQ(got.hasSecondPane, want.hasSecondPane);
        EXPECT_EQ(got.hasDedicatedBanks, want.hasDedicatedBanks);
        EXPECT_EQ(got.showColExtra, want.showColExtra);
        EXPECT_EQ(got.showColDate, want.showColDate);
        EXPECT_EQ(got.showColCategory, want.showColCategory);
        EXPECT_EQ(got.isDependencyTarget, want.isDependencyTarget);
        EXPECT_EQ(got.isDateComparable, want.isDateComparable);
        EXPECT_EQ(got.checks, want.checks);
        // True for all the kinds in the table, and therefore not a field of SFlags.
        EXPECT_TRUE(partition->showColVersion);
    }
}

// Versions count in hundredths, so "5.x" covers 500 to 599, and the upper end belongs to the
// window: the sixth piano kind takes 699 and refuses 700.
TEST(PartitionKinds, VersionWindowsOfThePianoAndSampleKinds) {
    const CFileType vpno = CFileType::s_kVPNO;
    const CFileType vsmp = CFileType::s_kVSMP;
    struct Case {
        std::function<std::unique_ptr<SPartition>()> make;
        CFileType type;
        uint32_t version;
        ESupport support;
    };
    // An unknown version passes in the first two sample kinds and is refused by the third. A wrong
    // file type gets kSupportNotAccepted, a wrong version of the right type
    // kSupportVersionNotAccepted. The pedal kind takes 12345, far beyond the other windows.
    const Case cases[] = {
        {[] { return std::make_unique<SPartitionPianoV5>(); }, vpno, 500, kSupportOk},
        {[] { return std::make_unique<SPartitionPianoV5>(); }, vpno, 600, kSupportVersionNotAccepted},
        {[] { return std::make_unique<SPartitionPianoV6>(); }, vpno, 500, kSupportOk},
        {[] { return std::make_unique<SPartitionPianoV6>(); }, vpno, 699, kSupportOk},
        {[] { return std::make_unique<SPartitionPianoV6>(); }, vpno, 700, kSupportVersionNotAccepted},
        {[] { return std::make_unique<SPartitionSampLibV1>(); }, vsmp, 199, kSupportOk},
        {[] { return std::make_unique<SPartitionSampLibV1>(); }, vsmp, 200, kSupportVersionNotAccepted},
        {[] { return std::make_unique<SPartitionSampLibV1>(); }, vsmp, kUnknownVersion, kSupportOk},
        {[] { return std::make_unique<SPartitionSampLibV2>(); }, vsmp, 299, kSupportOk},
        {[] { return std::make_unique<SPartitionSampLibV2>(); }, vsmp, kUnknownVersion, kSupportOk},
        {[] { return std::make_unique<SPartitionSampLibV2>(); }, vsmp, 300, kSupportVersionNotAccepted},
        {[] { return std::make_unique<SPartitionSampLibV3>(); }, vsmp, 350, kSupportOk},
        {[] { return std::make_unique<SPartitionSampLibV3>(); }, vsmp, kUnknownVersion,
         kSupportVersionNotAccepted},
        {[] { return std::make_unique<SPartitionSampLibV4>(); }, vsmp, 450, kSupportOk},
        {[] { return std::make_unique<SPartitionSampLibV4>(); }, vsmp, 350, kSupportVersionNotAccepted},
        {[] { return std::make_unique<SPartitionPedal>(); }, CFileType::s_kVPDL, 12345, kSupportOk},
        {[] { return std::make_unique<SPartitionPedal>(); }, vpno, 500, kSupportNotAccepted},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<SPartition> partition = c.make();
        EXPECT_EQ(partition->GetFileTypeSupported(c.type, c.version), c.support)
            << partition->GetName() << " " << c.type.GetString() << " " << c.version;
    }

    // Labels, and the fifth generation ahead of the sixth.
    const SPartitionPianoV6 piano6;
    // The specs are indexed below, so the count has to hold first.
    ASSERT_EQ(piano6.fileSpecs.GetCnt(), 2u);
    EXPECT_EQ(piano6.fileSpecs[0].GetVersionInfo(), "5.x");
    EXPECT_EQ(piano6.fileSpecs[1].GetVersionInfo(), "6.x");
    // Version 800 fits neither window, and the lookup still comes back with the piano extension.
    EXPECT_EQ(piano6.fileSpecs.GetCreateFileExtension(vpno, 800).GetString(), "vpno");
    EXPECT_EQ(SPartitionSampLibV2().fileSpecs[0].GetVersionInfo(), "1.x or 2.x");
    EXPECT_EQ(SPartitionSampLibV1().fileSpecs[0].GetVersionInfo(), "1.x");
    const SPartitionSampLibV4 samples4;
    ASSERT_EQ(samples4.fileSpecs.GetCnt(), 1u);
    EXPECT_EQ(samples4.fileSpecs[0].GetExt().GetString(), "vsmp4");
    // The extension is "vsmp4" but the file type is the same as for the older sample kinds, so it
    // is the version window that keeps the generations apart.
    EXPECT_EQ(samples4.fileSpecs[0].GetType(), vsmp);
    EXPECT_EQ(samples4.fileSpecs[0].GetVersionInfo(), "4.x");
    EXPECT_EQ(SPartitionPianoV5::S_GetType(), vpno);

    const SPartitionNative native("RAMFS");
    // Despite its acceptsAnyFile flag, the native kind refuses a particular extension and accepts
    // just the one that stands for all extensions.
    EXPECT_EQ(native.GetFileExtensionSupported(CFileExtension("anything")), kSupportNotAccepted);
    EXPECT_EQ(native.GetFileExtensionSupported(CFileExtension::S_GetAllExtensions()), kSupportOk);
}

TEST(PartitionKinds, TranscodingCandidates) {
    // Not const, because enabling transcoding changes the partition.
    SPartitionSampLibV4 samples;
    EXPECT_EQ(samples.GetFileExtensionSupported(CFileExtension("vsmp3")), kSupportNotAccepted);
    EXPECT_FALSE(samples.IsTranscodeSupported(CFileExtension("vsmp3")));
    EXPECT_EQ(samples.GetFileExtWildcard(), "*.vsmp4");
    samples.EnableTranscode_VSMP3();
    // The extension was enabled in lower case and is asked for in upper case, so the comparison
    // ignores case.
    EXPECT_TRUE(samples.IsTranscodeSupported(CFileExtension("VSMP3")));
    // Enabling doesn't make the extension an accepted one. Code that wants to offer such a file
    // has to ask IsTranscodeSupported as well.
    EXPECT_EQ(samples.GetFileExtensionSupported(CFileExtension("vsmp3")), kSupportNotAccepted);
    // The kind's own extension stays first, and the candidate follows after a semicolon.
    EXPECT_EQ(samples.GetFileExtWildcard(), "*.vsmp4;*.vsmp3");

    SPartitionSampLibV3 older;
    // The extension this call enables is "vsmp", without a digit.
    older.EnableTranscode_VSMP2();
    EXPECT_TRUE(older.IsTranscodeSupported(CFileExtension("vsmp")));
    EXPECT_FALSE(older.IsTranscodeSupported(CFileExtension("vsmp4")));
}

// The tag is one digit, a dot and the digits up to the end of the name. "Grand 12.05" loses "2.05"
// and keeps the 1, and "Grand 5.3" keeps its trailing space. Without a digit on both sides of the
// dot, or with anything after the digits, the name stays as it is. A name that is all tag becomes
// empty.
TEST(PartitionKinds, PianoNamesLoseTheirVersionTag) {
    const SPartitionPianoV5 piano;
    struct Case {
        const char* name;
        const char* shown;
    };
    for (const Case& c :
         {Case{"Grand 5.3", "Grand "}, Case{"Grand 12.05", "Grand 1"}, Case{"Grand 5.", "Grand 5."},
          Case{"Grand", "Grand"}, Case{"Grand 5.3x", "Grand 5.3x"}, Case{"Grand x.3", "Grand x.3"},
          Case{".5", ".5"}, Case{"5.3", ""}})
        EXPECT_EQ(piano.FormatName(c.name), c.shown) << c.name;
}

// The name and the extra are cut from the same stored text by two functions that must agree on
// where it splits.
TEST(PartitionKinds, SampleNamesAndExtras) {
    struct Case {
        ENameFmt format;
        const char* name;
        const char* shown;
        const char* extra;
    };
    // With kNameFmtV1 a single underscore becomes a space, and a text after a second one is the
    // extra, cut at a "v" or "V" that a digit follows: "StudioV12 5.3" leaves "Studio", while
    // "vintage" stays whole. With kNameFmtV3 one underscore is enough to split, and a closing
    // number such as 4.1 is dropped. It goes with its space from a name, but "Vesk 4.1" as an
    // extra leaves "Vesk ". A number with two dots or a "v" in front stays.
    const Case cases[] = {
        {kNameFmtV1, "Strings_Warm", "Strings Warm", ""},
        {kNameFmtV3, "Strings_Warm", "Strings", "Warm"},
        {kNameFmtV1, "Big_Strings_Studio v2", "Big Strings", "Studio "},
        {kNameFmtV1, "Big_Strings_StudioV12 5.3", "Big Strings", "Studio"},
        {kNameFmtV1, "Big_Strings_vintage", "Big Strings", "vintage"},
        {kNameFmtV3, "Choir Aahs_Vesk 4.1", "Choir Aahs", "Vesk "},
        {kNameFmtV3, "Choir_", "Choir", ""},
        {kNameFmtV3, "Choir Aahs 4.1", "Choir Aahs", ""},
        {kNameFmtV3, "Choir Aahs 4.1.2", "Choir Aahs 4.1.2", ""},
        {kNameFmtV3, "Choir Aahs v4.1", "Choir Aahs v4.1", ""},
        {kNameFmtV1, "Choir Aahs 4.1", "Choir Aahs 4.1", ""},
        {kNameFmtV3, "Choir", "Choir", ""},
        {kNameFmtV1, "_", " ", ""},
        {kNameFmtV1, "A__", "A", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(S_FormatSampleName(c.name, c.format), c.shown) << c.name << " " << c.format;
        EXPECT_EQ(S_FormatSampleExtra(c.name, c.format), c.extra) << c.name << " " << c.format;
    }
    // The kinds use the first-generation rule up to the second generation and the third-generation rule
    // after.
    EXPECT_EQ(SPartitionSampLibV2().FormatName("Strings_Warm"), "Strings Warm");
    // The same text as in the line above, which now splits because this kind works by the
    // third-generation rule. The next line picks up the other part.
    EXPECT_EQ(SPartitionSampLibV4().FormatName("Strings_Warm"), "Strings");
    EXPECT_EQ(SPartitionSampLibV4().FormatExtra("Strings_Warm"), "Warm");
}

TEST(PartitionKinds, SampleCategoryColumn) {
    using namespace Dufa::VeskSmp;
    // A sub-category shows its own text, and sub 0 shows the main category's: strings with sub 2
    // give "Ensemble Strings", bass with 0 gives "Bass".
    const SPartitionSampLibV4 samples;
    EXPECT_EQ(samples.FormatCategory(0), "");
    EXPECT_EQ(samples.FormatCategory(EncodeCategory(kCatStrings, 2)), "Ensemble Strings");
    EXPECT_EQ(samples.FormatCategory(EncodeCategory(kCatBass, 0)), "Bass");
    EXPECT_EQ(samples.FormatCategory(EncodeCategory(kCatPiano, 0)), "Zezud");
    // A main number without a name leaves the column empty, just like category 0, so neither case
    // puts a bare number in front of the user.
    EXPECT_EQ(samples.FormatCategory(EncodeCategory(40, 0)), "");
}
