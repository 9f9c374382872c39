// The version checks the conversions run on a program file before they load it, and the
// layout a Korvo 3 program is loaded with.
#include "converter/holmi2_to_lumbra6.h"
#include "converter/korvo3_upgrade.h"
#include "converter/lumbra5_to_lumbra6.h"

#include "tests/support/ProgramBuilder.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

using file_header::SVersion;
using programConverter::EConversionResult;

using FCheckVersion = EConversionResult (*)(const std::string&, SVersion&);

// One row of the version table: which check runs, on a file of which version, and what it must
// answer. The model also serves as the file name.
struct SProgramVersionCase {
    const char* model;
    FCheckVersion check;
    // The layout used to write the test file. It has to suit the version: the 2.x rows of korvo3
    // are built with the format 2 layout.
    const SArchiveConfig* layout;
    SVersion version;
    EConversionResult expected;
};

constexpr EConversionResult kSupported = programConverter::EConversionResult_Converted;
constexpr EConversionResult kNotSupported = programConverter::EConversionResult_VersionNotSupported;

const SProgramVersionCase kVersionCases[] = {
    {"lumbra5", lumbra5::checkVersion, &lumbra5::ArchiveConfig, {1, 1}, kSupported},
    {"lumbra5", lumbra5::checkVersion, &lumbra5::ArchiveConfig, {1, 0}, kNotSupported},
    {"lumbra5", lumbra5::checkVersion, &lumbra5::ArchiveConfig, {1, 2}, kNotSupported},
    {"lumbra5", lumbra5::checkVersion, &lumbra5::ArchiveConfig, {2, 1}, kNotSupported},
    {"holmi2", holmi2::checkVersion, &holmi2::ArchiveConfig, {1, 0}, kSupported},
    {"holmi2", holmi2::checkVersion, &holmi2::ArchiveConfig, {1, 2}, kSupported},
    {"holmi2", holmi2::checkVersion, &holmi2::ArchiveConfig, {1, 3}, kNotSupported},
    {"holmi2", holmi2::checkVersion, &holmi2::ArchiveConfig, {2, 0}, kNotSupported},
    {"holmi2", holmi2::checkVersion, &holmi2::ArchiveConfig, {0, 2}, kNotSupported},
    {"korvo3", korvo3::checkVersion, &korvo3format2::ArchiveConfig, {2, 0}, kNotSupported},
    {"korvo3", korvo3::checkVersion, &korvo3format2::ArchiveConfig, {2, 1}, kSupported},
    {"korvo3", korvo3::checkVersion, &korvo3format2::ArchiveConfig, {2, 9}, kSupported},
    {"korvo3", korvo3::checkVersion, &korvo3::ArchiveConfig, {3, 0}, kSupported},
    {"korvo3", korvo3::checkVersion, &korvo3::ArchiveConfig, {3, 4}, kSupported},
    {"korvo3", korvo3::checkVersion, &korvo3::ArchiveConfig, {3, 5}, kNotSupported},
    {"korvo3", korvo3::checkVersion, &korvo3::ArchiveConfig, {1, 4}, kNotSupported},
    {"korvo3", korvo3::checkVersion, &korvo3::ArchiveConfig, {4, 0}, kNotSupported},
};

TEST(ProgramVersion, ChecksTheVersionOfTheFile) {
    TestSupport::CScratchDir dir;
    for (const SProgramVersionCase& c : kVersionCases) {
        // Rows of the same model write to the same path, so each save replaces the file of the row
        // before.
        const std::string path =
            TestSupport::CProgramBuilder(*c.layout).SetVersion(c.version).Save(dir / c.model);
        SVersion read;
        EXPECT_EQ(c.check(path, read), c.expected) << c.model << " " << file_header::to_string(c.version);
        // The version is handed back for refused files too, so a caller can still name it to the
        // user.
        EXPECT_EQ(read, c.version);
    }
}

TEST(ProgramVersion, AFileThatCannotBeReadIsAnError) {
    TestSupport::CScratchDir dir;
    // Four bytes give the container's magic and nothing after it, so the file opens but its
    // version can't be read.
    TestSupport::WriteFileBytes(dir / "short", "TBIN");
    // All three checks have the same signature, which lets one loop cover them. A file that can't
    // be read must come back as an error, not as an unsupported version.
    for (FCheckVersion check : {lumbra5::checkVersion, holmi2::checkVersion, korvo3::checkVersion}) {
        SVersion read;
        EXPECT_EQ(check(dir / "missing", read), programConverter::EConversionResult_Error);
        EXPECT_EQ(check(dir / "short", read), programConverter::EConversionResult_Error);
    }
}

// Choosing a layout is separate from accepting a version: 3.9 and 1.0 get one here, though the
// table above shows versions past 3.4 and of major 1 being refused. Major 3 selects the current
// layout, 1 and 2 the format 2 one.
TEST(ProgramVersion, Korvo3ProgramsLoadWithTheLayoutOfTheirFormat) {
    const std::pair<SVersion, const SArchiveConfig*> cases[] = {{{3, 0}, &korvo3::ArchiveConfig},
                                                                {{3, 9}, &korvo3::ArchiveConfig},
                                                                {{2, 1}, &korvo3format2::ArchiveConfig},
                                                                {{1, 0}, &korvo3format2::ArchiveConfig}};
    for (const auto& [version, layout] : cases) {
        const SArchiveConfig config = korvo3::getArchiveConfig(version);
        // The chosen layout is recognised by its default header, its mode and the number of
        // parameters in its first buffer.
        EXPECT_EQ(config.m_defaultHeader, layout->m_defaultHeader);
        EXPECT_EQ(config.m_mode, layout->m_mode);
        EXPECT_EQ(CArchive(config).GetAllBuffers()[0].GetAllParamInfos().size(),
                  CArchive(*layout).GetAllBuffers()[0].GetAllParamInfos().size());
    }
}

} // namespace
