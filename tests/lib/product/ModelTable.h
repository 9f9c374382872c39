#pragma once

// One table per instrument model: what the factory makes for the model's id and what
// the model answers about itself and its partitions.

#include "lib/product/Product.h"

#include <gtest/gtest.h>

#include <vector>

namespace ProductTest {

struct SPartitionRow {
    wxString name;
    Quarn::Product::EPartitionType type;
    wxString entity;
    // The extensions of the stored kinds, "*" for every file.
    std::vector<wxString> extensions;
    bool backedUp;
    bool hidden;
};

struct SBundleRow {
    wxString partition;
    wxString desc;
    wxString ext;
    // Each used partition with its slot, "Zezud:A", in the order of the partition's list.
    std::vector<wxString> deps;
};

struct SCategoryRow {
    wxString partition;
    // Every category with its name, in any order.
    std::vector<Quarn::FileManager::SCat> categories;
};

struct SKeyboardRow {
    uint16_t model;
    uint32_t loKey;
    uint32_t hiKey;
    int result;
};

struct SEntryRow {
    wxString partition;
    uint32_t entry;
    wxString shown;
};

struct SModelTable {
    uint32_t id;
    wxString name;
    uint32_t versionMin;
    uint32_t versionRecommended;
    uint32_t versionMax;
    wxString backupExt;
    wxString backupDesc;
    std::vector<SPartitionRow> partitions;
    std::vector<SBundleRow> bundles;
    std::vector<SCategoryRow> categories;
    std::vector<SKeyboardRow> keyboards;
    std::vector<SEntryRow> entries;
    // The factory makes the model for this OS version.
    uint32_t osVersion = 100;
};

// The program categories of the later piano-and-synth models: nineteen general names and
// the two electric pianos under names of their own.
const std::vector<Quarn::FileManager::SCat>& FullProgramCategories();

// The piano and pedal partitions, each after its native partition, and the sample
// library's native partition, followed by the given rows.
std::vector<SPartitionRow> WithPianoAndPedalPartitions(const std::vector<SPartitionRow>& rest);

// The same followed by the sample library with a bank per category and the given rows.
std::vector<SPartitionRow> WithDedicatedSoundPartitions(const std::vector<SPartitionRow>& rest);

// What a bank of a category list appends, after an entry already in the list, and answers.
struct SBankCategoriesRow {
    Quarn::Product::ECategoryIntrumentType type;
    uint32_t bank;
    int result;
    std::vector<uint32_t> appended;
};

void ExpectBankCategories(const Quarn::Product::CProductBase& model,
                          const std::vector<SBankCategoriesRow>& rows);

// Makes the model through the factory and checks every row of the table.
void ExpectModel(const SModelTable& table);

// The model the factory makes for the id and OS version, or null.
std::unique_ptr<Quarn::Product::CProductBase> MakeModel(uint32_t id, uint32_t osVersion = 100,
                                                        uint32_t model = 0);

} // namespace ProductTest
