// The JSON model reader and the model check behind `import`: any text is either a model
// that passes or a list of problems, never a crash.
#include "common/Error.h"
#include "exchange/JsonModel.h"
#include "exchange/ModelCheck.h"
#include "exchange/ProjectTransfer.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vkr;
    try {
        const exchange::ProjectModel m =
            exchange::parseModelJson(std::string(reinterpret_cast<const char*>(data), size));
        (void)exchange::checkModelWithWarnings(m, false);
    } catch (const Error&) {
    } catch (const exchange::ModelProblems&) {
    }
    return 0;
}
