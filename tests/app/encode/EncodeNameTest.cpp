#include "app/encode/EncodeName.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

using namespace Dufa::VeskSmp;
using Quarn::Codec::SCodec;

namespace {

const SCodec kCodecs[] = {
    SCodec(kFormat1, kSubFormatA, kMetricVoid, 0),
    SCodec(kFormat2, kSubFormatA, kMetricVoid, 0),
    SCodec(kFormat3, kSubFormatB, kMetric24, 12),
    SCodec(kFormat4, kSubFormatA, kMetric32, 5),
};
const char* const kExtensions[] = {"vsmp", "vsmp", "vsmp3", "vsmp4"};

TEST(EncodeName, AProjectOnDiskNamesTheFileBesideIt) {
    for (size_t i = 0; i < std::size(kCodecs); ++i) {
        const Codec::CEncodeName name(kCodecs[i], "/elsewhere", true, "/F/Cello.vsmpproj");
        EXPECT_EQ(name.GetInstrumentName(), wxString("/F/Cello.") + kExtensions[i]);
    }
    const Codec::CEncodeName name(kCodecs[3], "/elsewhere", true, "/F/Cello_Soft 3.2.vsmpproj");
    EXPECT_EQ(name.GetInstrumentName(), "/F/Cello_Soft 3.2.vsmp4");
    EXPECT_EQ(name.VSMP_GetMainName(), "Cello");
    EXPECT_EQ(name.VSMP_GetSubName(), "");
    EXPECT_EQ(name.VSMP_GetAuxName(), "Soft");
    EXPECT_EQ(name.VSMP_GetFormat(), 3u);
    EXPECT_EQ(name.VSMP_GetRevision(), 20u);
}

TEST(EncodeName, AProjectNotOnDiskNamesTheFileInTheFolderGiven) {
    const Codec::CEncodeName name(kCodecs[2], "/G/sub/..", false, "Cello");
    EXPECT_EQ(name.GetInstrumentName(), "/G/Cello.vsmp3");
    EXPECT_EQ(name.VSMP_GetMainName(), "Cello");
}

TEST(EncodeName, TheFormatsExtensionIsAppended) {
    const struct {
        const char* name;
        const char* path;
        const char* main;
        const char* sub;
        const char* aux;
        uint32_t format;
        uint32_t revision;
    } cases[] = {
        {"Name.wav", "/F/Name.wav.vsmp", "Name.wav", "", "", 0, 0},
        {"Keys_Soft_Bright v3", "/F/Keys_Soft_Bright v3.vsmp", "Keys", "Soft", "Bright", 1, 30},
        // The codec's splitter drops an extension of its own before it splits.
        {"Strings_Warm 3.12.vsmp3", "/F/Strings_Warm 3.12.vsmp3.vsmp", "Strings", "", "Warm", 3, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Codec::CEncodeName name(kCodecs[0], "/F", c.name);
        EXPECT_EQ(name.GetInstrumentName(), c.path);
        EXPECT_EQ(name.VSMP_GetMainName(), c.main);
        EXPECT_EQ(name.VSMP_GetSubName(), c.sub);
        EXPECT_EQ(name.VSMP_GetAuxName(), c.aux);
        EXPECT_EQ(name.VSMP_GetFormat(), c.format);
        EXPECT_EQ(name.VSMP_GetRevision(), c.revision);
    }
}

TEST(EncodeName, AHostileNameStaysInsideTheFolder) {
    TestSupport::CScratchDir dir;
    const wxString folder = dir.Path().string();
    const char* const names[] = {"../x",        "a/b",      "..",       ".",         "",
                                 "/etc/passwd", "a\\..\\b", "../../..", "x/../../y", "Cello\x01\n"};
    for (const char* hostile : names) {
        SCOPED_TRACE(hostile);
        for (const SCodec& codec : kCodecs) {
            const Codec::CEncodeName named(codec, folder, hostile);
            EXPECT_EQ(wxFileName(named.GetInstrumentName()).GetPath(), folder);
            // The same name as a project's name, and as the name of a project file where a file
            // can have that name.
            const Codec::CEncodeName project(codec, folder, false, hostile);
            EXPECT_EQ(wxFileName(project.GetInstrumentName()).GetPath(), folder);
            if (wxString(hostile).Contains("/"))
                continue;
            const Codec::CEncodeName file(codec, "/elsewhere", true, folder + "/" + hostile + ".vsmpproj");
            EXPECT_EQ(wxFileName(file.GetInstrumentName()).GetPath(), folder);
        }
    }
    const Codec::CEncodeName controls(kCodecs[3], folder, false, "Cello\x01\n");
    EXPECT_EQ(wxFileName(controls.GetInstrumentName()).GetFullName(), "Cello__.vsmp4");
}

} // namespace
