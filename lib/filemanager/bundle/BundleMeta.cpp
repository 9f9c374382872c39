#include "lib/filemanager/bundle/BundleMeta.h"

#include "lib/foundation/xml/BoundedXml.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace Quarn::FileManager::Feature {

const wxString kNodeBundle = "bundle";
const wxString kPropVersion = "version";
const wxString kPropProductId = "product";
const wxString kPropProductVersion = "product_version";
const wxString kPropContentVersion = "content_version";
const wxString kPropSource = "source";
const wxString kIsConverted = "isConverted";
const wxString kConversionCount = "conversionCount";
const wxString kIssueCount = "issueCount";
const wxString kNodeFile = "file";
const wxString kPropName = "name";
const wxString kPropDepCnt = "depCnt";
const wxString kPropDep = "dep";
const wxString kXMLPathSeparator = "/";

namespace {

const wxUniChar s_kNativePathSep = wxFileName::GetPathSeparator();

void ReplaceSeparator(wxString& path, const wxString& from, const wxString& to) {
    if (kXMLPathSeparator != wxString(s_kNativePathSep))
        path.Replace(from, to);
}

// A bundle of ten thousand files takes some 2 MB; one file may use thousands of others,
// each an attribute of its element. A file is at least three nodes and a dependency one,
// of some 20 bytes each at the least.
constexpr Xml::SLimits kLimits{.maxBytes = 8 << 20, .maxNodes = 1 << 20, .maxAttributesPerElement = 1 << 16};

// The path in host form; false when it leaves the bundle.
bool ToHostPath(const wxString& text, wxString& path) {
    path = text;
    PathConvert_File2Host(path);
    return IsInsideBundle(path);
}

// The number n of an attribute named "dep<n>" as it is written (no sign, no leading zero);
// none for any other name.
std::optional<size_t> DepIndex(const wxString& name) {
    wxString digits;
    if (!name.StartsWith(kPropDep, &digits) || digits.empty() || digits.length() > 10 ||
        (digits.length() > 1 && digits[0] == '0'))
        return std::nullopt;
    size_t index = 0;
    for (const wxUniChar c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        index = index * 10 + static_cast<size_t>(c.GetValue() - '0');
    }
    return index;
}

} // namespace

void AddProp(wxXmlNode* node, const wxString& name, unsigned value) {
    node->AddAttribute(name, wxString::Format("%d", static_cast<int32_t>(value)));
}

bool GetProp(const wxXmlNode* node, const wxString& name, unsigned* value) {
    wxString text;
    if (!node->GetAttribute(name, &text))
        return false;
    *value = static_cast<unsigned>(std::strtoll(text.utf8_str().data(), nullptr, 10));
    return true;
}

void PathConvert_Host2File(wxString& path) {
    ReplaceSeparator(path, wxString(s_kNativePathSep), kXMLPathSeparator);
}

void PathConvert_File2Host(wxString& path) {
    ReplaceSeparator(path, kXMLPathSeparator, wxString(s_kNativePathSep));
}

bool IsInsideBundle(const wxString& path) {
    if (path.empty() || path.StartsWith(wxString(s_kNativePathSep)))
        return false;
    // Each step between separators, read in place: a bundle's description names thousands.
    for (size_t start = 0;;) {
        const size_t next = path.find(s_kNativePathSep, start);
        const size_t end = next == wxString::npos ? path.length() : next;
        const size_t length = end - start;
        if (length == 0 || (length <= 2 && path[start] == '.' && path[end - 1] == '.'))
            return false;
        if (next == wxString::npos)
            return true;
        start = next + 1;
    }
}

CMetaOut::CMetaOut(const wxString& path) : CMetaBase(path), m_document(std::make_unique<wxXmlDocument>()) {
    m_root = new wxXmlNode(wxXML_ELEMENT_NODE, kNodeBundle);
    m_document->SetRoot(m_root);
}

CMetaOut::~CMetaOut() = default;

void CMetaOut::SetBundleVersion(unsigned value) {
    AddProp(m_root, kPropVersion, value);
}

void CMetaOut::SetProductId(unsigned value) {
    AddProp(m_root, kPropProductId, value);
}

void CMetaOut::SetProductVersion(unsigned value) {
    AddProp(m_root, kPropProductVersion, value);
}

void CMetaOut::SetContentVersion(unsigned value) {
    AddProp(m_root, kPropContentVersion, value);
}

void CMetaOut::SetSrc(unsigned value) {
    AddProp(m_root, kPropSource, value);
}

void CMetaOut::SetIsConverted() {
    AddProp(m_root, kIsConverted, 1);
}

void CMetaOut::SetConversionCount(unsigned value) {
    AddProp(m_root, kConversionCount, value);
}

void CMetaOut::SetIssueCount(unsigned value) {
    AddProp(m_root, kIssueCount, value);
}

void CMetaOut::AddDep(const wxString& path, const wxArrayString& deps) {
    auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, kNodeFile);
    wxString name = path;
    PathConvert_Host2File(name);
    node->AddAttribute(kPropName, name);
    node->AddAttribute(kPropDepCnt, wxString::Format("%zu", deps.size()));
    for (size_t i = 0; i < deps.size(); ++i) {
        wxString dep = deps[i];
        PathConvert_Host2File(dep);
        node->AddAttribute(wxString::Format("%s%d", kPropDep, static_cast<int>(i)), dep);
    }
    m_root->AddChild(node);
}

bool CMetaOut::Save() {
    wxLogNull quiet;
    return m_document->Save(m_path, 2);
}

bool CMetaIn::Load(wxString* why) {
    m_deps.clear();
    wxLogNull quiet;
    // The entries are taken one by one as they are read: the document never holds more
    // than one of them.
    bool named = false;
    const auto file = [&](const wxXmlNode& node) {
        named = true;
        const wxString wrong = LoadFile(&node);
        return wrong.empty() ? wrong : wxString::Format("line %d %s", node.GetLineNumber(), wrong);
    };
    wxXmlDocument document;
    wxString refusal;
    if (Xml::LoadBoundedByChild(document, m_path, kLimits, file, &refusal)) {
        refusal = LoadRoot(document.GetRoot(), named);
        // Entries under a root that is refused are none.
        if (!refusal.empty())
            m_deps.clear();
    }
    if (refusal.empty())
        return true;
    if (why)
        *why = refusal;
    return false;
}

wxString CMetaIn::LoadRoot(const wxXmlNode* root, bool named) {
    if (!root || root->GetName() != kNodeBundle)
        return "its root element is not \"" + kNodeBundle + "\"";
    if (!GetProp(root, kPropVersion, &m_bundleVersion) || !GetProp(root, kPropProductId, &m_productId) ||
        !GetProp(root, kPropSource, &m_source))
        return wxString::Format("its root element lacks \"%s\", \"%s\" or \"%s\"", kPropVersion,
                                kPropProductId, kPropSource);
    const auto optional = [root](const wxString& name, unsigned* value, unsigned fallback) {
        if (!GetProp(root, name, value))
            *value = fallback;
    };
    optional(kPropProductVersion, &m_productVersion, 0xFFFFFFFF);
    optional(kPropContentVersion, &m_contentVersion, 0xFFFFFFFF);
    optional(kIsConverted, &m_isConverted, 0);
    optional(kConversionCount, &m_conversionCount, 0);
    optional(kIssueCount, &m_issueCount, 0);
    return named ? wxString() : wxString("it names no file");
}

wxString CMetaIn::LoadFile(const wxXmlNode* node) {
    if (node->GetType() != wxXML_ELEMENT_NODE || node->GetName() != kNodeFile)
        return "is not a \"" + kNodeFile + "\" element";
    wxString name;
    wxString path;
    unsigned count = 0;
    if (!node->GetAttribute(kPropName, &name) || !GetProp(node, kPropDepCnt, &count))
        return wxString::Format("lacks \"%s\" or \"%s\"", kPropName, kPropDepCnt);
    if (!ToHostPath(name, path))
        return "names a path outside the bundle";
    // "dep0" to "dep<count - 1>" in one pass over the attributes, not a search for each.
    size_t attributes = 0;
    for (const wxXmlAttribute* attribute = node->GetAttributes(); attribute; attribute = attribute->GetNext())
        ++attributes;
    const auto missing = [count] {
        return wxString::Format("names fewer dependencies than its \"%s\" of %u", kPropDepCnt, count);
    };
    if (count > attributes)
        return missing();
    std::vector<const wxString*> values(count, nullptr);
    for (const wxXmlAttribute* attribute = node->GetAttributes(); attribute;
         attribute = attribute->GetNext()) {
        const std::optional<size_t> index = DepIndex(attribute->GetName());
        if (index && *index < count)
            values[*index] = &attribute->GetValue();
    }
    std::vector<wxString> deps;
    deps.reserve(count);
    for (const wxString* value : values) {
        if (!value)
            return missing();
        if (!ToHostPath(*value, deps.emplace_back()))
            return "names a dependency outside the bundle";
    }
    m_deps.emplace_back(std::move(path), std::move(deps));
    return wxString();
}

} // namespace Quarn::FileManager::Feature
