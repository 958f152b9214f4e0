// The DXF reader and the grid made from its lines, as `import-dxf` runs them: any text is a
// grid or a message, never a crash, a hang or memory out of proportion to the input.
#include "common/Error.h"
#include "exchange/DxfImport.h"
#include "exchange/DxfReader.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vkr;
    try {
        const exchange::DxfDrawing d =
            exchange::readDxfText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.dxf");
        (void)exchange::gridFromSegments(d.segments, "m", {});
    } catch (const Error&) {
    }
    return 0;
}
