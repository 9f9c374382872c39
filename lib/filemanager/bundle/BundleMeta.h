#pragma once

// The description file "meta.xml" at the root of a bundle: for which instrument and
// software the bundle was made, whether the program conversion made it, and which file
// of the bundle uses which other files, each named by its path relative to the bundle's
// root. Paths are written with "/" and held in memory with the native separator. A path
// that is absolute or steps out of the bundle's root does not load.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class wxXmlDocument;
class wxXmlNode;

namespace Quarn::FileManager::Feature {

extern const wxString kNodeBundle;
extern const wxString kPropVersion;
extern const wxString kPropProductId;
extern const wxString kPropProductVersion;
extern const wxString kPropContentVersion;
extern const wxString kPropSource;
extern const wxString kIsConverted;
extern const wxString kConversionCount;
extern const wxString kIssueCount;
extern const wxString kNodeFile;
extern const wxString kPropName;
extern const wxString kPropDepCnt;
extern const wxString kPropDep;
extern const wxString kXMLPathSeparator;

// Appends the attribute with the value written as a signed decimal (0xFFFFFFFF is "-1").
void AddProp(wxXmlNode* node, const wxString& name, unsigned value);
// The low 32 bits of the decimal number at the start of the attribute (0 when the text
// starts with none); false, value untouched, when the element has no such attribute.
bool GetProp(const wxXmlNode* node, const wxString& name, unsigned* value);

void PathConvert_Host2File(wxString& path);
void PathConvert_File2Host(wxString& path);

// Whether a path in host form names a place below a bundle's root: relative, and every
// step a plain name (no empty, "." or ".." step).
bool IsInsideBundle(const wxString& path);

// One file of a description: its path relative to the bundle's root and the paths of the
// files it uses, in file order, native separators.
struct SDep {
    SDep(wxString path, std::vector<wxString> deps) : path(std::move(path)), deps(std::move(deps)) {}

    wxString path;
    std::vector<wxString> deps;
};

class CMetaBase {
public:
    explicit CMetaBase(const wxString& path) : m_path(path) {}
    CMetaBase(const CMetaBase&) = delete;
    CMetaBase& operator=(const CMetaBase&) = delete;

protected:
    wxString m_path;
};

class CMetaOut : public CMetaBase {
public:
    // A document with an empty "bundle" root.
    explicit CMetaOut(const wxString& path);
    ~CMetaOut();

    // Each setter appends its attribute, in call order; each is called at most once.
    void SetBundleVersion(unsigned value);
    void SetProductId(unsigned value);
    void SetProductVersion(unsigned value);
    void SetContentVersion(unsigned value);
    void SetSrc(unsigned value);
    void SetIsConverted();
    void SetConversionCount(unsigned value);
    void SetIssueCount(unsigned value);
    // Appends one "file" element; neither checks nor merges.
    void AddDep(const wxString& path, const wxArrayString& deps);
    bool Save();

private:
    std::unique_ptr<wxXmlDocument> m_document;
    wxXmlNode* m_root = nullptr; // owned by the document
};

class CMetaIn : public CMetaBase {
public:
    explicit CMetaIn(const wxString& path) : CMetaBase(path) {}

    // False for a file that does not parse, a root other than "bundle", a missing
    // required attribute, a root without children, a child that is not a "file" element
    // with its "name", "depCnt" and "dep" attributes, or a path outside the bundle; then
    // why, when asked, says which in words. The entries read before a failure stay (none
    // when the root is refused). Each entry is taken as it is read, so the document is
    // never held whole.
    bool Load(wxString* why = nullptr);

    unsigned GetBundleVersion() const { return m_bundleVersion; }
    unsigned GetProductId() const { return m_productId; }
    unsigned GetProductVersion() const { return m_productVersion; }
    unsigned GetContentVersion() const { return m_contentVersion; }
    unsigned GetSrc() const { return m_source; }
    bool GetIsConverted() const { return m_isConverted != 0; }
    unsigned GetConversionCount() const { return m_conversionCount; }
    unsigned GetIssueCount() const { return m_issueCount; }
    const std::vector<SDep>& GetDeps() const { return m_deps; }
    // The entries, handed over: none stay.
    std::vector<SDep> TakeDeps() { return std::exchange(m_deps, {}); }

private:
    // What is wrong with the root element, or with a document without any child (named
    // false); empty when the root's attributes are taken.
    wxString LoadRoot(const wxXmlNode* root, bool named);
    // What is wrong with a child of the root, empty when it is a file entry, which is kept.
    wxString LoadFile(const wxXmlNode* node);

    unsigned m_bundleVersion = 0;
    unsigned m_productId = 0;
    unsigned m_productVersion = 0;
    unsigned m_contentVersion = 0;
    unsigned m_source = 0xFFFFFFFF;
    unsigned m_isConverted = 0;
    unsigned m_conversionCount = 0;
    unsigned m_issueCount = 0;
    std::vector<SDep> m_deps;
};

} // namespace Quarn::FileManager::Feature
