#pragma once

#include "lib/foundation/filesystem/FileExtension.h"
#include "lib/foundation/filesystem/FileType.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Quarn::Product {

// An OS version, build or file version that is not known.
inline constexpr uint32_t kUnknownVersion = 0xFFFFFFFF;

// One kind of file a partition stores: its extension on the computer, its 4-letter
// type inside the file and the window of file-format versions the instrument takes.
class CFileSpec {
public:
    static constexpr uint32_t kNoVersion = 0xFFFFFFFF;

    // Every version passes.
    CFileSpec(const FileSystem::CFileExtension& ext, const FileSystem::CFileType& type);
    // The extension is the type's text.
    explicit CFileSpec(const FileSystem::CFileType& type);
    CFileSpec(const FileSystem::CFileExtension& ext, const FileSystem::CFileType& type, uint32_t versionMin,
              uint32_t versionMax, const wxString& label);
    CFileSpec(const CFileSpec&) = default;
    virtual ~CFileSpec() = default;

    virtual std::unique_ptr<CFileSpec> Clone() const { return std::make_unique<CFileSpec>(*this); }
    // Within the window; a minimum of 0xFFFFFFFF means no lower bound.
    virtual bool IsVerOk(uint32_t version) const;

    bool Equals(const CFileSpec& other) const { return m_ext == other.m_ext && m_type == other.m_type; }
    // "*" on the asking side matches every spec.
    bool IsExtOk(const FileSystem::CFileExtension& ext) const;
    bool IsTypeOk(const FileSystem::CFileType& type) const;

    const FileSystem::CFileExtension& GetExt() const { return m_ext; }
    const FileSystem::CFileType& GetType() const { return m_type; }
    uint32_t GetVersionMin() const { return m_versionMin; }
    uint32_t GetVersionMax() const { return m_versionMax; }
    const wxString& GetVersionInfo() const { return m_label; }

private:
    FileSystem::CFileExtension m_ext;
    FileSystem::CFileType m_type;
    wxString m_label;
    uint32_t m_versionMin;
    uint32_t m_versionMax;
};

// A sample-library spec also takes files whose version is unknown.
class CFileSpecSampLib : public CFileSpec {
public:
    using CFileSpec::CFileSpec;

    std::unique_ptr<CFileSpec> Clone() const override { return std::make_unique<CFileSpecSampLib>(*this); }
    bool IsVerOk(uint32_t version) const override;
};

// An owning list of specs or checks; Add stores a clone and the caller keeps its own.
template <typename T> class CListBase {
public:
    CListBase() = default;
    CListBase(const CListBase& other) { *this = other; }
    CListBase& operator=(const CListBase& other) {
        if (this != &other) {
            m_items.clear();
            for (const auto& item : other.m_items)
                m_items.push_back(item->Clone());
        }
        return *this;
    }
    virtual ~CListBase() = default;

    void Add(const T& item) { m_items.push_back(item.Clone()); }
    void AddFront(const T& item) { m_items.insert(m_items.begin(), item.Clone()); }
    void Clear() { m_items.clear(); }
    size_t GetCnt() const { return m_items.size(); }
    const T& operator[](size_t index) const { return *m_items[index]; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

protected:
    std::vector<std::unique_ptr<T>> m_items;
};

class CFileSpecList : public CListBase<CFileSpec> {
public:
    enum EResult : uint32_t {
        kSupported = 0,
        kExtensionNotSupported = 1,
        kTypeNotSupported = 2,
        kVersionNotSupported = 3,
    };

    EResult GetSupported(const FileSystem::CFileExtension& ext) const;
    EResult GetSupported(const FileSystem::CFileType& type) const;
    EResult GetSupported(const FileSystem::CFileType& type, uint32_t version) const;

    // The first spec of the type, or a placeholder of type "xxxx" without a window.
    const CFileSpec& GetFileSpec(const FileSystem::CFileType& type) const;
    // The extension under which a file of this type and version is saved on the computer.
    FileSystem::CFileExtension GetCreateFileExtension(const FileSystem::CFileType& type,
                                                      uint32_t version) const;

    // Removes, and destroys, the first spec equal to the given one; false when none is.
    bool Remove(const CFileSpec& spec);
};

} // namespace Quarn::Product
