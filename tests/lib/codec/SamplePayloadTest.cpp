#include "SamplePayload.h"
#include "SectionFixtures.h"

#include <gtest/gtest.h>

using namespace CodecTest;
using namespace Dufa::VeskSmp;

TEST(SamplePayload, EverySectionReadsBackInEveryGeneration) {
    const CAttributes attributes = SampleAttributes();
    for (int format = 1; format <= 4; ++format) {
        for (ESubFormat sub : {kSubFormatA, kSubFormatB}) {
            const SCodec codec = Generation(format, sub);
            DOdiStreamMemory stream(WritePayload(codec, attributes));
            CAttributes read;
            const SReadBack back = ReadPayload(codec, stream, read, "Keys_Soft_Bright v3");
            EXPECT_EQ(back.header, kSecRead) << format;
            EXPECT_EQ(back.common, kSecRead) << format;
            EXPECT_EQ(back.category, kSecRead) << format; // generation 1 reads as Misc
            EXPECT_EQ(back.map, kSecRead) << format;
            EXPECT_EQ(back.program, kSecRead) << format;
            EXPECT_EQ(back.preset, kSecRead) << format;
            EXPECT_EQ(back.meta, format >= 3 ? kSecRead : kSecAbsent) << format;
            ASSERT_EQ(back.strokes, (std::vector<unsigned>{0, 0, 0})) << format;
            EXPECT_EQ(back.samples[0].size(), 64u) << format;
            EXPECT_EQ(back.samples[1].size(), 128u) << format;

            EXPECT_EQ(read.GetCommon().m_name1, "Keys");
            EXPECT_EQ(read.GetCommon().m_name3, "Bright");
            EXPECT_EQ(read.GetCategory()->m_mainCat, format == 1 ? kCatMisc : kCatPiano);
            // The fourth generation stores only its own preset values.
            if (format <= 3)
                EXPECT_EQ(read.GetPreset()->m_p5.m_value[1], 2u);
            else
                EXPECT_EQ(read.GetPreset()->m_p9.m_value[25], 3u);
            EXPECT_EQ(read.HasProgram(), format == 1);
            const auto& zones = read.GetMap().GetZoneList();
            // Old generations come back as one zone per stroke, with root keys from the stroke sections.
            ASSERT_EQ(zones.size(), format <= 2 ? 3u : 2u) << format;
            EXPECT_EQ(zones[0].GetRootKey(), 72u);
            EXPECT_EQ(zones[0].GetNoteExtend_Hi(), 127);
            EXPECT_EQ(zones.back().GetRootKey(), 48u);
            EXPECT_EQ(zones.back().GetNoteExtend_Hi(), 60);
        }
    }
}
