// The model-array reader in every reading, and the model check on what it reads.
// Input: node, element and set counts (16 bits each), then the coordinate, element,
// material and boundary files as sections; an empty section leaves the slot unnamed.
#include "FuzzInput.h"
#include "common/Error.h"
#include "store/ModelCheck.h"
#include "store/ModelFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vkr;
    fuzz::Input in(data, size);
    store::AppState& s = fuzz::state();
    s.Control.NodeCount = in.u16() % 200, s.Control.ElementCount = in.u16() % 200,
    s.Control.MaterialSetCount = in.u16() % 20;
    static constexpr const char* Names[] = {"F.coor", "F.elem", "F.mate", "F.boun"};
    static constexpr store::FileSlot Slots[] = {store::FileSlot::Coordinates, store::FileSlot::Elements,
                                                store::FileSlot::Materials, store::FileSlot::Boundary};
    for (int k = 0; k < 4; ++k) {
        const std::string_view bytes = in.section();
        if (bytes.empty()) {
            s.file(Slots[k]).clear();
            fuzz::dropFile(Names[k]);
        } else {
            s.file(Slots[k]) = Names[k];
            fuzz::putFile(Names[k], bytes);
        }
    }
    for (auto how : {store::ModelReading::Analysis, store::ModelReading::Unchecked, store::ModelReading::Drawing,
                     store::ModelReading::AsStored, store::ModelReading::Preview}) {
        try {
            const store::ModelArrays m = store::readModelArrays(s, how);
            if (how == store::ModelReading::Unchecked) {
                const auto problems = store::checkModel(m);
                (void)store::problemLines(problems);
            }
        } catch (const Error&) {
        }
    }
    return 0;
}
