#pragma once

#include "converter/file_header.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class CArchive;

// Where and how one parameter lies in the program data. Positions count bits from the
// most significant bit of data byte 0; a field holds value + m_offset, most significant
// bit first. A description whose m_bitPos is -1 is absent.
struct SParamInfo {
    int32_t m_bitPos = -1;
    int32_t m_bitWidth = 0;
    int32_t m_signed = 0;
    int32_t m_offset = 0;
    int32_t m_min = 0;
    int32_t m_max = 0;
    int32_t m_default = 0;

    bool IsPresent() const { return m_bitPos >= 0; }
    bool operator==(const SParamInfo&) const = default;
};

// One buffer of a layout: its descriptions indexed by parameter number.
class CBuffer {
public:
    // A number beyond the table grows it up to CArchive::kMaxNumber; a larger or
    // negative number gives an absent description that nothing keeps.
    SParamInfo& GetParamInfo(int param);
    // Never grows: a number outside the table gives the shared absent description.
    const SParamInfo& GetParamInfo(int param) const;
    const std::vector<SParamInfo>& GetAllParamInfos() const { return m_params; }

private:
    std::vector<SParamInfo> m_params;
};

// One program layout as the archive takes it.
struct SArchiveConfig {
    // 1: every field reads as unsigned, whatever its description says.
    int32_t m_mode = 0;
    file_header::SBINHeader m_defaultHeader;
    file_header::SVersion m_defaultVersion;
    std::function<std::string(int)> m_bufferName;
    std::function<std::string(int)> m_paramName;
    std::function<void(CArchive&)> m_loadBufferInfo;
    // Program tags that a file of this layout may carry besides the default header's.
    std::vector<file_header::STag> m_otherTags;
};

// A program file in memory: its header, its program data and the parameter tables of
// its layout. Values are read and written by buffer and parameter number.
class CArchive {
public:
    // Buffer and parameter numbers above this select absent dummies and grow nothing.
    static constexpr int kMaxNumber = 10000;
    // What LoadFile keeps of a file: at most this many file bytes and data bytes.
    static constexpr size_t kMaxBytes = 10000;

    enum ELoad {
        ELoad_Ok = 0,
        ELoad_CannotOpen = 1,
        // The checksum does not match, or the file is no program of this layout: it
        // lacks the container magic, carries another program tag or is shorter than
        // the layout. Header and data are those of the file all the same.
        ELoad_Corrupted = 2,
    };

    // A placeholder to be assigned into.
    CArchive();
    // A new program of the layout: its tables, data of the layout's size with every
    // buffer's size byte, every default and the default version.
    explicit CArchive(const SArchiveConfig& config);

    CBuffer& GetBuffer(int buffer);
    const CBuffer& GetBuffer(int buffer) const;
    const std::vector<CBuffer>& GetAllBuffers() const { return m_buffers; }
    const SArchiveConfig& GetArchiveConfig() const { return m_config; }

    // Throws the int 1 when the parameter is absent or its field does not lie inside the data.
    int GetValue(int buffer, int param) const;
    // False, writing nothing, when the parameter is absent, its field does not lie inside
    // the data or the value is outside its range.
    bool SetValue(int buffer, int param, int value);
    // The field read as signed or as unsigned whatever the description and mode say.
    int GetValue_S(int buffer, int param) const;
    uint32_t GetValue_U(int buffer, int param) const;
    bool SetValue_S(int buffer, int param, int value);
    bool SetValue_U(int buffer, int param, uint32_t value);
    void SetDefaultValues();

    file_header::SBINHeader& GetBINHeader() { return m_header; }
    const file_header::SBINHeader& GetBINHeader() const { return m_header; }
    // Every field but the format tag.
    void SetBINHeader(const file_header::SBINHeader* header);
    // 0.0 for data of fewer than 5 bytes.
    file_header::SVersion GetVersionHeader() const;
    void SetVersionHeader(file_header::SVersion version);

    const std::vector<uint8_t>& GetData() const { return m_data; }
    std::vector<uint8_t>& GetData() { return m_data; }
    // The data size the layout's tables call for.
    uint32_t GetTotalSizeBytes() const;
    void UpdateBufferSizes();

    int LoadFile(const std::string& path);
    bool ValidateCRC() const;
    void UpdateCRC();
    // False for a format-0 header, or when the file cannot be written; an existing
    // file is replaced only when the whole program was written.
    bool SaveFile(const std::string& path);

    using FPermutation = std::function<void(CArchive&, int buffer, int param, int value)>;
    // Walks every present parameter through a series of values of its range, calling
    // the function after each value is stored, and leaves every default in place.
    void GeneratePermutitions(const FPermutation& visit);

private:
    const SParamInfo* FindField(int buffer, int param) const;
    bool FieldInData(const SParamInfo& info) const;
    uint32_t ReadField(const SParamInfo& info, bool asSigned) const;
    void WriteField(const SParamInfo& info, uint32_t bits);
    bool IsOfLayout() const;

    std::vector<CBuffer> m_buffers;
    std::vector<uint8_t> m_data;
    std::vector<uint8_t> m_fileBytes;
    SArchiveConfig m_config;
    file_header::SBINHeader m_header;
};

// One row of a layout table: a parameter and its description, its bit position counted
// from the first bit of the buffer's first data byte.
struct SLayoutRow {
    int m_param;
    SParamInfo m_info;
};

// One buffer of a layout table: the rows of its group and its first data byte.
struct SLayoutBuffer {
    int m_buffer;
    int m_firstByte;
    std::span<const SLayoutRow> m_rows;
};

// A layout lists its buffer and parameter names once, as X(name) entries of a macro, and
// makes its enumerations and name tables from that list with these two.
#define VESK_LAYOUT_ENUMERATOR(name) name,
#define VESK_LAYOUT_NAME(name) #name,

// Stores every row of the table into the archive at its absolute bit position.
void loadLayoutTable(CArchive& archive, std::span<const SLayoutBuffer> buffers);

// A name from a layout's list, or the fallback for a number outside it.
std::string layoutName(std::span<const char* const> names, int number, const char* unknown);
