#pragma once

#include "lib/product/ProductBase.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Quarn::Product {

// What the factory answers when asked for a model.
enum EResult : int {
    kResultOk = 0,
    kResultProductNotSupported = 1,
    kResultOSNotSupported = 2,
    // A family's own version query refused the id.
    kResultVersionQueryRefused = 5,
};

// How one instrument id is turned into a model. A family may also answer the about
// box's version question itself; without that, a read-only model is made and asked.
struct SFamily {
    using FNew = std::function<EResult(const SCaps& caps, std::unique_ptr<CProductBase>& model)>;
    using FVersions = std::function<bool(uint32_t id, uint32_t* versionMin, uint32_t* versionRecommended)>;

    FNew make;
    FVersions versions;
};

// Makers of the variants of one family, newest first, for families that pick the variant
// by OS version.
using FVariant = std::function<std::unique_ptr<CProductBase>(const SCaps& caps)>;
// The newest variant whose minimum the OS version reaches; a unit reporting OS version 1
// with build 1 always gets the newest.
EResult S_NewByOsVersion(const SCaps& caps, const std::vector<FVariant>& newestFirst,
                         std::unique_ptr<CProductBase>& model);
// One variant, refused when the OS version is below its minimum.
EResult S_NewWithOsMinimum(const SCaps& caps, const FVariant& variant, std::unique_ptr<CProductBase>& model);

// The families known to the factory, by instrument id; each model adds its own entry.
std::map<uint32_t, SFamily> KnownFamilies();

// Holds the model of the connected instrument for the whole program.
class CProduct {
public:
    CProduct();

    // The factory: a model of the unit's identity, or the reason there is none.
    EResult New(const SCaps& caps, std::unique_ptr<CProductBase>& model) const;
    // Replaces the current model. When the factory refuses, the placeholder takes its place.
    EResult Set(const SCaps& caps);
    CProductBase* Get() const { return m_product.get(); }
    uint32_t GetId() const { return m_id; }
    std::unique_ptr<CProductBase> CreateForReadOnly(uint32_t id) const;
    EResult GetVersionMinAndRecommended(uint32_t id, uint32_t* versionMin,
                                        uint32_t* versionRecommended) const;
    bool IsGenericAllowed() const { return m_genericAllowed; }
    void SetGenericAllowed(bool allowed) { m_genericAllowed = allowed; }
    bool IsAllFileVersionsAllowed() const { return m_allFileVersionsAllowed; }
    void SetAllFileVersionsAllowed(bool allowed) { m_allFileVersionsAllowed = allowed; }
    // Deletes the current model; the placeholder takes its place.
    void Dispose();

    // Adds or replaces the family of an id.
    void RegisterFamily(uint32_t id, const SFamily& family) { m_families[id] = family; }

    // The identity a model made only to be read is made for: every OS-version test picks
    // the newest variant.
    static SCaps S_GetReadOnlyCaps(uint32_t id);
    static std::unique_ptr<CProductBase> S_NewPlaceholder();

private:
    std::unique_ptr<CProductBase> m_product;
    uint32_t m_id = 0;
    bool m_genericAllowed = false;
    bool m_allFileVersionsAllowed = false;
    std::map<uint32_t, SFamily> m_families;
};

extern CProduct g_product;

// The current model; never null.
CProductBase* Get();
uint32_t GetId();
EResult Set(const SCaps& caps);
// A model for reading only, owned by the caller; null when the id is refused.
std::unique_ptr<CProductBase> CreateForReadOnly(uint32_t id);
bool GetVersionMinAndRecommended(uint32_t id, uint32_t* versionMin, uint32_t* versionRecommended);
void SetGenericAllowed(bool allowed);
void SetAllFileVersionsAllowed(bool allowed);
bool IsAllFileVersionsAllowed();

} // namespace Quarn::Product
