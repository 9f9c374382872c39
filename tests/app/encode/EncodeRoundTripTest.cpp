// The converted fixture through the codec's encode job into a sample file, and back through its
// decode job.
#include "EncodeFixture.h"

#include "tests/lib/codec/util/JobSupport.h"

#include <wx/filename.h>

using namespace EncodeTest;
using namespace Dufa::VeskSmp;

namespace {

class EncodeRoundTripTest : public EncodeFixture {};

TEST_F(EncodeRoundTripTest, TheDecoderReadsBackTheProject) {
    for (const Quarn::Codec::SCodec& codec :
         {Quarn::Codec::SCodec(kFormat3, kSubFormatB, kMetric24, 12), CodecTest::kGeneration4}) {
        SCOPED_TRACE(codec.m_format);
        const auto conversion = Convert(codec);
        const Codec::CEncodeName name(codec, dir.Path().string(), "Cello_Soft 3.2");
        const wxString path = name.GetInstrumentName();

        TestSupport::EnsureToolkit();
        const int threads = TestSupport::CountThreads();
        CodecTest::CJobRecorder recorder;
        {
            Quarn::Codec::Util::CEncodeBundle job(codec, path, recorder, recorder);
            ASSERT_EQ(job.EncodeAsync(conversion->ShareAttributes(), conversion->ShareStrokeList()),
                      Quarn::Codec::Util::kResultSuccess);
            CodecTest::WaitForReport(recorder.m_encodeResults, threads);
        }
        ASSERT_EQ(recorder.m_encodeResults, std::vector<Quarn::Codec::Util::EResult>{0});
        ASSERT_TRUE(wxFileName::FileExists(path));

        CodecTest::SDecodeOutcome decode;
        CodecTest::Decode(path, decode);
        ASSERT_EQ(decode.m_answer, Quarn::Codec::Util::kResultSuccess);
        ASSERT_EQ(decode.m_recorder.m_decodeResults, std::vector<Quarn::Codec::Util::EResult>{0});
        EXPECT_EQ(decode.m_codec.m_format, codec.m_format);

        const Quarn::Codec::CAttributes& sent = conversion->GetAttributes();
        const Quarn::Codec::CAttributes& read = decode.m_attributes;
        EXPECT_EQ(read.GetCommon().m_name1, "Cello");
        EXPECT_EQ(read.GetCommon().m_name3, "Soft");
        EXPECT_EQ(read.GetCommon().GetRevision(), 20u);

        // Zones with their key ranges and modes, and the strokes they hold.
        const auto& zones = read.GetMap().GetZoneList();
        ASSERT_EQ(zones.size(), 2u);
        for (size_t i = 0; i < zones.size(); ++i) {
            const auto& expected = sent.GetMap().GetZoneList()[i];
            SCOPED_TRACE(expected.GetRootKey());
            EXPECT_EQ(zones[i].GetRootKey(), expected.GetRootKey());
            EXPECT_EQ(zones[i].GetNoteExtend_Hi(), expected.GetNoteExtend_Hi());
            EXPECT_EQ(zones[i].GetNoteExtend_Lo(), expected.GetNoteExtend_Lo());
            EXPECT_EQ(zones[i].GetZoneMode(), expected.GetZoneMode());
            EXPECT_EQ(zones[i].GetZoneIsOneShot(), expected.GetZoneIsOneShot());
            EXPECT_EQ(zones[i].GetStrokeCnt(), 1u);
        }
        const auto& entries = read.GetMap().GetStrokeList();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].GetId(), plain);
        EXPECT_EQ(entries[1].GetId(), looped);
        EXPECT_NEAR(read.GetMap().GetGlobalLevel(), 6.02, 0.01);

        // The strokes with their loops.
        ASSERT_EQ(decode.m_strokes.size(), 2u);
        for (size_t i = 0; i < decode.m_strokes.size(); ++i) {
            const Quarn::Codec::SStrokeAttributes& expected =
                *conversion->GetStrokeList()[i]->GetAttributes();
            const Quarn::Codec::CSmpStreamBridge& source = *conversion->GetStrokeList()[i]->GetStream();
            const Quarn::Codec::SStrokeAttributes& stroke = *decode.m_strokes[i]->GetAttributes();
            const Quarn::Codec::CSmpStreamBridge& stream = *decode.m_strokes[i]->GetStream();
            SCOPED_TRACE(expected.m_id);
            EXPECT_EQ(stroke.m_id, expected.m_id);
            EXPECT_EQ(stroke.m_rootKey, expected.m_rootKey);
            EXPECT_EQ(stroke.m_loop, expected.m_loop);
            EXPECT_EQ(stream.GetChannelCnt(), source.GetChannelCnt());
            EXPECT_EQ(stream.GetEnd(), source.GetEnd());
            EXPECT_EQ(stream.GetSecondStart(), source.GetSecondStart());
            if (expected.m_loop) {
                EXPECT_EQ(stream.GetLoopBegin(), source.GetLoopBegin());
            }
        }

        // The third generation stores the third-generation record, the fourth its own from index 21 on.
        ASSERT_TRUE(read.HasPreset());
        if (codec.m_format == kFormat3) {
            EXPECT_EQ(read.GetPreset()->m_p7.m_value, sent.GetPreset()->m_p7.m_value);
        } else {
            const auto& p9 = read.GetPreset()->m_p9.m_value;
            const auto& written = sent.GetPreset()->m_p9.m_value;
            for (const size_t i : {21u, 23u})
                EXPECT_EQ(p9[i], written[i]) << i;
            for (size_t i = 24; i <= 64; ++i)
                EXPECT_EQ(p9[i], written[i]) << i;
            EXPECT_EQ(p9[23], 2u); // the random start
        }
        ASSERT_TRUE(read.HasCategory());
        EXPECT_EQ(read.GetCategory()->m_mainCat, kCatStrings);
        EXPECT_EQ(read.GetCategory()->m_subCat, 2);
    }
}

} // namespace
