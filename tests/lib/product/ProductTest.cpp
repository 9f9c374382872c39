/*
 * Checks the holder that builds the current model from the values an instrument reports. A family
 * is registered under an id with a creating function and an optional version query. Set looks up
 * the family, lets it build a model or refuse, and leaves a placeholder behind on refusal, so that
 * Get still returns an object. Most tests use a local holder, but the free functions share one for
 * the whole process, whose state carries over from test to test.
 */
#include "lib/product/Product.h"
#include "lib/product/Generic.h"

#include <gtest/gtest.h>

using namespace Quarn::Product;

namespace {

// A model variant with its own OS minimum; counts the models alive and remembers the last SetModel.
class CVariant : public CProductBase {
public:
    // The recommended version is derived from the minimum, so a minimum of 100 gives 108, a value
    // the version query test can recognise.
    CVariant(const wxString& name, const SCaps& caps, uint32_t minimum) : CProductBase(name, caps) {
        versionMin = minimum;
        versionRecommended = minimum + 8;
        ++s_alive;
    }
    ~CVariant() override { --s_alive; }
    // Stores the number so that a test can read back what the holder passed on, and returns 0 for
    // success.
    int SetModel(uint16_t model) override {
        m_model = model;
        return 0;
    }

    // Shared by all variants and changed only in the constructor and destructor, so it shows
    // leaked models and models that were kept too long.
    static inline int s_alive = 0;
    // The start value differs from the number the tests expect, so a missing SetModel call would
    // show.
    uint16_t m_model = 0xFFFF;
};

// Returns a function that builds the variant later, when a family decides to try it. The name is
// captured as a bare pointer, so it must outlive that function, which string literals do.
FVariant Variant(const char* name, uint32_t minimum) {
    return [name, minimum](const SCaps& caps) { return std::make_unique<CVariant>(name, caps, minimum); };
}

constexpr uint32_t kVariantsId = 3;
constexpr uint32_t kMinimumId = 45;
constexpr uint32_t kSubModelId = 35;
constexpr uint32_t kQueryId = 36;

// A holder knowing a family that picks its variant by OS version, one with an OS minimum, one that
// refuses sub-models other than 1 to 3 and one that answers the version question itself.
void RegisterTestFamilies(CProduct& product) {
    product.RegisterFamily(
        kVariantsId, {[](const SCaps& caps, std::unique_ptr<CProductBase>& model) {
                          // The variants are listed from newest to oldest with the minimums 500,
                          // 400 and 312. The first one whose minimum the OS version reaches is
                          // taken, so the order of the list matters.
                          return S_NewByOsVersion(
                              caps, {Variant("Newest", 500), Variant("Middle", 400), Variant("Oldest", 312)},
                              model);
                      },
                      {}});
    // The empty second part means that the family has no version query, and the holder then takes
    // the versions from a model it builds.
    product.RegisterFamily(kMinimumId, {[](const SCaps& caps, std::unique_ptr<CProductBase>& model) {
                                            return S_NewWithOsMinimum(caps, Variant("Minimum", 100), model);
                                        },
                                        {}});
    product.RegisterFamily(kSubModelId, {[](const SCaps& caps, std::unique_ptr<CProductBase>& model) {
                                             if (caps.model < 1 || caps.model > 3)
                                                 return kResultProductNotSupported;
                                             // The model is assigned only after the check has
                                             // passed, so a refusal leaves the pointer as it was.
                                             model = std::make_unique<CVariant>("Sub", caps, 0);
                                             return kResultOk;
                                         },
                                         {}});
    product.RegisterFamily(kQueryId, {[](const SCaps& caps, std::unique_ptr<CProductBase>& model) {
                                          // This model would recommend 108, while the query below
                                          // says 130, so the result tells which of the two was
                                          // asked.
                                          model = std::make_unique<CVariant>("Query", caps, 100);
                                          return kResultOk;
                                      },
                                      [](uint32_t id, uint32_t* min, uint32_t* recommended) {
                                          // A foreign id is refused before the output values are
                                          // written.
                                          if (id != kQueryId)
                                              return false;
                                          *min = 100;
                                          *recommended = 130;
                                          return true;
                                      }});
}

} // namespace

TEST(ModelFactory, StartsWithThePlaceholder) {
    const CProduct product;
    ASSERT_NE(product.Get(), nullptr);
    EXPECT_EQ(product.Get()->GetName(), "Generic");
    // The placeholder has the same name as the real generic model, so only the type tells them
    // apart.
    EXPECT_EQ(dynamic_cast<CGeneric*>(product.Get()), nullptr);
    EXPECT_TRUE(product.Get()->GetPartitions().empty());
    // The placeholder carries an id of its own, while the holder reports 0 until Set is called.
    EXPECT_EQ(product.Get()->GetCaps().id, 0xFFFFFFFEu);
    EXPECT_EQ(product.GetId(), 0u);
    EXPECT_FALSE(product.IsGenericAllowed());
    EXPECT_FALSE(product.IsAllFileVersionsAllowed());

    // The process-wide holder behind the free functions.
    ASSERT_NE(Get(), nullptr);
    EXPECT_EQ(Get()->GetName(), "Generic");
    // This expects that nothing has been set on the shared holder yet, so the test has to run
    // before FlagsOfTheHolder when both share a process.
    EXPECT_EQ(GetId(), 0u);
    EXPECT_FALSE(IsAllFileVersionsAllowed());
}

TEST(ModelFactory, UnknownIdsAreRefusedOrGetTheGenericModel) {
    CProduct product;
    EXPECT_EQ(product.Set(SCaps{99, 100, 1, 8, 0}), kResultProductNotSupported);
    // The id is recorded even though the model was refused.
    EXPECT_EQ(product.GetId(), 99u);
    ASSERT_NE(product.Get(), nullptr);
    EXPECT_EQ(product.Get()->GetName(), "Generic");
    EXPECT_TRUE(product.Get()->GetPartitions().empty());
    EXPECT_EQ(product.CreateForReadOnly(99), nullptr);
    uint32_t min = 0, recommended = 0;
    EXPECT_EQ(product.GetVersionMinAndRecommended(99, &min, &recommended), kResultProductNotSupported);

    // The flag does not change the current model. Set has to be called again for the generic one
    // to appear.
    product.SetGenericAllowed(true);
    EXPECT_EQ(product.Set(SCaps{99, 100, 1, 8, 0}), kResultOk);
    ASSERT_NE(dynamic_cast<CGeneric*>(product.Get()), nullptr);
    EXPECT_EQ(product.Get()->GetCaps().osVersion, 100u);
    EXPECT_EQ(product.GetVersionMinAndRecommended(99, &min, &recommended), kResultOk);
    EXPECT_EQ(min, 0u);
    EXPECT_EQ(recommended, 0u);

    // The free functions use the shared holder, so allowing the generic model on the local one has
    // no effect here.
    EXPECT_FALSE(GetVersionMinAndRecommended(99, &min, &recommended));
    EXPECT_EQ(CreateForReadOnly(99), nullptr);
}

TEST(ModelFactory, VariantsByOsVersion) {
    CProduct product;
    RegisterTestFamilies(product);
    struct Case {
        uint32_t osVersion, build;
        EResult result;
        const char* name;
    };
    // The cases sit on both sides of each minimum: 499 just misses 500 and gets "Middle", and 311
    // misses them all. OS version 1 gets the newest variant only together with build 1, as the two
    // refused rows after it show by changing one value each.
    const Case cases[] = {
        {500, 1, kResultOk, "Newest"},
        {0xFFFFFFFF, 0, kResultOk, "Newest"},
        {499, 1, kResultOk, "Middle"},
        {450, 2, kResultOk, "Middle"},
        {400, 2, kResultOk, "Middle"},
        {399, 2, kResultOk, "Oldest"},
        {312, 2, kResultOk, "Oldest"},
        {1, 1, kResultOk, "Newest"},
        {1, 2, kResultOSNotSupported, "Generic"},
        {311, 1, kResultOSNotSupported, "Generic"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(product.Set(SCaps{kVariantsId, c.osVersion, c.build, 10, 0}), c.result) << c.osVersion;
        ASSERT_NE(product.Get(), nullptr);
        EXPECT_EQ(product.Get()->GetName(), c.name) << c.osVersion;
        EXPECT_EQ(product.GetId(), kVariantsId);
        // Only the current model is alive: the rejected variants and the previous model are gone.
        EXPECT_EQ(CVariant::s_alive, c.result == kResultOk ? 1 : 0) << c.osVersion;
    }
}

TEST(ModelFactory, OsMinimumSubModelAndModelNumber) {
    CProduct product;
    RegisterTestFamilies(product);
    // The minimum itself is accepted: 99 is refused and 100 passes.
    EXPECT_EQ(product.Set(SCaps{kMinimumId, 99, 1, 10, 0}), kResultOSNotSupported);
    EXPECT_EQ(product.Get()->GetName(), "Generic");
    EXPECT_EQ(product.Set(SCaps{kMinimumId, 100, 1, 10, 0}), kResultOk);
    EXPECT_EQ(product.Get()->GetName(), "Minimum");

    EXPECT_EQ(product.Set(SCaps{kSubModelId, 100, 1, 10, 4}), kResultProductNotSupported);
    EXPECT_EQ(product.GetId(), kSubModelId);
    EXPECT_EQ(product.Get()->GetName(), "Generic");
    // The refused sub-model also cost the holder its earlier "Minimum" model, so no variant is
    // left alive.
    EXPECT_EQ(CVariant::s_alive, 0);

    // The model is told the low 16 bits of the model number.
    EXPECT_EQ(product.Set(SCaps{kMinimumId, 100, 1, 10, 0x00050002}), kResultOk);
    // 0x00050002 cut to 16 bits is 2. The static cast relies on the family above building a
    // CVariant.
    EXPECT_EQ(static_cast<CVariant*>(product.Get())->m_model, 2);

    // Disposing destroys the current model and puts the placeholder back, so Get can still be used
    // afterwards.
    product.Dispose();
    EXPECT_EQ(CVariant::s_alive, 0);
    EXPECT_EQ(product.Get()->GetName(), "Generic");
}

TEST(ModelFactory, ReadOnlyModelsAndVersionQueries) {
    CProduct product;
    RegisterTestFamilies(product);

    // No instrument is involved, so the OS version and build are filled with a very high value. It
    // passes every minimum, and the first variant in the list wins.
    const auto readOnly = product.CreateForReadOnly(kVariantsId);
    ASSERT_NE(readOnly, nullptr);
    EXPECT_EQ(readOnly->GetName(), "Newest");
    EXPECT_EQ(readOnly->GetCaps().osVersion, 0xEFFFFFFFu);
    EXPECT_EQ(readOnly->GetCaps().build, 0xEFFFFFFFu);
    EXPECT_EQ(readOnly->GetCaps().protocolVersion, 0u);
    EXPECT_EQ(readOnly->GetCaps().model, 0u);

    // This family refuses model number 0, which the previous one was given, and the model returned
    // carries 1 instead.
    const auto subModel = product.CreateForReadOnly(kSubModelId);
    ASSERT_NE(subModel, nullptr);
    EXPECT_EQ(subModel->GetCaps().model, 1u);
    // Read-only models never become current.
    EXPECT_EQ(product.Get()->GetName(), "Generic");

    uint32_t min = 0, recommended = 0;
    // Without a query of its own the family's answer comes from a variant: minimum 100,
    // recommended 100 + 8.
    EXPECT_EQ(product.GetVersionMinAndRecommended(kMinimumId, &min, &recommended), kResultOk);
    EXPECT_EQ(min, 100u);
    EXPECT_EQ(recommended, 108u);
    EXPECT_EQ(product.GetVersionMinAndRecommended(kQueryId, &min, &recommended), kResultOk);
    EXPECT_EQ(min, 100u);
    EXPECT_EQ(recommended, 130u);

    // A family whose own query refuses the id answers 5.
    product.RegisterFamily(37, {[](const SCaps&, std::unique_ptr<CProductBase>&) { return kResultOk; },
                                [](uint32_t, uint32_t*, uint32_t*) { return false; }});
    // The creating function reports success, but the family's own query decides, and its refusal
    // has a separate result code.
    EXPECT_EQ(product.GetVersionMinAndRecommended(37, &min, &recommended), kResultVersionQueryRefused);
}

TEST(ModelFactory, FlagsOfTheHolder) {
    // These flags live in the shared holder, so the test sets each one back to false for whatever
    // runs after it.
    SetAllFileVersionsAllowed(true);
    EXPECT_TRUE(IsAllFileVersionsAllowed());
    SetAllFileVersionsAllowed(false);
    EXPECT_FALSE(IsAllFileVersionsAllowed());

    SetGenericAllowed(true);
    EXPECT_EQ(Set(SCaps{1234, 0, 0, 0, 0}), kResultOk);
    EXPECT_EQ(GetId(), 1234u);
    EXPECT_NE(dynamic_cast<CGeneric*>(Get()), nullptr);
    SetGenericAllowed(false);
    // Withdrawing the permission makes the same id fail on the next Set, and the generic model
    // from before is replaced by the placeholder.
    EXPECT_EQ(Set(SCaps{1234, 0, 0, 0, 0}), kResultProductNotSupported);
    ASSERT_NE(Get(), nullptr);
    EXPECT_EQ(dynamic_cast<CGeneric*>(Get()), nullptr);
}
