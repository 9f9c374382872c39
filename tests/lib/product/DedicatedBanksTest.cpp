#include "lib/product/DedicatedBanks.h"

#include <gtest/gtest.h>

using namespace Quarn::Product;
using Quarn::FileStream::EStreamType;
using Quarn::FileSystem::CFileType;

namespace {

constexpr uint32_t kUntouched = 0xABCD;

uint32_t Category(uint32_t main, uint32_t sub) {
    return main << 16 | sub;
}

} // namespace

TEST(DedicatedBanks, SampleLocations) {
    const struct {
        uint32_t category;
        uint32_t bank;
        ESubCategoryMatch match;
        uint32_t newBank;
        uint32_t newEntry;
    } cases[] = {
        {Category(12, 1), 3, kSubCategoryExact, 3, 7},
        {Category(12, 1), 4, kSubCategoryExact, 3, kNoEntry},
        {Category(7, 1), 12, kSubCategoryExact, 12, 7},
        {Category(7, 2), 12, kSubCategoryExact, 25, kNoEntry},
        {Category(7, 2), 12, kSubCategoryAny, 12, 7},
        {Category(9, 0), 16, kSubCategoryExact, 25, kNoEntry},
        {Category(9, 0), 16, kSubCategoryAny, 25, kNoEntry},
        {Category(9, 2), 16, kSubCategoryAny, 16, 7},
        {Category(9, 2), 3, kSubCategoryAny, 16, kNoEntry},
        {Category(10, 5), 25, kSubCategoryAny, 25, 7},
        {Category(3, 4), 0, kSubCategoryAny, 0, 7},
        {Category(3, 4), 0, kSubCategoryExact, 25, kNoEntry},
        {Category(40, 0), 25, kSubCategoryExact, 25, 7},
    };
    for (const auto& c : cases) {
        uint32_t bank = kUntouched;
        uint32_t entry = kUntouched;
        EXPECT_EQ(ConvertDedicatedLocation(CFileType::s_kVSMP, Quarn::FileStream::EStreamType_TBIN,
                                           c.category, c.bank, 7, &bank, &entry, c.match),
                  0);
        EXPECT_EQ(bank, c.newBank) << std::hex << c.category << " match " << c.match;
        EXPECT_EQ(entry, c.newEntry) << std::hex << c.category << " match " << c.match;
    }
}

TEST(DedicatedBanks, PianoLocationsAndFilesWithoutARule) {
    const struct {
        CFileType type;
        EStreamType stream;
        uint32_t bank;
        int result;
        uint32_t newBank;
    } cases[] = {
        {CFileType::s_kVPNO, Quarn::FileStream::EStreamType_TBIN, 1, 0, 0},
        {CFileType::s_kVPNO, Quarn::FileStream::EStreamType_TVSP, 4, 0, 3},
        {CFileType::s_kVPNO, Quarn::FileStream::EStreamType_TBIN, 14, 0, 4},
        {CFileType::s_kVPNO, Quarn::FileStream::EStreamType_TBIN, 15, 0, 4},
        {CFileType::s_kVPNO, Quarn::FileStream::EStreamType_TBIN, 16, 0, 5},
        {CFileType::s_kVPNO, Quarn::FileStream::EStreamType_TBIN, 0, 0, 5},
        {CFileType::s_kVPNO, Quarn::FileStream::EStreamType_Plain, 1, 1, kUntouched},
        {CFileType::s_kVSMP, Quarn::FileStream::EStreamType_TVSP, 1, 1, kUntouched},
        {CFileType::s_kVSMP, Quarn::FileStream::EStreamType_Plain, 1, 1, kUntouched},
        {CFileType::s_kVPDL, Quarn::FileStream::EStreamType_TBIN, 1, 1, kUntouched},
    };
    for (const auto& c : cases) {
        uint32_t bank = kUntouched;
        uint32_t entry = kUntouched;
        EXPECT_EQ(ConvertDedicatedLocation(c.type, c.stream, Category(1, 0), c.bank, 9, &bank, &entry,
                                           kSubCategoryExact),
                  c.result)
            << c.type.GetString() << " " << c.bank;
        EXPECT_EQ(bank, c.newBank) << c.type.GetString() << " " << c.bank;
        EXPECT_EQ(entry, c.result == 0 ? 9u : kUntouched);
    }
}

TEST(DedicatedBanks, BankCategories) {
    const struct {
        ECategoryIntrumentType type;
        uint32_t bank;
        int result;
        std::vector<uint32_t> appended;
    } cases[] = {
        {kCategoryInstrumentSampLib, 12, 0, {0x00010007}},  {kCategoryInstrumentSampLib, 0, 0, {0x00000003}},
        {kCategoryInstrumentSampLib, 25, 0, {0}},           {kCategoryInstrumentSampLib, 26, 1, {}},
        {kCategoryInstrumentOther, 0, 0, {5, 1}},           {kCategoryInstrumentOther, 4, 0, {14, 15}},
        {kCategoryInstrumentOther, 5, 0, {16, 8, 0}},       {kCategoryInstrumentOther, 9, 0, {0xFFFFFFFF}},
        {static_cast<ECategoryIntrumentType>(2), 0, 1, {}},
    };
    for (const auto& c : cases) {
        std::vector<uint32_t> categories = {42};
        EXPECT_EQ(DedicatedBankToCategories(c.type, c.bank, categories), c.result);
        std::vector<uint32_t> expected = {42};
        expected.insert(expected.end(), c.appended.begin(), c.appended.end());
        EXPECT_EQ(categories, expected) << c.type << " " << c.bank;
    }
}
