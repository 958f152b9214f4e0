// The generator's parameters as `generate` takes them: a parameter file and options, each
// from the input, then the grillage and its model check. Any input is a model or a
// message, never a crash.
#include "FuzzInput.h"
#include "common/Error.h"
#include "exchange/ExchangeCommands.h"
#include "exchange/ModelCheck.h"
#include "exchange/ProjectTransfer.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vkr;
    static const char* const names[] = {
        "--spans",       "--girder-spacings", "--skew",     "--transverse-per-span", "--transverse-spacing", "--girder",
        "--edge-girder", "--transverse",      "--supports", "--force-unit",          "--length-unit",        "--title"};
    fuzz::Input in(data, size);
    const bool withFile = in.u8() & 1;
    const std::string file(in.section());
    std::vector<std::pair<std::string, std::string>> options;
    for (int n = in.u8() % 6; n > 0; --n) {
        const char* name = names[in.u8() % (sizeof names / sizeof names[0])];
        options.emplace_back(name, std::string(in.section()));
    }
    try {
        const exchange::GrillageParameters p =
            exchange::grillageParameters(withFile ? std::optional<std::string>(file) : std::nullopt, options);
        const exchange::ProjectModel m = exchange::generateGrillage(p);
        (void)exchange::checkModelWithWarnings(m, false);
    } catch (const Error&) {
    } catch (const exchange::ModelProblems&) {
    }
    return 0;
}
