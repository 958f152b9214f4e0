// The text-record reader, and the master, control and load-case files read through it.
// First byte: which file; the rest: its contents.
#include "FuzzInput.h"
#include "common/Error.h"
#include "store/ModelFiles.h"
#include "store/ProjectFiles.h"
#include "store/TextRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vkr;
    fuzz::Input in(data, size);
    const int kind = in.u8() % 3;
    const std::string_view bytes = in.rest();
    try {
        store::TextRecordReader r{std::string(bytes), "F.txt"};
        for (int k = 0; !r.atEnd() && k < 64; ++k) {
            switch (k % 3) {
            case 0: (void)r.text("text"); break;
            case 1: (void)r.real("real"); break;
            default: (void)r.integer("integer", -5, 5); break;
            }
        }
    } catch (const Error&) {
    }
    store::AppState& s = fuzz::state();
    static constexpr const char* Names[] = {"F.dirc", "F.cont", "F.lc01"};
    fuzz::putFile(Names[kind], bytes);
    try {
        if (kind == 0) {
            store::LoadTxt(s, "F.dirc", store::MasterFile);
        } else if (kind == 1) {
            store::LoadTxt(s, "F.cont", store::ControlFile);
        } else {
            const store::LoadCaseRecord lc = store::readLoadCaseFile(s, "F.lc01");
            for (const auto& f : lc.files)
                if (!store::isStorableText(f)) __builtin_trap(); // a reader must never pass one on
            store::LoadTxt(s, "F.lc01", store::LoadCaseFile);
        }
        // Whatever was accepted can be written back as it was read.
        for (const auto& f : s.FileTable)
            if (!store::isStorableText(f)) __builtin_trap();
        if (!store::isStorableText(s.Control.ProjectTitle) || !store::isStorableText(s.Control.Engineer))
            __builtin_trap();
    } catch (const Error&) {
    }
    return 0;
}
