/*
 * Encodes an in-memory instrument with one 2000-frame sample in the requested codec format and
 * writes the payload, byte by byte, to a file of the sample type.
 */
#include "SampleFiles.h"

#include "tests/lib/codec/CodecRoundTrip.h"

#include "lib/codec/util/VeskFile.h"

#include <gtest/gtest.h>

namespace ProductTest {

void WriteSampleFile(const wxString& path, Dufa::VeskSmp::EFormat format, bool factory) {
    CodecTest::SSynthInstrument instrument({{.m_id = 1, .m_frames = 2000}});
    instrument.m_attributes.AddCommon().UseEmbeddedName(factory);
    CodecTest::CRecordingProgress progress;
    const std::vector<uint8_t> payload = CodecTest::EncodePayload(
        Quarn::Codec::SCodec(format, Dufa::VeskSmp::kSubFormatB, Dufa::VeskSmp::kMetric32, 12), instrument,
        progress);
    Quarn::Codec::Util::DOdiOutputVeskFile file(path, Quarn::FileSystem::CFileType::s_kVSMP, 312, 0);
    for (const uint8_t byte : payload)
        file.PutU8(byte);
    // On failure this returns from the helper only; the calling test carries on.
    ASSERT_TRUE(file.Close());
}

} // namespace ProductTest
