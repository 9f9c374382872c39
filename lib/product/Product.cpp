/*
 * Turns an instrument's reported identity into a model and holds the current one in g_product, to
 * which the free functions at the end forward. Set and the read-only queries go through New, which
 * looks the id up in the family table and falls back to the generic model only when that is
 * allowed. When no model can be made, a placeholder fills the gap.
 */
#include "lib/product/Product.h"

#include "lib/product/Generic.h"

namespace Quarn::Product {

namespace {

constexpr uint32_t kPlaceholderId = 0xFFFFFFFE;
// The Fenwy 4 id, whose read-only models are made for model number 1.
constexpr uint32_t kIdFenwy4 = 35;

} // namespace

// Builds each variant in turn just to ask its minimum, so a variant's constructor must tolerate an
// OS version it will be refused for. With minimums 300 and 200, version 250 gets the second;
// version 100 gets kResultOSNotSupported and model stays unchanged.
EResult S_NewByOsVersion(const SCaps& caps, const std::vector<FVariant>& newestFirst,
                         std::unique_ptr<CProductBase>& model) {
    const bool alwaysNewest = caps.osVersion == 1 && caps.build == 1;
    for (size_t i = 0; i < newestFirst.size(); ++i) {
        std::unique_ptr<CProductBase> variant = newestFirst[i](caps);
        if (caps.osVersion >= variant->GetVersion_Min() || (i == 0 && alwaysNewest)) {
            model = std::move(variant);
            return kResultOk;
        }
    }
    return kResultOSNotSupported;
}

EResult S_NewWithOsMinimum(const SCaps& caps, const FVariant& variant, std::unique_ptr<CProductBase>& model) {
    std::unique_ptr<CProductBase> made = variant(caps);
    if (caps.osVersion < made->GetVersion_Min())
        return kResultOSNotSupported;
    model = std::move(made);
    return kResultOk;
}

// Constructed during static initialisation, so KnownFamilies() runs that early too and must not
// rely on objects of other source files being ready.
CProduct g_product;

CProduct::CProduct() : m_product(S_NewPlaceholder()), m_families(KnownFamilies()) {}

std::unique_ptr<CProductBase> CProduct::S_NewPlaceholder() {
    return std::make_unique<CProductBase>(kGenericName,
                                          SCaps{kPlaceholderId, kUnknownVersion, kUnknownVersion, 0, 0});
}

SCaps CProduct::S_GetReadOnlyCaps(uint32_t id) {
    return SCaps{id, CProductBase::kVersionOpen, CProductBase::kVersionOpen, 0, id == kIdFenwy4 ? 1u : 0u};
}

EResult CProduct::New(const SCaps& caps, std::unique_ptr<CProductBase>& model) const {
    model.reset();
    const auto family = m_families.find(caps.id);
    // A registered family has the last word: its refusal is returned and the generic model is not
    // tried.
    if (family != m_families.end())
        return family->second.make(caps, model);
    if (!m_genericAllowed)
        return kResultProductNotSupported;
    model = std::make_unique<CGeneric>(caps);
    return kResultOk;
}

EResult CProduct::Set(const SCaps& caps) {
    // The old model is destroyed before the new one is made, so pointers obtained from Get()
    // become invalid, and Get() is null while New runs.
    m_product.reset();
    // Stored before the outcome is known, so GetId() reports a refused id as well.
    m_id = caps.id;
    const EResult result = New(caps, m_product);
    if (result == kResultOk)
        m_product->SetModel(static_cast<uint16_t>(caps.model & 0xFFFF));
    else
        m_product = S_NewPlaceholder();
    return result;
}

std::unique_ptr<CProductBase> CProduct::CreateForReadOnly(uint32_t id) const {
    std::unique_ptr<CProductBase> model;
    New(S_GetReadOnlyCaps(id), model);
    return model;
}

EResult CProduct::GetVersionMinAndRecommended(uint32_t id, uint32_t* versionMin,
                                              uint32_t* versionRecommended) const {
    const auto family = m_families.find(id);
    // A family with its own version query is answered without building a model.
    if (family != m_families.end() && family->second.versions)
        return family->second.versions(id, versionMin, versionRecommended) ? kResultOk
                                                                           : kResultVersionQueryRefused;
    std::unique_ptr<CProductBase> model;
    if (const EResult result = New(S_GetReadOnlyCaps(id), model); result != kResultOk)
        return result;
    *versionMin = model->GetVersion_Min();
    *versionRecommended = model->GetVersion_Recommended();
    return kResultOk;
}

void CProduct::Dispose() {
    // Only the model is replaced; GetId() keeps giving the last id.
    m_product = S_NewPlaceholder();
}

CProductBase* Get() {
    return g_product.Get();
}

uint32_t GetId() {
    return g_product.GetId();
}

EResult Set(const SCaps& caps) {
    return g_product.Set(caps);
}

std::unique_ptr<CProductBase> CreateForReadOnly(uint32_t id) {
    return g_product.CreateForReadOnly(id);
}

bool GetVersionMinAndRecommended(uint32_t id, uint32_t* versionMin, uint32_t* versionRecommended) {
    return g_product.GetVersionMinAndRecommended(id, versionMin, versionRecommended) == kResultOk;
}

void SetGenericAllowed(bool allowed) {
    g_product.SetGenericAllowed(allowed);
}

void SetAllFileVersionsAllowed(bool allowed) {
    g_product.SetAllFileVersionsAllowed(allowed);
}

bool IsAllFileVersionsAllowed() {
    return g_product.IsAllFileVersionsAllowed();
}

} // namespace Quarn::Product
