/*
 * Turns the command line into options in one pass that stops at the first error and returns its
 * text beside the options read so far. A word without leading dashes is the socket path, and
 * options other than --plain-memory take the next word as their value. Checks that depend on
 * several options wait until the loop is over, so the order of the options does not matter.
 */
#include "tools/simpeer/PeerOptions.h"

#include "tests/support/siminstrument/SimProducts.h"

#include <charconv>

namespace SimPeer {

namespace {

// Accepts decimal digits only, and the whole text must be used up: "", "+5", "0x10", "12a" and a
// value too large for the type or above the limit give no number.
std::optional<unsigned long> Number(const std::string& text, unsigned long limit) {
    unsigned long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > limit)
        return std::nullopt;
    return value;
}

} // namespace

SParsed ParseOptions(const std::vector<std::string>& arguments) {
    SParsed parsed;
    SOptions& options = parsed.options;
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument.rfind("--", 0) != 0) {
            if (!options.socketPath.empty())
                return {options, "more than one socket path: " + argument};
            options.socketPath = argument;
            continue;
        }
        if (argument == "--plain-memory") {
            options.plainMemory = true;
            continue;
        }
        if (index + 1 == arguments.size())
            return {options, argument + " needs a value"};
        // The next word is the value whatever it looks like: "--build --plain-memory" fails as not
        // a number.
        const std::string& value = arguments[++index];
        if (argument == "--dump-dir") {
            options.dumpDir = value;
            continue;
        }
        if (argument == "--hold-file") {
            options.holdFile = value;
            continue;
        }
        if (argument == "--hold-answers-file") {
            options.holdAnswersFile = value;
            continue;
        }
        // The delay may be up to 60000 ms, one minute; the limit of 0xFFFF for the others makes
        // the casts to uint16_t below lossless.
        const std::optional<unsigned long> number =
            Number(value, argument == "--transfer-delay-ms" ? 60000 : 0xFFFF);
        if (!number)
            return {options, "not a number for " + argument + ": " + value};
        if (argument == "--product-id")
            options.productId = static_cast<uint16_t>(*number);
        else if (argument == "--os-version")
            options.osVersion = static_cast<uint16_t>(*number);
        else if (argument == "--build")
            options.build = static_cast<uint16_t>(*number);
        else if (argument == "--transfer-delay-ms")
            options.transferDelay = std::chrono::milliseconds(*number);
        else
            return {options, "unknown option " + argument};
    }
    // With --plain-memory the product id may be one that FindProduct does not know.
    if (options.socketPath.empty())
        parsed.error = "no socket path";
    else if (!options.plainMemory && !TestSupport::Sim::FindProduct(options.productId))
        parsed.error = "no product has the id " + std::to_string(options.productId);
    return parsed;
}

} // namespace SimPeer
