/*
 * Compares a model made by the factory with the rows of an SModelTable. The small helpers flatten
 * file specs, dependencies and categories into vectors of plain values, which EXPECT_EQ can
 * compare and print. The With... functions build partition lists by putting the common rows ahead
 * of the caller's. ExpectModel uses a single model from start to end, so the keyboard rows, which
 * change it, affect what the entry rows see after them.
 */
#include "ModelTable.h"

#include <algorithm>

using namespace Quarn::Product;

namespace ProductTest {

namespace {

// Gives one extension per spec and keeps duplicates, so the piano row with "vpno" twice also
// checks that there are two specs.
std::vector<wxString> Extensions(const SPartition& partition) {
    std::vector<wxString> extensions;
    for (const auto& spec : partition.fileSpecs)
        extensions.push_back(spec->GetExt().GetString());
    return extensions;
}

std::vector<wxString> Dependencies(const SPartition& partition) {
    const CDepInfo& info = partition.GetDepInfo();
    std::vector<wxString> deps;
    // The entries hold indexes into two name lists, and count says how many of them are in use.
    // Partition index 0 with slot index 1 becomes partitionNames[0] + ":" + slotNames[1].
    for (uint32_t i = 0; i < info.count; ++i)
        deps.push_back(info.partitionNames[info.entries[i].partitionIndex] + ":" +
                       info.slotNames[info.entries[i].slotIndex]);
    return deps;
}

// Pairs order by number, then by name, so two lists match whatever their order, while a missing or
// doubled category still shows.
std::vector<std::pair<uint32_t, wxString>> Sorted(const std::vector<Quarn::FileManager::SCat>& categories) {
    std::vector<std::pair<uint32_t, wxString>> sorted;
    for (const auto& category : categories)
        sorted.emplace_back(category.number, category.name);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

} // namespace

const std::vector<Quarn::FileManager::SCat>& FullProgramCategories() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<Quarn::FileManager::SCat> s_categories = {
        {0, "Acoustic"}, {1, "Bass"},   {27, "Dazuzezo"}, {30, "Arpeggio"},
        {4, "Fantasy"},  {5, "FX"},     {21, "Grand"},    {28, "Harpsichord"},
        {6, "Lead"},     {7, "Organ"},  {8, "Pad"},       {10, "Guitar/Plucked"},
        {11, "String"},  {12, "Synth"}, {22, "Upright"},  {13, "Vocal"},
        {2, "Wind"},     {14, "User"},  {17, "None"},     {23, "EPiano1"},
        {24, "EPiano2"},
    };
    return s_categories;
}

// Adds five rows. ExpectModel compares the number of rows with the model's partitions, so a caller
// with four rows of its own expects nine.
std::vector<SPartitionRow> WithPianoAndPedalPartitions(const std::vector<SPartitionRow>& rest) {
    std::vector<SPartitionRow> rows = {
        {"Zezud (Native)", kPartitionNative, "file", {"*"}, false, true},
        {"Zezud", kPartitionPiano, "piano", {"vpno", "vpno"}, true, false},
        {"Pedal (Native)", kPartitionNative, "file", {"*"}, false, true},
        {"Zezud Pedal", kPartitionPedal, "file", {"vpdl"}, false, true},
        {"Samp Lib (Native)", kPartitionNative, "file", {"*"}, false, true},
    };
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

std::vector<SPartitionRow> WithDedicatedSoundPartitions(const std::vector<SPartitionRow>& rest) {
    // "Samp Lib" goes ahead of the caller's rows and so lands right behind its native partition,
    // as the sixth row.
    std::vector<SPartitionRow> rows = {{"Samp Lib", kPartitionSampLib, "sample", {"vsmp4"}, true, false}};
    rows.insert(rows.end(), rest.begin(), rest.end());
    return WithPianoAndPedalPartitions(rows);
}

std::unique_ptr<CProductBase> MakeModel(uint32_t id, uint32_t osVersion, uint32_t model) {
    std::unique_ptr<CProductBase> made;
    // The build is fixed at 1, so a rule that depends on the build can't be tested through this
    // function. A refused id leaves the pointer null.
    CProduct().New(SCaps{id, osVersion, 1, 8, model}, made);
    return made;
}

void ExpectBankCategories(const CProductBase& model, const std::vector<SBankCategoriesRow>& rows) {
    for (const SBankCategoriesRow& row : rows) {
        std::vector<uint32_t> categories = {42};
        EXPECT_EQ(model.BankToCategories(row.type, row.bank, categories), row.result)
            << model.GetName() << " " << row.type << " " << row.bank;
        // A row with a failing result and nothing in appended expects just the 42, so a refusal
        // must leave the list as it was.
        std::vector<uint32_t> expected = {42};
        expected.insert(expected.end(), row.appended.begin(), row.appended.end());
        EXPECT_EQ(categories, expected) << model.GetName() << " " << row.type << " " << row.bank;
    }
}

void ExpectModel(const SModelTable& table) {
    const auto model = MakeModel(table.id, table.osVersion);
    // ASSERT returns from this function only, and the calling test goes on. It is needed here
    // because everything below dereferences the model.
    ASSERT_NE(model, nullptr) << "the factory makes id " << table.id;
    EXPECT_EQ(model->GetName(), table.name);
    EXPECT_EQ(model->GetVersion_Min(), table.versionMin);
    EXPECT_EQ(model->GetVersion_Recommended(), table.versionRecommended);
    EXPECT_EQ(model->GetVersion_Max(), table.versionMax);
    EXPECT_EQ(model->GetExt_Backup().GetString(), table.backupExt);
    EXPECT_EQ(model->GetDesc_Backup(), table.backupDesc);

    EXPECT_EQ(model->GetPartitions().size(), table.partitions.size());
    for (const SPartitionRow& row : table.partitions) {
        SCOPED_TRACE(row.name);
        // The lookup below is dereferenced, so an unsupported name ends the check of the whole
        // table.
        ASSERT_TRUE(model->IsPartitionSupported(row.name));
        const SPartition& partition = *model->GetPartitionByName(row.name);
        EXPECT_EQ(partition.GetType(), row.type);
        EXPECT_EQ(partition.GetEntityName(), row.entity);
        EXPECT_EQ(Extensions(partition), row.extensions);
        EXPECT_EQ(partition.isBackedUp, row.backedUp);
        EXPECT_EQ(partition.isHidden, row.hidden);
    }
    for (const SBundleRow& row : table.bundles) {
        SCOPED_TRACE(row.partition);
        const SPartition& partition = *model->GetPartitionByName(row.partition);
        // An empty ext in the row doubles as the statement that the partition has no bundles.
        EXPECT_EQ(partition.IsBundleSupported(), !row.ext.empty());
        EXPECT_EQ(partition.GetBundleDesc(), row.desc);
        EXPECT_EQ(partition.GetBundleExt().GetString(), row.ext);
        EXPECT_EQ(Dependencies(partition), row.deps);
    }
    for (const SCategoryRow& row : table.categories) {
        SCOPED_TRACE(row.partition);
        EXPECT_EQ(Sorted(model->GetPartitionByName(row.partition)->GetCategories()), Sorted(row.categories));
    }
    // The rows run in order on the same model, so what a row with a failing result expects for the
    // keys can depend on the row before it.
    for (const SKeyboardRow& row : table.keyboards) {
        SCOPED_TRACE(row.model);
        EXPECT_EQ(model->SetModel(row.model), row.result);
        EXPECT_EQ(model->GetKeyboardLoKey(), row.loKey);
        EXPECT_EQ(model->GetKeyboardHiKey(), row.hiKey);
    }
    for (const SEntryRow& row : table.entries)
        EXPECT_EQ(model->GetPartitionByName(row.partition)->FormatEntry(row.entry), row.shown)
            << row.partition << " " << row.entry;
}

} // namespace ProductTest
