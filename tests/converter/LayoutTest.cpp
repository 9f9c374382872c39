// Guards the constant layout tables: their shape (every buffer tiled from its first bit
// without gap or overlap, behind its size byte), counts, defaults and the new programs
// they make, byte for byte.
#include "converter/holmi2_archive.h"
#include "converter/korvo3_archive.h"
#include "converter/korvo3format2_archive.h"
#include "converter/korvo4_archive.h"
#include "converter/lumbra5_archive.h"
#include "converter/lumbra6_archive.h"

#include "lib/foundation/BitStream.h"
#include "tests/support/ProgramBuilder.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

using file_header::SVersion;
using TestSupport::CProgramBuilder;

// What one layout is expected to look like. The numbers are written out here and not computed from
// the tables, since a change to a table would otherwise change its own expectation with it.
struct SLayoutCase {
    // Also used as the suffix of the test names, where GoogleTest accepts only letters, digits and
    // underscores and needs each name to be unique, and as a file name in LayoutFiles.
    const char* name;
    const SArchiveConfig* config;
    int mode;
    // Exactly four characters are read from this for the file header. SavedProgramLoadsBackTheSame
    // also uses it as the file extension.
    const char* tag;
    // Major version times 100 plus the minor one, in step with the next field: 313 belongs to {3,
    // 13}. The same number opens the program data in four bytes, highest first, so 304 shows up in
    // leadingBytes as 00 00 01 30.
    uint32_t binVersion;
    SVersion version;
    size_t buffers;
    // Every buffer has a table entry for each parameter of the model, whether it uses the
    // parameter or not.
    size_t params;
    // Table entries that are present, summed over the buffers. For lumbra5 that is 113 out of 6
    // times 75.
    size_t descriptions;
    // Size of the program data with the four version bytes and all size bytes, but without the
    // file header.
    size_t dataBytes;
    // Each size byte is followed by that many bytes of its buffer, and then by the next size byte.
    // In lumbra5 position 4 holds 12, so the next one is at 4 + 1 + 12 = 17, and the last one ends
    // the data at 179 + 1 + 57 = 237.
    std::vector<std::pair<size_t, uint8_t>> sizeBytes; // position, bytes of the buffer
    // The start of a new program: the version, the first size byte and the first bytes of the
    // first buffer with their defaults.
    std::vector<uint8_t> leadingBytes;
    const char* firstBuffer;
    const char* lastBuffer;
    // The model whose programs the layout reads; a model's layouts read each other's tags.
    const char* model;
};

// Shared by holmi2 and lumbra6, whose buffers have the same sizes although their parameters
// differ. It has to stay above kLayouts, which copies it while the globals of this file are
// initialized in order.
const std::vector<std::pair<size_t, uint8_t>> kElevenBuffers = {{4, 10},   {15, 5},   {21, 13}, {35, 13},
                                                                {49, 21},  {71, 21},  {93, 5},  {99, 20},
                                                                {120, 20}, {141, 21}, {163, 21}};

// The two Korvo 3 layouts agree in buffer count, version and total size but not in the sizes of
// single buffers: the second one has 15 bytes in korvo3format2 and 14 in korvo3. A test that
// looked only at totals would not tell them apart.
const SLayoutCase kLayouts[] = {
    {"lumbra5",
     &lumbra5::ArchiveConfig,
     0,
     "vl5p",
     101,
     {1, 1},
     6,
     75,
     113,
     237,
     {{4, 12}, {17, 39}, {57, 31}, {89, 31}, {121, 57}, {179, 57}},
     {0x00, 0x00, 0x00, 0x65, 0x0C, 0x10, 0x30, 0x20},
     "MultiCom",
     "SynthB",
     "lumbra5"},
    {"holmi2",
     &holmi2::ArchiveConfig,
     0,
     "vh2p",
     102,
     {1, 2},
     11,
     84,
     216,
     185,
     kElevenBuffers,
     {0x00, 0x00, 0x00, 0x66, 0x0A, 0x18, 0x10, 0x06},
     "MultiCom",
     "SynFxB",
     "holmi2"},
    {"lumbra6",
     &lumbra6::ArchiveConfig,
     0,
     "vl6p",
     102,
     {1, 2},
     11,
     87,
     219,
     185,
     kElevenBuffers,
     {0x00, 0x00, 0x00, 0x66, 0x0A, 0x10, 0x14, 0x03},
     "MultiCom",
     "SynFxB",
     "lumbra6"},
    {"korvo3format2",
     &korvo3format2::ArchiveConfig,
     0,
     "vk3p",
     304,
     {3, 4},
     19,
     282,
     636,
     548,
     {{4, 17},
      {22, 15},
      {38, 42},
      {81, 53},
      {135, 9},
      {145, 26},
      {172, 26},
      {199, 22},
      {222, 56},
      {279, 5},
      {285, 15},
      {301, 42},
      {344, 53},
      {398, 9},
      {408, 26},
      {435, 26},
      {462, 22},
      {485, 56},
      {542, 5}},
     {0x00, 0x00, 0x01, 0x30, 0x11, 0x04, 0x28, 0xE0},
     "MultiCommon",
     "MixerB",
     "korvo3"},
    {"korvo3",
     &korvo3::ArchiveConfig,
     1,
     "vk3f",
     304,
     {3, 4},
     19,
     272,
     615,
     548,
     {{4, 17},
      {22, 14},
      {37, 45},
      {83, 53},
      {137, 7},
      {145, 26},
      {172, 26},
      {199, 22},
      {222, 56},
      {279, 5},
      {285, 14},
      {300, 45},
      {346, 53},
      {400, 7},
      {408, 26},
      {435, 26},
      {462, 22},
      {485, 56},
      {542, 5}},
     {0x00, 0x00, 0x01, 0x30, 0x11, 0x04, 0x28, 0xe0, 0x00, 0xb6, 0xc0, 0x00,
      0x3a, 0xd0, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0e},
     "MultiCommon",
     "MixerB",
     "korvo3"},
    {"korvo4",
     &korvo4::ArchiveConfig,
     0,
     "vk4p",
     313,
     {3, 13},
     24,
     377,
     1015,
     824,
     {{4, 44},   {49, 17},  {67, 3},   {71, 23},  {95, 2},   {98, 3},   {102, 23}, {126, 2},
      {129, 54}, {184, 12}, {197, 11}, {209, 11}, {221, 54}, {276, 54}, {331, 30}, {362, 50},
      {413, 50}, {464, 50}, {515, 47}, {563, 47}, {611, 47}, {659, 54}, {714, 54}, {769, 54}},
     {0x00, 0x00, 0x01, 0x39, 0x2C, 0x21, 0x47, 0x00, 0x2B, 0x42},
     "MultiCom",
     "SynC_fx",
     "korvo4"},
};

// Needs no state of its own. Each TEST_P on it runs once per entry of kLayouts and builds its
// archive anew.
class Layout : public ::testing::TestWithParam<SLayoutCase> {};

INSTANTIATE_TEST_SUITE_P(Models, Layout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// Lists the fields a buffer really has in the order of their bits. The table itself is in
// parameter order, which says nothing about position. The pointers lead into the buffer's own
// table, so they are valid only as long as the archive, and their distance from the table's start
// is the parameter number.
std::vector<const SParamInfo*> presentByPosition(const CBuffer& buffer) {
    std::vector<const SParamInfo*> fields;
    // Has to be a reference, because the address of a copy would be invalid after the loop step.
    for (const SParamInfo& info : buffer.GetAllParamInfos())
        if (info.IsPresent())
            fields.push_back(&info);
    std::sort(fields.begin(), fields.end(),
              [](const SParamInfo* a, const SParamInfo* b) { return a->m_bitPos < b->m_bitPos; });
    return fields;
}

// Checks what the configuration states about itself and then the counts of an archive made from
// it. The number of buffers is asserted, since the sums after it mean nothing if it is wrong.
TEST_P(Layout, DefaultsAndCounts) {
    const SLayoutCase& c = GetParam();
    const SArchiveConfig& config = *c.config;
    EXPECT_EQ(config.m_mode, c.mode);
    EXPECT_EQ(config.m_defaultHeader, file_header::SBINHeader(1, {c.tag[0], c.tag[1], c.tag[2], c.tag[3]}, 0,
                                                              0, 0xFFFFFFFF, c.binVersion));
    EXPECT_EQ(config.m_defaultVersion, c.version);

    const CArchive archive(config);
    ASSERT_EQ(archive.GetAllBuffers().size(), c.buffers);
    size_t descriptions = 0;
    for (const CBuffer& buffer : archive.GetAllBuffers()) {
        // A full table in every buffer lets a parameter number serve as an index in any of them.
        EXPECT_EQ(buffer.GetAllParamInfos().size(), c.params);
        descriptions += presentByPosition(buffer).size();
    }
    EXPECT_EQ(descriptions, c.descriptions);
    EXPECT_EQ(archive.GetTotalSizeBytes(), c.dataBytes);
}

// Walks through the data once, carrying the expected position from field to field and from buffer
// to buffer. For the first buffer of lumbra5 the fields must start at bit 40 and end at bit 136,
// which gives a size byte of (136 - 40) / 8 = 12 and puts the next size byte at 136 / 8 = 17.
TEST_P(Layout, BuffersTileTheDataBehindTheirSizeBytes) {
    const SLayoutCase& c = GetParam();
    const CArchive archive(*c.config);
    const std::string reserved = "XXX_Reserved";
    // The first size byte follows the four bytes of the version.
    int64_t sizeByte = 4;
    for (size_t b = 0; b < archive.GetAllBuffers().size(); ++b) {
        SCOPED_TRACE(c.config->m_bufferName(static_cast<int>(b)));
        const std::vector<const SParamInfo*> fields =
            presentByPosition(archive.GetBuffer(static_cast<int>(b)));
        // Stops here for an empty buffer, because fields.back() below needs at least one element.
        ASSERT_FALSE(fields.empty());
        int64_t next = 8 * (sizeByte + 1);
        for (const SParamInfo* field : fields) {
            // One comparison finds both faults: a larger position means a gap, a smaller one an
            // overlap.
            EXPECT_EQ(field->m_bitPos, next);
            EXPECT_GE(field->m_bitWidth, 1);
            // Only the closing padding may be wider than a 32-bit value. In the SynCom buffer of
            // Korvo 4 it has 34 bits.
            EXPECT_TRUE(field->m_bitWidth <= 32 || field == fields.back());
            EXPECT_LE(field->m_min, field->m_max);
            next = field->m_bitPos + field->m_bitWidth;
        }
        // The padding has to fill the last byte, since the size byte can express whole bytes only.
        EXPECT_EQ(next % 8, 0);
        // The field that comes last in the bits must also be the last parameter, XXX_Reserved.
        // Later tests rely on this when they take the end of the table for the padding.
        EXPECT_EQ(*fields.back(),
                  archive.GetBuffer(static_cast<int>(b)).GetParamInfo(static_cast<int>(c.params) - 1));
        EXPECT_EQ(c.config->m_paramName(static_cast<int>(c.params) - 1), reserved);
        // With both limits at 0 the padding accepts no other value, so it cannot be used to store
        // anything by mistake.
        EXPECT_EQ(fields.back()->m_min, 0);
        EXPECT_EQ(fields.back()->m_max, 0);
        EXPECT_EQ(archive.GetData()[static_cast<size_t>(sizeByte)], (next - 8 * (sizeByte + 1)) / 8);
        sizeByte = next / 8;
    }
    // After the last buffer the position of a further size byte would be the end of the data. Any
    // difference means bytes that belong to no buffer.
    EXPECT_EQ(static_cast<size_t>(sizeByte), c.dataBytes);
}

// Compares a new program with literal bytes. The tiling test takes its positions from the tables,
// so a consistent shift of all fields would pass there but not here.
TEST_P(Layout, NewProgramBytes) {
    const SLayoutCase& c = GetParam();
    const CArchive archive(*c.config);
    const std::vector<uint8_t>& data = archive.GetData();
    // The iterators and indexes below read without a range check, so a wrong size has to end the
    // test first.
    ASSERT_EQ(data.size(), c.dataBytes);
    EXPECT_EQ(
        std::vector<uint8_t>(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(c.leadingBytes.size())),
        c.leadingBytes);
    for (const auto& [at, size] : c.sizeBytes)
        EXPECT_EQ(data[at], size) << "size byte at " << at;
    EXPECT_EQ(archive.GetVersionHeader(), c.version);
}

// Reads each present parameter through the archive and the padding directly from the bits.
TEST_P(Layout, NewProgramHoldsEveryDefaultAndZeroPadding) {
    const SLayoutCase& c = GetParam();
    const CArchive archive(*c.config);
    // Reads from the archive's own bytes, so the archive must outlive it and stay unchanged. The
    // length is given in bits.
    const Dufa::CBitStreamI bits(archive.GetData().data(),
                                 static_cast<unsigned int>(archive.GetData().size() * 8));
    for (size_t b = 0; b < c.buffers; ++b) {
        const std::vector<SParamInfo>& table = archive.GetBuffer(static_cast<int>(b)).GetAllParamInfos();
        for (size_t p = 0; p < table.size(); ++p) {
            if (!table[p].IsPresent())
                continue;
            EXPECT_EQ(archive.GetValue(static_cast<int>(b), static_cast<int>(p)), table[p].m_default)
                << c.config->m_bufferName(static_cast<int>(b)) << " - "
                << c.config->m_paramName(static_cast<int>(p));
        }
        const SParamInfo& padding = table.back();
        // Goes bit by bit because the padding can be wider than 32 bits, more than a single value
        // can hold.
        for (int bit = 0; bit < padding.m_bitWidth; ++bit)
            EXPECT_EQ(bits.RdAtPos_U(static_cast<unsigned int>(padding.m_bitPos + bit), 1), 0u);
    }
}

// Names must be defined for any number, since messages are built from them: one past the end and
// -1 both give the placeholder text.
TEST_P(Layout, Names) {
    const SLayoutCase& c = GetParam();
    const SArchiveConfig& config = *c.config;
    const int buffers = static_cast<int>(c.buffers);
    const int params = static_cast<int>(c.params);
    EXPECT_EQ(config.m_bufferName(buffers - 1), c.lastBuffer);
    EXPECT_EQ(config.m_bufferName(0), c.firstBuffer);
    EXPECT_EQ(config.m_bufferName(buffers), "Unknown_Buffer");
    EXPECT_EQ(config.m_bufferName(-1), "Unknown_Buffer");
    EXPECT_EQ(config.m_paramName(params - 1), "XXX_Reserved");
    EXPECT_EQ(config.m_paramName(params), "Unknown_Parameter");
    EXPECT_EQ(config.m_paramName(-1), "Unknown_Parameter");
    // Strictly ascending order also rules out a name that occurs twice. A new parameter therefore
    // has to go to its alphabetical place, and XXX_Reserved stays last because X follows the
    // initials E and P of the others.
    for (int p = 1; p < params; ++p)
        EXPECT_LT(config.m_paramName(p - 1), config.m_paramName(p));
}

// Writes a program to disk and reads it into a fresh archive. Header and data are compared
// separately, and the version is then read once more from the file alone, without an archive.
TEST_P(Layout, SavedProgramLoadsBackTheSame) {
    const SLayoutCase& c = GetParam();
    TestSupport::CScratchDir dir;
    CProgramBuilder builder(*c.config);
    // Gives the header values of its own, so that the comparison after loading would notice a
    // header that was merely reset to its defaults. Zero is the one value the padding accepts.
    builder.SetPlace(3, 7, 0x00020001).Set(c.lastBuffer, "XXX_Reserved", 0);
    const std::string path = builder.Save(dir / (std::string("p.") + c.tag));
    // The file is a header of 44 bytes followed by the data, so a lumbra5 program has 44 + 237 =
    // 281 bytes.
    EXPECT_EQ(TestSupport::ReadFileBytes(path).size(), 44 + c.dataBytes);
    CArchive loaded(*c.config);
    ASSERT_EQ(loaded.LoadFile(path), CArchive::ELoad_Ok);
    EXPECT_EQ(loaded.GetBINHeader(), builder.Archive().GetBINHeader());
    EXPECT_EQ(loaded.GetData(), builder.Archive().GetData());
    SVersion version;
    ASSERT_TRUE(file_header::versionFromFile(version, path));
    EXPECT_EQ(version, c.version);
}

// Reads every parameter of an archive that may hold a damaged file: a value or the int 1.
// (The fuzz target program_file reads them after every damage; here a sample suffices.)
void readEverything(const CArchive& archive) {
    for (size_t b = 0; b < archive.GetAllBuffers().size(); ++b) {
        const std::vector<SParamInfo>& table = archive.GetBuffer(static_cast<int>(b)).GetAllParamInfos();
        for (size_t p = 0; p < table.size(); ++p) {
            // An absent parameter makes GetValue throw in an intact archive too, so reading it
            // would say nothing about the damage.
            if (!table[p].IsPresent())
                continue;
            try {
                archive.GetValue(static_cast<int>(b), static_cast<int>(p));
            } catch (int code) {
                // Any other type of exception is not caught here and fails the test.
                EXPECT_EQ(code, 1);
            }
        }
    }
}

// Damages a good file in three ways, by cutting it short, inverting a byte and adding one, and
// expects the same refusal each time. The good file itself is loaded at the end from the same
// path, which shows that the refusals come from the damage.
TEST_P(Layout, DamagedFilesAreRefused) {
    const SLayoutCase& c = GetParam();
    TestSupport::CScratchDir dir;
    const std::string good = CProgramBuilder(*c.config).Bytes(dir / "good");
    const std::string path = dir / "damaged";
    // Every attempt uses a new archive, so nothing left from an earlier load can influence the
    // result.
    const auto loads = [&](const std::string& bytes) {
        TestSupport::WriteFileBytes(path, bytes);
        CArchive archive(*c.config);
        const int result = archive.LoadFile(path);
        // Reads the parameters after a sample of the loads, as doing so each time would be slow.
        // The empty file is among them, since 0 is divisible by 37, and so are the full-length
        // Korvo 3 files with their 44 + 548 = 592 = 16 * 37 bytes.
        if (bytes.size() % 37 == 0)
            readEverything(archive);
        return result;
    };
    for (size_t size = 0; size < good.size(); ++size) {
        // An assertion, so that one wrong length does not repeat the same message for hundreds of
        // others.
        ASSERT_EQ(loads(good.substr(0, size)), CArchive::ELoad_Corrupted) << size << " bytes";
        SVersion version;
        // The version lies directly behind the header, so 44 + 4 = 48 bytes are enough to read it,
        // although the archive refuses the file at that length.
        EXPECT_EQ(file_header::versionFromFile(version, path), size >= 48) << size << " bytes";
    }
    // Inverts all eight bits of one byte in a copy, which guarantees a value different from the
    // good one whatever it was.
    const auto flipped = [&](size_t at) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(~bytes[at]);
        return bytes;
    };
    // Positions in sizeBytes count from the start of the data, so the 44 bytes of the header are
    // added to get the place in the file.
    for (const auto& [at, size] : c.sizeBytes)
        EXPECT_EQ(loads(flipped(44 + at)), CArchive::ELoad_Corrupted) << "size byte at " << at;
    // Single bytes inside the header, and as the last entry the final byte of the file: 44 +
    // dataBytes - 1.
    for (size_t at :
         {size_t{0}, size_t{4}, size_t{7}, size_t{8}, size_t{11}, size_t{24}, size_t{27}, 43 + c.dataBytes})
        EXPECT_EQ(loads(flipped(at)), CArchive::ELoad_Corrupted) << "file byte " << at;
    EXPECT_EQ(loads(good + '\0'), CArchive::ELoad_Corrupted);
    EXPECT_EQ(loads(good), CArchive::ELoad_Ok);
}

// Tries every layout's program with every layout, 36 pairs in all. Only eight may load: the six of
// a layout with itself and the two between korvo3 and korvo3format2, which belong to one model.
TEST(LayoutFiles, ProgramsOfAnotherModelAreRefused) {
    TestSupport::CScratchDir dir;
    for (const SLayoutCase& written : kLayouts) {
        const std::string path = CProgramBuilder(*written.config).Save(dir / written.name);
        for (const SLayoutCase& reader : kLayouts) {
            CArchive archive(*reader.config);
            // Turning one side into a std::string makes this a comparison of the text and not of
            // two pointers.
            EXPECT_EQ(archive.LoadFile(path), std::string(written.model) == reader.model
                                                  ? CArchive::ELoad_Ok
                                                  : CArchive::ELoad_Corrupted)
                << written.name << " read as " << reader.name;
        }
    }
}

// How single values are stored: the bits of the field after a write, or a refusal.
struct SStoreCase {
    const SArchiveConfig* config;
    const char* buffer;
    const char* param;
    int value;
    const char* bits; // nullptr: refused
    int bitPos;       // absolute position of the field
};

// Spells out a field with its highest bit first, just as it lies in the data and before any offset
// or sign is applied. It works for padding of more than 32 bits too.
std::string fieldBits(const CArchive& archive, const SParamInfo& info) {
    const Dufa::CBitStreamI bits(archive.GetData().data(),
                                 static_cast<unsigned int>(archive.GetData().size() * 8));
    std::string text;
    for (int bit = 0; bit < info.m_bitWidth; ++bit)
        text += bits.RdAtPos_U(static_cast<unsigned int>(info.m_bitPos + bit), 1) ? '1' : '0';
    return text;
}

// The layouts encode negative numbers differently. With a sign, -6 in four bits is 1010. With an
// offset, the Korvo 3 transposition stores the value plus 6, so -6 is 0000 and 6 is 1100. The
// offset can also be negative: a clock rate of 120 is stored as 90, and a kVibDly of 7 as 6. The
// Korvo 3 name hash adds 2147483647, so 0 is stored as a zero followed by 31 ones.
TEST(LayoutValues, FieldsStoreTheirValues) {
    // Positions written as a product name the first byte behind a size byte: 8 * 58 + 26 is bit 26
    // of the lumbra5 buffer whose size byte is at 57. INT_MIN is refused for each hash listed,
    // while -2147483647 is still accepted.
    const SStoreCase cases[] = {
        {&lumbra5::ArchiveConfig, "MultiCom", "Edt_Com_kTransposeValue", -6, "1010", 8 * 5 + 15},
        {&lumbra5::ArchiveConfig, "PianoB", "Edt_Pno_kLevel", 100, "1100100", 722},
        {&lumbra5::ArchiveConfig, "PianoA", "Edt_Pno_kNameHash_Private", INT_MIN, nullptr, 8 * 58 + 26},
        {&lumbra5::ArchiveConfig, "SynthB", "Edt_Syn_kSmpNameHash_Private", -2147483647,
         "10000000000000000000000000000001", 8 * 180 + 31},
        {&lumbra5::ArchiveConfig, "SynthA", "Edt_Syn_kSmpPos", 2600, nullptr, 8 * 122 + 15},
        {&lumbra5::ArchiveConfig, "Effects", "XXX_Reserved", 1, nullptr, 8 * 18 + 118},
        {&holmi2::ArchiveConfig, "SynB", "Edt_Syn_kVibDly", 7, "0000110", 1073},
        {&holmi2::ArchiveConfig, "SynA", "Edt_Syn_kVibDly", 30, "0011101", 8 * 100 + 105},
        {&holmi2::ArchiveConfig, "SynA", "Edt_Syn_kVibDly", 0, nullptr, 8 * 100 + 105},
        {&holmi2::ArchiveConfig, "SynA", "Edt_Syn_kAmpEnvDcyRls", -1, "1111111", 8 * 100 + 81},
        {&holmi2::ArchiveConfig, "PnoFxA", "Edt_Effects_kEqTreble", -60, "1000100", 8 * 50 + 39},
        {&holmi2::ArchiveConfig, "SynFxA", "Edt_Effects_kDlyRate", 11008, "10101100000000", 1204},
        {&holmi2::ArchiveConfig, "PnoA", "Edt_Pno_kNameHash_Private", INT_MIN, nullptr, 8 * 22 + 25},
        {&lumbra6::ArchiveConfig, "SynB", "Edt_Syn_kVibDly", 7, "0000110", 1078},
        {&lumbra6::ArchiveConfig, "SynA", "Edt_Syn_kVibDly", 0, nullptr, 8 * 100 + 110},
        {&lumbra6::ArchiveConfig, "SynFxB", "Edt_Effects_kEqTreble", -60, "1000100", 8 * 164 + 39},
        {&lumbra6::ArchiveConfig, "SynFxA", "Edt_Effects_kDlyRate", 16383, "11111111111111", 1204},
        {&lumbra6::ArchiveConfig, "SynA", "Edt_Syn_kSmpNameHash_Private", INT_MIN, nullptr, 8 * 100 + 23},
        {&lumbra6::ArchiveConfig, "MultiCom", "Edt_Com_kSplitPosition", 9, nullptr, 8 * 5 + 1},
        {&korvo3format2::ArchiveConfig, "MultiCommon", "Param_Com_kTransposeValue", -6, "0000", 97},
        {&korvo3format2::ArchiveConfig, "MultiCommon", "Param_Com_kTransposeValue", 6, "1100", 97},
        {&korvo3format2::ArchiveConfig, "MultiCommon", "Param_Com_kMasterClockRate", 120, "01011010", 101},
        {&korvo3format2::ArchiveConfig, "MultiCommon", "Param_Com_kSlotEnable", 0, nullptr, 41},
        {&korvo3format2::ArchiveConfig, "SynthA", "Param_Syn_kOscMod_Whl", -60, "00111100", 8 * 82 + 171},
        {&korvo3format2::ArchiveConfig, "PianoB", "Param_Pno_kNameHash_Private", -2147483647,
         "00000000000000000000000000000000", 2332},
        {&korvo3format2::ArchiveConfig, "PianoA", "Param_Pno_kNameHash_Private", 0,
         "01111111111111111111111111111111", 228},
        {&korvo3format2::ArchiveConfig, "PianoA", "Param_Pno_kNameHash_Private", 2147483647,
         "11111111111111111111111111111110", 228},
        {&korvo3format2::ArchiveConfig, "PianoA", "Param_Pno_kNameHash_Private", INT_MIN, nullptr, 228},
        // Mode 1: fields whose top bit is set still read as unsigned numbers.
        {&korvo3::ArchiveConfig, "MultiCommon", "Param_Com_kTransposeValue", 6, "1100", 97},
        {&korvo3::ArchiveConfig, "SynthA", "Param_Syn_kOscMod", -60, "0000000", 8 * 84 + 164},
        {&korvo3::ArchiveConfig, "SynthB", "Param_Syn_kOscMod", 60, "1111000", 8 * 347 + 164},
        {&korvo3::ArchiveConfig, "EffectsA", "Param_Effects_kAmpTreble", 60, "1111000", 8 * 223 + 251},
        {&korvo3::ArchiveConfig, "PianoA", "Param_Pno_kNameHash_Private", 2147483647,
         "11111111111111111111111111111110", 8 * 23 + 52},
        {&korvo3::ArchiveConfig, "PianoA", "Param_Pno_kNameHash_Private", INT_MIN, nullptr, 8 * 23 + 52},
        {&korvo3::ArchiveConfig, "MultiCommon", "Param_Syn_kPitchStickRange", 10, nullptr, 8 * 5 + 80},
        {&korvo3::ArchiveConfig, "EffectsB", "XXX_Reserved", 1, nullptr, 8 * 486 + 379},
        {&korvo4::ArchiveConfig, "MultiCom", "Edt_Com_kTransposeValue", -6, "1010", 63},
        {&korvo4::ArchiveConfig, "MultiCom", "Edt_Com_kTransposeValue", 7, nullptr, 63},
        {&korvo4::ArchiveConfig, "MultiCom", "Edt_Com_kMasterClockRate", 120, "01011010", 67},
        {&korvo4::ArchiveConfig, "MultiCom", "Edt_Com_kOrgPresetNameHash", -2147483647,
         "10000000000000000000000000000001", 8 * 5 + 52},
        {&korvo4::ArchiveConfig, "MultiCom", "Edt_Com_kOrgPresetNameHash", 2147483647,
         "01111111111111111111111111111111", 8 * 5 + 52},
        {&korvo4::ArchiveConfig, "MultiCom", "Edt_Com_kOrgPresetNameHash", INT_MIN, nullptr, 8 * 5 + 52},
        {&korvo4::ArchiveConfig, "MultiCom", "XXX_Reserved", 1, nullptr, 8 * 5 + 310},
        {&korvo4::ArchiveConfig, "SynCom", "XXX_Reserved", 0, "0000000000000000000000000000000000",
         8 * 332 + 206},
        {&korvo4::ArchiveConfig, "SynCom", "Edt_SynCom_kReserved_was_pan_b_morph", 1, nullptr, 8 * 332 + 141},
        {&korvo4::ArchiveConfig, "SynB", "Edt_Syn_kSmpId", 16383, "0011111111111111", 8 * 414 + 2},
        {&korvo4::ArchiveConfig, "SynB", "Edt_Syn_kSmpId", 16384, nullptr, 8 * 414 + 2},
        {&korvo4::ArchiveConfig, "SynC", "Edt_Ext_kBCValue_LSB", 128, "10000000", 8 * 465 + 95},
        {&korvo4::ArchiveConfig, "SynC", "Edt_Ext_kBCValue_MSB", 129, nullptr, 8 * 465 + 103},
        {&korvo4::ArchiveConfig, "SynA", "Edt_Syn_kArpPtnLen", 7, "0110", 8 * 363 + 198},
        {&korvo4::ArchiveConfig, "SynA", "Edt_Syn_kArpPtnLen", 0, nullptr, 8 * 363 + 198},
        {&korvo4::ArchiveConfig, "SynA", "Edt_Syn_kVibDly", 7, "0000110", 8 * 363 + 362},
        {&korvo4::ArchiveConfig, "SynA_sound", "Edt_Syn_kOscTuneCoarse", -24, "101000", 8 * 516 + 55},
        {&korvo4::ArchiveConfig, "SynC_sound", "Edt_Syn_kFltFreq", 100, "1100100", 5109},
        {&korvo4::ArchiveConfig, "PnoB", "Edt_Pno_kNameHash_Private", -1, "11111111111111111111111111111111",
         1700},
        {&korvo4::ArchiveConfig, "SynB_fx", "Edt_Effects_kDlyRateClkDiv_Pdl", -16383, "000000000000000",
         8 * 715 + 278},
    };
    for (const SStoreCase& c : cases) {
        SCOPED_TRACE(std::string(c.buffer) + " - " + c.param + " = " + std::to_string(c.value));
        CProgramBuilder builder(*c.config);
        CArchive& archive = builder.Archive();
        const int buffer = builder.BufferNumber(c.buffer);
        const int param = builder.ParamNumber(c.buffer, c.param);
        const SParamInfo& info = archive.GetBuffer(buffer).GetParamInfo(param);
        EXPECT_EQ(info.m_bitPos, c.bitPos);
        // Taken before the write, to prove that a refused value leaves not a single bit changed.
        const std::vector<uint8_t> before = archive.GetData();
        // SetValue reports whether it accepted the value. A wrong answer ends the test, as the
        // checks below depend on which of the two happened.
        ASSERT_EQ(archive.SetValue(buffer, param, c.value), c.bits != nullptr);
        if (!c.bits) {
            EXPECT_EQ(archive.GetData(), before);
            continue;
        }
        EXPECT_EQ(fieldBits(archive, info), c.bits);
        // Reading back must undo the encoding exactly, including the offset and the sign.
        EXPECT_EQ(archive.GetValue(buffer, param), c.value);
    }
}

// The range is enforced when a value is set, not when it is read. A program can therefore hold a
// number that SetValue would refuse, and whoever reads it has to be prepared for that, as the
// synth converter is with its Failed result for a vibrato mode of 6.
TEST(LayoutValues, StoredValuesOutsideTheRangeReadBackUncorrected) {
    struct SCase {
        const SArchiveConfig* config;
        const char* buffer;
        const char* param;
        int stored;
        const char* bits;
    };
    // All these values fit into the bits of their field but lie outside its range. A kVibDly of
    // 128 is stored as 127, seven ones, and -120 with an offset of 120 as zero. INT_MIN plus
    // 2147483647 is -1, hence 32 ones, and reading has to come back to INT_MIN.
    const SCase cases[] = {
        {&lumbra5::ArchiveConfig, "MultiCom", "Edt_Com_kTransposeValue", -8, "1000"},
        {&holmi2::ArchiveConfig, "SynB", "Edt_Syn_kVibDly", 128, "1111111"},
        {&lumbra6::ArchiveConfig, "SynA", "Edt_Syn_kVibDly", 128, "1111111"},
        {&korvo3format2::ArchiveConfig, "SynthA", "Param_Syn_kOscMod_Whl", -120, "00000000"},
        {&korvo3format2::ArchiveConfig, "PianoB", "Param_Pno_kNameHash_Private", INT_MIN,
         "11111111111111111111111111111111"},
        {&korvo3::ArchiveConfig, "SynthB", "Param_Syn_kOscMod_Whl", -120, "00000000"},
        {&korvo3::ArchiveConfig, "PianoA", "Param_Pno_kNameHash_Private", INT_MIN,
         "11111111111111111111111111111111"},
    };
    for (const SCase& c : cases) {
        CProgramBuilder builder(*c.config);
        // Writes past the range check that SetValue makes, which is the only way to get such a
        // value into the archive here.
        builder.SetStored(c.buffer, c.param, c.stored);
        const int buffer = builder.BufferNumber(c.buffer);
        const int param = builder.ParamNumber(c.buffer, c.param);
        EXPECT_EQ(fieldBits(builder.Archive(), builder.Archive().GetBuffer(buffer).GetParamInfo(param)),
                  c.bits);
        EXPECT_EQ(builder.Archive().GetValue(buffer, param), c.stored) << c.param;
        // The same value that was just read is refused when set, so copying values from one
        // program to another can fail for single fields.
        EXPECT_FALSE(builder.Archive().SetValue(buffer, param, c.stored)) << c.param;
    }
}

// Code that handles two layers alike relies on both having the same fields in the same order. Here
// this is checked for whole tables: shifting the first buffer's fields by the distance must give
// the second's, with equal widths, ranges and defaults.
TEST(LayoutValues, LayersOfOneKindShareTheirFieldsAtAFixedDistance) {
    struct SCase {
        const SArchiveConfig* config;
        const char* first;
        const char* second;
        // In bits, between the starts of the two buffers. The lumbra5 pianos have their size bytes
        // at 57 and 89, which makes 8 * 32 = 256.
        int distance;
    };
    const SCase cases[] = {
        {&lumbra5::ArchiveConfig, "PianoA", "PianoB", 256},
        {&lumbra5::ArchiveConfig, "SynthA", "SynthB", 464},
        {&holmi2::ArchiveConfig, "PnoFxA", "SynFxA", 8 * (142 - 50)},
        {&lumbra6::ArchiveConfig, "SynA", "SynB", 8 * 21},
        {&korvo3format2::ArchiveConfig, "PianoA", "PianoB", 8 * 263},
        {&korvo3format2::ArchiveConfig, "PresetIA", "PresetIIB", 8 * (436 - 146)},
        {&korvo3::ArchiveConfig, "SynthA", "SynthB", 8 * 263},
        {&korvo3::ArchiveConfig, "EffectsA", "EffectsB", 8 * 263},
        {&korvo4::ArchiveConfig, "OrgA_drawbar", "OrgB_drawbar", 824 - 576},
        {&korvo4::ArchiveConfig, "PnoA", "PnoB", 1700 - 1604},
        {&korvo4::ArchiveConfig, "SynA_sound", "SynB_sound", 4725 - 4341},
        {&korvo4::ArchiveConfig, "SynA", "SynC", 8 * (465 - 363)},
        {&korvo4::ArchiveConfig, "OrgFx", "SynC_fx", 8 * (770 - 130)},
    };
    for (const SCase& c : cases) {
        const CArchive archive(*c.config);
        // Serves only to turn buffer names into numbers. The tables compared come from the archive
        // above.
        CProgramBuilder names(*c.config);
        const auto& first = archive.GetBuffer(names.BufferNumber(c.first)).GetAllParamInfos();
        const auto& second = archive.GetBuffer(names.BufferNumber(c.second)).GetAllParamInfos();
        ASSERT_EQ(first.size(), second.size());
        for (size_t p = 0; p < first.size(); ++p) {
            SParamInfo moved = first[p];
            // An absent entry has no position to move. It is compared as it is, so a parameter
            // missing in the first layer must be missing in the second as well.
            if (moved.IsPresent())
                moved.m_bitPos += c.distance;
            EXPECT_EQ(moved, second[p])
                << c.first << " and " << c.second << ", " << c.config->m_paramName(static_cast<int>(p));
        }
    }
}

// Reading and writing an absent parameter fail in different ways: GetValue throws an int, whereas
// SetValue returns false and leaves the data alone. Callers that ignore the return value would not
// notice a write to the wrong buffer.
TEST(LayoutValues, Korvo4ParametersOfOtherBuffersAreAbsent) {
    CArchive archive(korvo4::ArchiveConfig);
    const std::vector<uint8_t> before = archive.GetData();
    EXPECT_THROW(archive.GetValue(korvo4::MultiCom, korvo4::Edt_Syn_kMode), int);
    EXPECT_FALSE(archive.SetValue(korvo4::MultiCom, korvo4::Edt_Syn_kMode, 1));
    EXPECT_EQ(archive.GetData(), before);
    // The same parameter exists in the three layer buffers, with 1 as its default in a new
    // program.
    for (korvo4::EBuffer layer : {korvo4::SynA, korvo4::SynB, korvo4::SynC})
        EXPECT_EQ(archive.GetValue(layer, korvo4::Edt_Syn_kMode), 1);
}

// The modulation amounts by wheel, aftertouch and pedal follow their parameter in that order,
// one bit wider, offset by its span and ranging over minus to plus that span, from 0.
TEST(LayoutValues, Korvo4ModulationRowsFollowTheirParameter) {
    const CArchive archive(korvo4::ArchiveConfig);
    // Counts the parameters that have modulation amounts, for the check after the loops.
    int runs = 0;
    for (size_t b = 0; b < archive.GetAllBuffers().size(); ++b) {
        const std::vector<const SParamInfo*> fields =
            presentByPosition(archive.GetBuffer(static_cast<int>(b)));
        const std::vector<SParamInfo>& table = archive.GetBuffer(static_cast<int>(b)).GetAllParamInfos();
        const auto nameOf = [&](const SParamInfo* field) {
            // The distance from the table's first entry is the parameter number. This holds
            // because the fields point into this very table.
            return korvo4::EParam_toString(static_cast<int>(field - table.data()));
        };
        // Written as a sum because the sizes are unsigned: fields.size() - 3 would wrap to a huge
        // number for a buffer with fewer than three fields. It also keeps the three fields after
        // the current one within the list.
        for (size_t f = 0; f + 3 < fields.size(); ++f) {
            const SParamInfo& base = *fields[f];
            const std::string name = nameOf(fields[f]);
            // Only the wheel amount is looked for. Once it is found, the loop below demands the
            // other two in their places, so a missing or misplaced one is an error and not
            // skipped.
            if (nameOf(fields[f + 1]) != name + "_Whl")
                continue;
            ++runs;
            // For a parameter from 0 to 127 the span is 127. Its amounts run from -127 to 127,
            // which are 255 values and need eight bits where the parameter needs seven. With the
            // offset of 127 the lowest amount is stored as 0.
            const int span = base.m_max - base.m_min;
            const char* suffixes[] = {"_Whl", "_AT", "_Pdl"};
            for (int m = 0; m < 3; ++m) {
                const SParamInfo& amount = *fields[f + 1 + static_cast<size_t>(m)];
                SCOPED_TRACE(korvo4::EBuffer_toString(static_cast<int>(b)) + " - " + name + suffixes[m]);
                EXPECT_EQ(nameOf(fields[f + 1 + static_cast<size_t>(m)]), name + suffixes[m]);
                EXPECT_EQ(amount.m_bitWidth, base.m_bitWidth + 1);
                EXPECT_EQ(amount.m_signed, 0);
                EXPECT_EQ(amount.m_offset, span);
                EXPECT_EQ(amount.m_min, -span);
                EXPECT_EQ(amount.m_max, span);
                EXPECT_EQ(amount.m_default, 0);
            }
        }
    }
    // Without this the test would pass with nothing checked if no name ended in _Whl any more.
    EXPECT_GT(runs, 0);
}

} // namespace
