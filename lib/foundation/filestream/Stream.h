#pragma once

namespace Quarn::Stream {

// A readable byte stream with a position.
class IInput {
public:
    virtual ~IInput() = default;
    virtual bool IsOk() const = 0;
    // Answers, like LastRead, the number of bytes delivered.
    virtual unsigned long Read(void* buffer, unsigned long size) = 0;
    virtual unsigned long LastRead() const = 0;
    // Answers the position reached, or -1.
    virtual long long SetPos(long long pos) = 0;
    virtual long long GetPos() const = 0;
    virtual long long GetSize() const = 0;
};

// A writable byte stream with a position.
class IOutput {
public:
    virtual ~IOutput() = default;
    virtual bool IsOk() const = 0;
    // Answers, like LastWrite, the number of bytes taken.
    virtual unsigned long Write(const void* data, unsigned long size) = 0;
    virtual unsigned long LastWrite() const = 0;
    virtual long long SetPos(long long pos) = 0;
    virtual long long GetPos() const = 0;
    virtual long long GetSize() const = 0;
    virtual bool Close() = 0;
};

} // namespace Quarn::Stream
