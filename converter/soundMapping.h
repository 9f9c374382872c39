#pragma once

#include "lib/usb/DeviceCap.h"

#include <cstdint>
#include <string>

// Points the sounds an older program plays, named by the hash of their names, at the newest
// version that the sound library's catalogue offers for an instrument. Each answers the
// catalogue's code: 0 found (hash and name of the newest version), 1 the hash is in neither
// name list of known pianos and samples (name empty), 2 the catalogue lacks the known name,
// 3 no version of it is for the instrument (name the known one). On every code but 0 the
// hash handed back is the source hash, so it can be stored whatever the code.
namespace soundMapping {

int mapPiano(uint32_t& hash, uint32_t sourceHash, Dufa::EInstrumentId instrument, std::string& name);
int mapSample(uint32_t& hash, uint32_t sourceHash, Dufa::EInstrumentId instrument, std::string& name);

} // namespace soundMapping
