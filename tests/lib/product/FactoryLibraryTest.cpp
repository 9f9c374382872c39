#include "SampleFiles.h"

#include "tests/support/ScratchDir.h"

#include "lib/product/PartitionKinds.h"

#include <gtest/gtest.h>

using namespace Quarn::Product;
using Quarn::FileStream::CMetaData;

namespace {

CMetaData Version(uint32_t version) {
    CMetaData meta;
    meta.SetFileType(Quarn::FileSystem::CFileType::s_kVSMP);
    meta.SetVersion(version);
    return meta;
}

} // namespace

TEST(PartitionKinds, FourthGenerationLibraryRefusesThirdGenerationFactorySounds) {
    TestSupport::CScratchDir dir;
    const wxString factory = dir / "Factory.vsmp3";
    const wxString user = dir / "User.vsmp3";
    ProductTest::WriteSampleFile(factory, Dufa::VeskSmp::kFormat3, true);
    ProductTest::WriteSampleFile(user, Dufa::VeskSmp::kFormat3);

    const SPartitionSampLibV4_NotV3Factory samples;
    struct Case {
        wxString path;
        uint32_t version;
        int code;
    };
    const Case cases[] = {
        {factory, 312, 3},
        {factory, 300, 3},
        {factory, 399, 3},
        {factory, 400, 0},
        {factory, 299, 0},
        {user, 312, 0},
        {dir / "missing.vsmp3", 312, 0},
    };
    for (const Case& c : cases) {
        wxString message = "untouched";
        EXPECT_EQ(samples.IsFileSupportedEx(Version(c.version), Quarn::FileSystem::CFile(c.path), message),
                  c.code)
            << c.path << " " << c.version;
        EXPECT_EQ(message, c.code == 3
                               ? wxString("VSMP v3 Factory Library files are not supported.\nPlease use "
                                          "VSMP v4 Factory Library files.")
                               : wxString("untouched"));
    }
    // The other kinds take every file as far as this test goes.
    wxString message;
    EXPECT_EQ(
        SPartitionSampLibV4().IsFileSupportedEx(Version(312), Quarn::FileSystem::CFile(factory), message), 0);
}
