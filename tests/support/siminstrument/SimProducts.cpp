/*
 * Keeps a table of products, each with its identity, partition layout and sound memory, and turns
 * an entry into a model that a simulated instrument can answer from. Small helpers build the bank
 * lists and the runs of partitions that several products share. Products builds the table on its
 * first call, FindProduct searches it, and ModelOf copies one entry into a fresh model. The
 * position of a partition in its layout becomes its index in the model, and the sound memory is
 * matched to partitions by name, so both order and spelling matter.
 */
#include "tests/support/siminstrument/SimProducts.h"

#include <algorithm>

namespace TestSupport::Sim {

namespace {

using SBanks = std::vector<std::pair<std::string, uint32_t>>;

// Banks named by letter from "Bank A" on.
SBanks Lettered(uint32_t count, uint32_t entries) {
    // Lettered(6, 15) gives "Bank A" to "Bank F" with 15 entries each. The letters run out at 26
    // banks, after "Bank Z".
    SBanks banks;
    for (uint32_t bank = 0; bank < count; ++bank)
        banks.emplace_back(std::string("Bank ") + char('A' + bank), entries);
    return banks;
}

// One bank of the partition's files.
SBanks Files(uint32_t entries) {
    return {{"Files", entries}};
}

// The sample library whose every bank holds one sample category (26 banks).
SBanks ByCategory() {
    // The order sets the bank index, from 0 for "Accordion/Harm" to 25 for "Undefined". With 16
    // entries in each bank, the library has 416 places.
    static const char* const kCategories[] = {"Accordion/Harm",
                                              "Bass",
                                              "Brass Ensemble",
                                              "Brass Solo",
                                              "Choir",
                                              "Drums",
                                              "Effects",
                                              "Guitar/Plucked",
                                              "Mellotron",
                                              "Misc",
                                              "Orchestral",
                                              "Organ",
                                              "Tuned Perc",
                                              "Zezud",
                                              "Rhythmic",
                                              "Strings Analog",
                                              "Strings Ensemble",
                                              "Strings Solo",
                                              "Synth Bass",
                                              "Synth Classic",
                                              "Synth Lead",
                                              "Synth Pad",
                                              "Wind Ensemble",
                                              "Wind Solo",
                                              "User",
                                              "Undefined"};
    SBanks banks;
    for (const char* category : kCategories)
        banks.emplace_back(category, 16);
    return banks;
}

// These lists are filled at program start, and MakeProducts copies from them. The first call of
// Products therefore has to come after start-up, not from the initialiser of a global in another
// source file.
const SBanks kNative = Files(64);
const SBanks kPiano = Lettered(6, 15);
const SBanks kPedal = Files(8);
const SBanks kSampLib = Lettered(2, 16);
const SBanks kDedicatedSampLib = ByCategory();
const SBanks kSmall = Files(16);

SBanks Programs(uint32_t entries) {
    // One bank for the whole partition; a product that splits its programs into banks uses
    // Lettered instead, as Lettered(16, 25) does for 400 places from "Bank A" to "Bank P".
    return {{"Programs", entries}};
}

// The partitions of the newer piano models up to their program partition: the piano, pedal and
// sample library, each beside its native partition.
std::vector<std::pair<std::string, SBanks>> PianoPedalSamples(const std::string& pedalNative,
                                                              const SBanks& sampLib) {
    // Six partitions, with the native ones at indexes 0, 2 and 4 and the matching user partitions
    // right after them. Whatever a product appends starts at index 6. Only the name of the pedal's
    // native partition and the banks of the sample library vary; "Zezud" and "Samp Lib" are fixed,
    // which lets Sounds find them.
    return {{"Zezud (Native)", kNative},    {"Zezud", kPiano},
            {pedalNative, kNative},         {"Zezud Pedal", kPedal},
            {"Samp Lib (Native)", kNative}, {"Samp Lib", sampLib}};
}

std::vector<std::pair<std::string, SBanks>> Then(std::vector<std::pair<std::string, SBanks>> first,
                                                 const std::vector<std::pair<std::string, SBanks>>& rest) {
    // Appending keeps the indexes of the first list unchanged. That list is taken by value, so the
    // caller's own copy is not altered.
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// Lumbra 6 and the family made after it (Lumbra 5, Holmi 2).
std::vector<std::pair<std::string, SBanks>> Lumbra6Layout() {
    // Ten partitions in all: after the six shared ones come "Program" at 6, "Live" at 7,
    // "Settings" at 8 and "E2P FFS" at 9.
    return Then(PianoPedalSamples("Pedal (Native)", kDedicatedSampLib),
                {{"Program", Programs(96)}, {"Live", kSmall}, {"Settings", kSmall}, {"E2P FFS", kNative}});
}

std::vector<std::pair<std::string, SBanks>> FirstKorvoLayout() {
    // A single native partition comes first here, and there is no sample library, so the entries
    // that use this layout give Sounds the piano size alone.
    return {{"Native (FFS)", kNative}, {"Zezud", kPiano}, {"Program", Programs(64)}, {"Synth", Programs(64)}};
}

std::vector<std::pair<std::string, SBanks>> Fenwy3Layout() {
    // Both native partitions stand together at the front, unlike the paired order of
    // PianoPedalSamples, which puts "Zezud" at 2, "Samp Lib" at 3 and "Program" at 4.
    return {{"Native (Zezud)", kNative}, {"Native (Samp Lib)", kNative}, {"Zezud", kPiano},
            {"Samp Lib", kSampLib},      {"Program", Programs(64)},      {"Live", kSmall},
            {"System", kSmall},          {"Organ Presets", kSmall}};
}

std::vector<std::pair<std::string, SBanks>> JastroLayout() {
    // No partition here holds sounds, so the entries with this layout have an empty sound memory
    // map.
    return {{"Performance", Programs(128)}, {"Program", Programs(128)}, {"Settings", kSmall}};
}

// The flash memory of the piano library and, when the product has one, of the sample library, in
// MiB: what a unit of each generation has for the sounds a user loads.
std::map<std::string, uint32_t> Sounds(uint32_t pianoMb, uint32_t sampLibMb = 0) {
    // The keys must be spelled exactly like the partition names, because ModelOf looks them up by
    // name.
    std::map<std::string, uint32_t> sounds = {{"Zezud", pianoMb}};
    // Zero means no entry rather than no free memory: a partition without an entry keeps the free
    // block count AddPartition gives it.
    if (sampLibMb > 0)
        sounds["Samp Lib"] = sampLibMb;
    return sounds;
}

std::vector<SProduct> MakeProducts() {
    // Product ids have to stay unique, since FindProduct stops at the first match. A sound size
    // whose name is missing from the layout has no effect. Two entries write their sound map out
    // instead of calling Sounds, because Sounds always adds "Zezud" and their layouts hold only a
    // sample library.
    return {
        {3, "Vesk Korvo", 508, 1000, 0, FirstKorvoLayout(), Sounds(128)},
        {8, "Vesk Korvo EX", 608, 1000, 0, FirstKorvoLayout(), Sounds(256)},
        {33, "Vesk Korvo 2", 300, 800, 1,
         Then(PianoPedalSamples("Pedal (Native)", kSampLib),
              {{"Program", Programs(100)}, {"Synth", Programs(100)}, {"Live", kSmall}, {"Settings", kSmall}}),
         Sounds(512, 256)},
        // Content version 5 keeps the programs in banks of 25.
        {38, "Vesk Korvo 3", 254, 1000, 5,
         Then(PianoPedalSamples("Pedal (Native)", kSampLib), {{"SWave", kNative},
                                                              {"Program", Lettered(16, 25)},
                                                              {"Song", kSmall},
                                                              {"Synth", Programs(100)},
                                                              {"Live", kSmall},
                                                              {"Settings", kSmall},
                                                              {"E2P FFS", kNative}}),
         Sounds(2048, 1024)},
        {46, "Vesk Korvo 4", 100, 1000, 0,
         Then(PianoPedalSamples("Pedal (Native)", kDedicatedSampLib), {{"Program", Programs(64)},
                                                                       {"Synth Preset", Programs(64)},
                                                                       {"Organ Preset", Programs(64)},
                                                                       {"Zezud Preset", Programs(64)},
                                                                       {"Live", kSmall},
                                                                       {"Settings", kSmall},
                                                                       {"E2P FFS", kNative}}),
         Sounds(2048, 2048)},
        {7, "Vesk Fenwy 3", 314, 1000, 0, Fenwy3Layout(), Sounds(256, 128)},
        {11, "Vesk Fenwy 3 HP", 314, 1000, 0, Fenwy3Layout(), Sounds(256, 128)},
        {35,
         "Vesk Fenwy 4",
         120,
         1000,
         0,
         {{"Zezud (Native)", kNative},
          {"Samp Lib (Native)", kNative},
          {"Zezud", kPiano},
          {"Samp Lib", kSampLib},
          {"Program", Programs(64)},
          {"Live", kSmall},
          {"Settings", kSmall}},
         Sounds(512, 256)},
        {39,
         "Vesk Fenwy 5",
         140,
         1000,
         1,
         {{"Zezud (Native)", kNative},
          {"Zezud", kPiano},
          {"Samp Lib (Native)", kNative},
          {"Samp Lib", kSampLib},
          {"Program", Programs(64)},
          {"Set List", kSmall},
          {"Live", kSmall},
          {"Settings", kSmall}},
         Sounds(1024, 256)},
        {41, "Vesk Fenwy 6", 250, 1000, 1,
         Then(PianoPedalSamples("Pedal (Native)", kSampLib),
              {{"Program", Programs(64)}, {"Live", kSmall}, {"Settings", kSmall}, {"E2P FFS", kNative}}),
         Sounds(1024, 512)},
        {59, "Vesk Fenwy 7", 100, 1000, 0,
         Then(PianoPedalSamples("Pedal (Native)", kDedicatedSampLib), {{"Program", Programs(64)},
                                                                       {"Live", kSmall},
                                                                       {"Song", kSmall},
                                                                       {"Settings", kSmall},
                                                                       {"E2P FFS", kNative},
                                                                       {"Song Mode", kNative},
                                                                       {"Synth Preset", Programs(64)}}),
         Sounds(2048, 1024)},
        {32,
         "Vesk Lumbra",
         148,
         1000,
         0,
         {{"Zezud (Native)", kNative},
          {"Zezud", kPiano},
          {"Pedal (Native)", kNative},
          {"Program", Programs(64)},
          {"Live", kSmall},
          {"System", kSmall}},
         Sounds(256)},
        {34, "Vesk Lumbra 2", 120, 1000, 0,
         Then(PianoPedalSamples("Zezud Pedal (Native)", kSampLib),
              {{"Program", Programs(64)}, {"Live", kSmall}, {"Settings", kSmall}}),
         Sounds(1024, 256)},
        {40, "Vesk Lumbra 3", 122, 1000, 1,
         Then(PianoPedalSamples("Zezud Pedal (Native)", kSampLib),
              {{"Program", Programs(64)}, {"Live", kSmall}, {"Settings", kSmall}}),
         Sounds(1024, 256)},
        {42, "Vesk Lumbra 4", 250, 1000, 0,
         Then(PianoPedalSamples("Pedal (Native)", kSampLib),
              {{"Program", Programs(64)}, {"Live", kSmall}, {"Settings", kSmall}, {"E2P FFS", kNative}}),
         Sounds(1024, 512)},
        {45, "Vesk Lumbra 5", 100, 1000, 0, Lumbra6Layout(), Sounds(2048, 1024)},
        {57, "Vesk Lumbra 6", 100, 1000, 0, Lumbra6Layout(), Sounds(2048, 1024)},
        {43, "Vesk Holmi", 150, 1000, 0,
         Then(PianoPedalSamples("Pedal (Native)", kSampLib),
              {{"Program", Programs(50)}, {"Live", kSmall}, {"Settings", kSmall}, {"E2P FFS", kNative}}),
         Sounds(2048, 512)},
        {56, "Vesk Holmi 2", 100, 1000, 0, Lumbra6Layout(), Sounds(2048, 1024)},
        {5,
         "Vesk Zenta",
         214,
         1000,
         0,
         {{"Samp Lib", kSampLib},
          {"Program", Programs(128)},
          {"SWave", kNative},
          {"RAMFS", kNative},
          {"System", kSmall}},
         {{"Samp Lib", 180}}},
        // From OS version 0.85 on every bank of the sample library holds one category.
        {44,
         "Vesk Zenta 2",
         100,
         1000,
         0,
         {{"Samp Lib (Native)", kNative},
          {"Samp Lib", kDedicatedSampLib},
          {"Program", Programs(128)},
          {"Live", kSmall},
          {"Settings", kSmall},
          {"E2P FFS", kNative}},
         {{"Samp Lib", 1024}}},
        {36, "Vesk Jastro 4", 130, 1000, 0, JastroLayout(), {}},
        {37, "Vesk Jastro A1", 134, 1000, 0, JastroLayout(), {}},
    };
}

} // namespace

const std::vector<SProduct>& Products() {
    // Built once and never changed afterwards, so the pointers FindProduct gives out stay valid
    // while the program runs.
    static const std::vector<SProduct> products = MakeProducts();
    return products;
}

const SProduct* FindProduct(uint16_t productId) {
    const auto& products = Products();
    const auto found = std::find_if(products.begin(), products.end(),
                                    [&](const SProduct& product) { return product.productId == productId; });
    // Null stands for an id that is not in the table; callers have to check for it before passing
    // the product to ModelOf.
    return found == products.end() ? nullptr : &*found;
}

SModel ModelOf(const SProduct& product) {
    // What is not copied below keeps the defaults of SModel, among them the serial number, buffer
    // size, model number, interface type and protocols. Two models made here share one serial
    // number unless the caller changes it.
    SModel model;
    model.productId = product.productId;
    model.productName = product.productName;
    model.osVersion = product.osVersion;
    model.build = product.build;
    model.contentVersion = product.contentVersion;
    // Every partition reports the checksum it keeps of each file, as the file-transfer protocol
    // these products speak (version 10) does.
    for (const auto& [name, banks] : product.partitions) {
        // The reference is used only within this pass, as the next AddPartition may move the
        // partitions. AddPartition also sets the block size that the free block count below
        // divides by.
        SPartition& partition = model.AddPartition(name, banks);
        partition.info.crcValid = true;
        const auto sounds = product.soundMemoryMb.find(name);
        // One MiB makes 256 blocks of 4096 bytes, so 128 MiB gives 32768 free blocks and 2048 MiB
        // gives 524288. The product is formed in 64 bits because a size of 4096 MiB would already
        // wrap to zero in 32. Partitions without a sound size, such as "Program", stay at 1000
        // free blocks.
        if (sounds != product.soundMemoryMb.end())
            partition.freeBlocks =
                static_cast<uint32_t>(uint64_t(sounds->second) * 1024 * 1024 / partition.info.blockSize);
    }
    return model;
}

} // namespace TestSupport::Sim
