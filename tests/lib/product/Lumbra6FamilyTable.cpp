#include "Lumbra6FamilyTable.h"

using namespace Quarn::Product;

namespace ProductTest {

SModelTable Lumbra6FamilyTable(uint32_t id, const wxString& name, const wxString& prefix,
                               const wxString& backupExt, std::vector<SEntryRow> entries) {
    return {
        .id = id,
        .name = name,
        .versionMin = 100,
        .versionRecommended = 100,
        .versionMax = 0xEFFFFFFF,
        .backupExt = backupExt,
        .backupDesc = name + " Backup",
        .partitions = WithDedicatedSoundPartitions({
            {"Program", kPartitionProgram, "program", {prefix + "p"}, true, false},
            {"Live", kPartitionLive, "file", {prefix + "l"}, true, true},
            {"Settings", kPartitionSettings, "file", {prefix + "t"}, true, true},
            {"E2P FFS", kPartitionNative, "file", {"*"}, false, true},
        }),
        .bundles = {{"Program",
                     "Program Bundle",
                     prefix + "pbundle",
                     {"Zezud:A", "Samp Lib:A", "Zezud:B", "Samp Lib:B"}}},
        .categories = {{"Program",
                        {{36, "Accordion/Harm"},
                         {1, "Bass"},
                         {34, "Brass"},
                         {27, "Dazuzezo"},
                         {21, "Grand"},
                         {28, "Harpsichord"},
                         {6, "Lead"},
                         {38, "Orchestral"},
                         {7, "Organ"},
                         {8, "Pad"},
                         {10, "Guitar/Plucked"},
                         {11, "String"},
                         {12, "Synth"},
                         {22, "Upright"},
                         {37, "Wind"},
                         {14, "User"},
                         {17, "None"},
                         {24, "Electric Zezud"},
                         {23, "Digital Zezud"},
                         {5, "Effects"},
                         {13, "Choir"},
                         {3, "Percussion Tuned"}}}},
        .keyboards = {{0, 21, 108, 0}, {1, 28, 100, 0}, {2, 21, 108, 5}},
        .entries = std::move(entries),
    };
}

} // namespace ProductTest
