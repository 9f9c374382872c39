/*
 * Names are turned into numbers by asking the archive's layout for the name of one index after
 * another, and values are then written into the archive that the builder owns. The setters look
 * names up anew at each call and answer the builder itself, so calls can be chained. Changes stay
 * in memory until Save writes them, and Bytes reads back the file that Save wrote.
 */
#include "tests/support/ProgramBuilder.h"

#include "lib/foundation/BitStream.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace TestSupport {

CProgramBuilder::CProgramBuilder(const SArchiveConfig& layout) : m_archive(layout) {}

int BufferNumberIn(const CArchive& archive, const std::string& buffer) {
    const SArchiveConfig& layout = archive.GetArchiveConfig();
    // The layout only maps a number to a name, so the reverse is a search; the first match wins.
    for (size_t b = 0; b < archive.GetAllBuffers().size(); ++b)
        if (layout.m_bufferName(static_cast<int>(b)) == buffer)
            return static_cast<int>(b);
    // ADD_FAILURE does not end the test, so the caller carries on with -1.
    ADD_FAILURE() << "the layout has no buffer " << buffer;
    return -1;
}

int ParamNumberIn(const CArchive& archive, const std::string& buffer, const std::string& param) {
    const std::vector<SParamInfo>& table =
        archive.GetBuffer(BufferNumberIn(archive, buffer)).GetAllParamInfos();
    // The table can hold slots without a parameter; a name that matches only such a slot counts as
    // unknown.
    for (size_t p = 0; p < table.size(); ++p)
        if (table[p].IsPresent() && archive.GetArchiveConfig().m_paramName(static_cast<int>(p)) == param)
            return static_cast<int>(p);
    ADD_FAILURE() << "buffer " << buffer << " has no parameter " << param;
    return -1;
}

int ValueIn(const CArchive& archive, const std::string& buffer, const std::string& param) {
    return archive.GetValue(BufferNumberIn(archive, buffer), ParamNumberIn(archive, buffer, param));
}

int CProgramBuilder::BufferNumber(const std::string& buffer) const {
    return BufferNumberIn(m_archive, buffer);
}

int CProgramBuilder::ParamNumber(const std::string& buffer, const std::string& param) const {
    return ParamNumberIn(m_archive, buffer, param);
}

CProgramBuilder& CProgramBuilder::Set(const std::string& buffer, const std::string& param, int value) {
    // A refused value is a non-fatal failure: the rest of the chain still runs.
    EXPECT_TRUE(m_archive.SetValue(BufferNumber(buffer), ParamNumber(buffer, param), value))
        << buffer << " - " << param << " refuses " << value;
    return *this;
}

CProgramBuilder& CProgramBuilder::SetStored(const std::string& buffer, const std::string& param, int value) {
    const SParamInfo& info =
        m_archive.GetBuffer(BufferNumber(buffer)).GetParamInfo(ParamNumber(buffer, param));
    // The value is written as one 32-bit word, so an absent or wider field is left as it was,
    // without a test failure.
    if (!info.IsPresent() || info.m_bitWidth > 32)
        return *this;
    std::vector<uint8_t>& data = m_archive.GetData();
    // The stream takes its length in bits. The sum is unsigned, so negative values work: -3 with
    // an offset of 10 is stored as 7.
    Dufa::CBitStreamO(data.data(), static_cast<unsigned int>(data.size() * 8))
        .WrAtPos_U(static_cast<unsigned int>(info.m_bitPos),
                   static_cast<uint32_t>(value) + static_cast<uint32_t>(info.m_offset),
                   static_cast<unsigned int>(info.m_bitWidth));
    return *this;
}

CProgramBuilder& CProgramBuilder::SetVersion(file_header::SVersion version) {
    m_archive.SetVersionHeader(version);
    return *this;
}

CProgramBuilder& CProgramBuilder::SetPlace(uint16_t bank, uint16_t entry, uint32_t category) {
    file_header::SBINHeader& header = m_archive.GetBINHeader();
    header.m_bank = bank;
    // The header field is signed, so an entry of 65535 is held as -1.
    header.m_entry = static_cast<int16_t>(entry);
    header.m_category = category;
    return *this;
}

std::string CProgramBuilder::Save(const std::string& path) {
    // The path is answered even when saving failed; the failure shows only in the test's result.
    EXPECT_TRUE(m_archive.SaveFile(path)) << "cannot save " << path;
    return path;
}

std::string CProgramBuilder::Bytes(const std::string& scratchPath) {
    return ReadFileBytes(Save(scratchPath));
}

} // namespace TestSupport
