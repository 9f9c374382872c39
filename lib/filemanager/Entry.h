#pragma once

// The steps of the file manager's queue: each names its type, the file or partition it
// addresses and what else the step needs.

#include "lib/filemanager/LocalFile.h"
#include "lib/filemanager/base/Partition.h"
#include "lib/foundation/filestream/Stream.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quarn::FileManager::Queue {

enum EType : uint32_t {
    kBegin = 0,
    kEnd = 1,
    kPartState = 2,
    kPartStateAndFileList = 3,
    kDownload = 4,
    kUploadTempFile = 5,
    kUploadStream = 6,
    kDelete = 7,
    kConvert = 8,
    kErase = 9,
    kFormat = 10,
    kSwap = 11,
    kMove = 12,
    kRename = 13,
    kGetDependency = 14,
    kSetDependency = 15,
    kInvalidateEnable = 16,
    kSetFocus = 17,
    kGetFocus = 18,
    kSetCategory = 19,
    kFileInfo = 20,
    kCopy = 21,
    kNoEntry = 23,  // before the first dequeue
    kQueueWide = 24 // the progress's row of totals and its neutral reading entry
};

// True for the steps that move, free or erase partition blocks, the ones the queue
// progress counts in bytes.
bool IsBlockEntry(EType type);

class CEntry {
public:
    CEntry(EType type, const SFileSpec& spec) : m_type(type), m_spec(spec) {}
    virtual ~CEntry() = default;
    CEntry(const CEntry&) = delete;
    CEntry& operator=(const CEntry&) = delete;

    EType GetType() const { return m_type; }
    const SFileSpec& GetLocation() const { return m_spec; }
    void SetLocation(const SFileSpec& spec) { m_spec = spec; }

private:
    EType m_type;
    SFileSpec m_spec;
};

// A step of a number of partition blocks.
class CBlockBase : public CEntry {
public:
    CBlockBase(EType type, const SFileSpec& spec, uint32_t blocks) : CEntry(type, spec), m_blocks(blocks) {}
    uint32_t GetBlockCnt() const { return m_blocks; }

protected:
    uint32_t m_blocks;
};

// A step between two addresses.
class CTwoSpecs : public CEntry {
public:
    CTwoSpecs(EType type, const SFileSpec& spec, const SFileSpec& spec2)
        : CEntry(type, spec), m_spec2(spec2) {}
    const SFileSpec& GetLocation2() const { return m_spec2; }

private:
    SFileSpec m_spec2;
};

class CBegin : public CEntry {
public:
    explicit CBegin(uint32_t partition) : CEntry(kBegin, SFileSpec(partition)) {}
};

class CEnd : public CEntry {
public:
    explicit CEnd(uint32_t partition) : CEntry(kEnd, SFileSpec(partition)) {}
};

class CPartState : public CEntry {
public:
    explicit CPartState(uint32_t partition) : CEntry(kPartState, SFileSpec(partition)) {}
};

class CPartStateAndFileList : public CEntry {
public:
    explicit CPartStateAndFileList(uint32_t partition)
        : CEntry(kPartStateAndFileList, SFileSpec(partition)) {}
};

class CDownload : public CBlockBase {
public:
    CDownload(const SFileSpec& spec, uint32_t blocks, const CLocalFilePtr& file)
        : CBlockBase(kDownload, spec, blocks), m_file(file) {}
    // Closes the local file.
    ~CDownload() override;

    CLocalFilePtr GetLocalFile() const { return m_file; }
    // Where the instrument really put the file when it moved it on creation.
    const SFileSpec& GetActualLocation() const { return m_actual; }
    void SetActualLocation(const SFileSpec& spec) { m_actual = spec; }

private:
    CLocalFilePtr m_file;
    SFileSpec m_actual;
};

// An upload with the record of the file it reads.
class CUploadBase : public CBlockBase {
public:
    CUploadBase(EType type, const SFileSpec& spec, uint32_t blocks, std::unique_ptr<CFile> meta)
        : CBlockBase(type, spec, blocks), m_meta(std::move(meta)) {}

    CFile* GetMeta() const { return m_meta.get(); }
    // The record given before is kept alive with the entry, since its holders may still
    // read it.
    void SetMeta(std::unique_ptr<CFile> meta);
    virtual Stream::IOutput* GetStream() const = 0;

private:
    std::unique_ptr<CFile> m_meta;
    std::vector<std::unique_ptr<CFile>> m_replaced;
};

// An upload into a temporary local file, which goes with the entry unless the upload
// moved it to its final name.
class CUploadTempFile : public CUploadBase {
public:
    CUploadTempFile(const SFileSpec& spec, uint32_t blocks, std::unique_ptr<CFile> meta,
                    const CLocalFilePtr& tempFile)
        : CUploadBase(kUploadTempFile, spec, blocks, std::move(meta)), m_tempFile(tempFile) {}
    ~CUploadTempFile() override;

    CLocalFilePtr GetTempFile() const { return m_tempFile; }
    void SetStream(std::unique_ptr<Stream::IOutput> stream) { m_stream = std::move(stream); }
    Stream::IOutput* GetStream() const override { return m_stream.get(); }

private:
    CLocalFilePtr m_tempFile;
    std::unique_ptr<Stream::IOutput> m_stream;
};

// An upload into a stream the caller keeps owning.
class CUploadStream : public CUploadBase {
public:
    CUploadStream(const SFileSpec& spec, uint32_t blocks, std::unique_ptr<CFile> meta,
                  Stream::IOutput* stream)
        : CUploadBase(kUploadStream, spec, blocks, std::move(meta)), m_stream(stream) {}
    Stream::IOutput* GetStream() const override { return m_stream; }

private:
    Stream::IOutput* m_stream;
};

class CDelete : public CBlockBase {
public:
    CDelete(const SFileSpec& spec, uint32_t blocks) : CBlockBase(kDelete, spec, blocks) {}
};

class CConvert : public CEntry {
public:
    explicit CConvert(const SFileSpec& spec) : CEntry(kConvert, spec) {}
};

class CErase : public CBlockBase {
public:
    CErase(uint32_t partition, uint32_t blocks) : CBlockBase(kErase, SFileSpec(partition), blocks) {}
    void SetBlockCnt(uint32_t blocks) { m_blocks = blocks; }
};

class CFormat : public CBlockBase {
public:
    CFormat(uint32_t partition, uint32_t blocks) : CBlockBase(kFormat, SFileSpec(partition), blocks) {}
};

class CSwap : public CTwoSpecs {
public:
    CSwap(const SFileSpec& first, const SFileSpec& second) : CTwoSpecs(kSwap, first, second) {}
};

class CMove : public CTwoSpecs {
public:
    CMove(const SFileSpec& from, const SFileSpec& to) : CTwoSpecs(kMove, from, to) {}
};

class CCopy : public CTwoSpecs {
public:
    CCopy(const SFileSpec& from, const SFileSpec& to) : CTwoSpecs(kCopy, from, to) {}
};

class CRename : public CEntry {
public:
    CRename(const SFileSpec& spec, const wxString& name) : CEntry(kRename, spec), m_name(name) {}
    wxString GetName() const { return m_name; }

private:
    wxString m_name;
};

class CGetDependency : public CEntry {
public:
    explicit CGetDependency(const SFileSpec& spec) : CEntry(kGetDependency, spec) {}
    void SetDeps(const std::vector<SDepSpec>& deps) { m_deps = deps; }
    const std::vector<SDepSpec>& GetDeps() const { return m_deps; }
    // Set only once the reply has arrived.
    void SetState(CFile::EDepState state) { m_state = state; }
    CFile::EDepState GetState() const { return m_state; }

private:
    std::vector<SDepSpec> m_deps;
    CFile::EDepState m_state = CFile::kDepsUnread;
};

class CSetDependency : public CEntry {
public:
    CSetDependency(const SFileSpec& spec, const std::vector<SDepSpec>& deps)
        : CEntry(kSetDependency, spec), m_deps(deps) {}
    const std::vector<SDepSpec>& GetDeps() const { return m_deps; }

private:
    std::vector<SDepSpec> m_deps;
};

class CInvalidateEnable : public CEntry {
public:
    CInvalidateEnable(uint32_t partition, bool enable)
        : CEntry(kInvalidateEnable, SFileSpec(partition)), m_enable(enable) {}
    bool GetEnable() const { return m_enable; }

private:
    bool m_enable;
};

class CSetFocus : public CEntry {
public:
    explicit CSetFocus(const SFileSpec& spec) : CEntry(kSetFocus, spec) {}
};

class CGetFocus : public CEntry {
public:
    explicit CGetFocus(uint32_t partition) : CEntry(kGetFocus, SFileSpec(partition)) {}
};

class CSetCategory : public CEntry {
public:
    CSetCategory(const SFileSpec& spec, uint32_t category)
        : CEntry(kSetCategory, spec), m_category(category) {}
    uint32_t GetCategory() const { return m_category; }

private:
    uint32_t m_category;
};

class CFileInfo : public CEntry {
public:
    explicit CFileInfo(const SFileSpec& spec) : CEntry(kFileInfo, spec) {}
    void SetResult(const CFile& file) { m_result = file; }
    const CFile& GetResult() const { return m_result; }
    void SetDoesExist(bool exists) { m_exists = exists; }
    bool DoesExist() const { return m_exists; }

private:
    CFile m_result;
    bool m_exists = false;
};

} // namespace Quarn::FileManager::Queue
