#pragma once

#include "lib/protocol/filetransfer/FileTransfer.h"

#include <cfloat>
#include <cstdint>

namespace Quarn::Protocol::FileTransfer {

// The rate of a running transfer or erase, in kilobytes per second. It is measured only
// once the operation has run 3 s; until then it stays at its first value, the largest
// finite double ("not measured yet").
class CFileTransfer::CRateBase {
public:
    static constexpr double kUnmeasured = DBL_MAX;
    static constexpr int64_t kMeasureAfterMs = 3000;

    virtual ~CRateBase() = default;
    virtual uint64_t GetBytesCompleted() const = 0;

    void Start();
    void UpdateRate();
    double GetRate() const { return m_rate; }

private:
    double m_rate = kUnmeasured;
    int64_t m_startMs = 0;
};

class CFileTransfer::CTransfer : public CRateBase {
public:
    uint64_t GetBytesCompleted() const override { return bytesCompleted; }
    double Percent() const;

    SFileSpec spec;
    uint32_t totalSize = 0;
    uint32_t bytesCompleted = 0;
};

class CFileTransfer::CDownload : public CTransfer {
public:
    explicit CDownload(Stream::IInput& input) : input(input) {}
    Stream::IInput& input;
    // The chunk last handed to the port.
    uint32_t lastChunkLength = 0;
    // Bytes handed to the port so far, the last chunk included.
    uint32_t bytesSent = 0;
};

class CFileTransfer::CUpload : public CTransfer {
public:
    CUpload(Stream::IOutput* output, CFile* file) : output(output), file(file) {}
    Stream::IOutput* output;
    CFile* file;
    // The range of the read waiting for its reply.
    uint32_t requestedOffset = 0;
    uint32_t requestedLength = 0;
};

class CFileTransfer::CErase : public CRateBase {
public:
    CErase(uint32_t blockSize, bool format) : blockSize(blockSize), format(format) {}
    uint64_t GetBytesCompleted() const override { return uint64_t(blockSize) * erasedBlocks; }

    uint32_t blockSize;
    uint32_t totalBlocks = 0;
    uint32_t erasedBlocks = 0;
    bool format;
};

} // namespace Quarn::Protocol::FileTransfer
