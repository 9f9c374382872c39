#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace SimPeer {

// vesk-sim-peer <socket path> [--product-id N] [--os-version N] [--build N] [--plain-memory]
//               [--transfer-delay-ms N] [--hold-file FILE] [--hold-answers-file FILE] [--dump-dir DIR]
struct SOptions {
    std::string socketPath;
    // The product the instrument is, with its memory; the versions default to that product's.
    uint16_t productId = 33;
    std::optional<uint16_t> osVersion;
    std::optional<uint16_t> build;
    // The instrument has the plain memory of the simulated instrument (two partitions) whatever
    // its product id: the family of a model a test makes up.
    bool plainMemory = false;
    // How long each file block written to the instrument holds up the completions of the
    // writes that follow it (the host waits; its calls are still answered at once).
    std::chrono::milliseconds transferDelay{0};
    // While a file of this name exists, the instrument takes no writes: their completions wait.
    std::string holdFile;
    // While a file of this name exists, the instrument answers nothing: it takes the host's writes,
    // and the completions of the host's reads wait, as an instrument slow to answer.
    std::string holdAnswersFile;
    // Where the files the instrument holds are written; empty for nowhere.
    std::string dumpDir;
};

// The options of the command line, or the error that explains what is wrong with it.
struct SParsed {
    SOptions options;
    std::string error;
};
SParsed ParseOptions(const std::vector<std::string>& arguments);

} // namespace SimPeer
