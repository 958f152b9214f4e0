#include "engine/SolutionFiles.h"

#include "common/Error.h"
#include "engine/Stages.h"
#include "store/ProjectFiles.h"
#include "store/TextRecords.h"

#include <cmath>

namespace vkr::engine {

namespace {

Error damaged(const store::AppState& s, const std::string& name, const std::string& why)
{
    return Error("The file " + name + " is damaged: " + why, store::projectPath(s, name));
}

} // namespace

void writeEquationSummary(SolutionContext& ctx, const EquationSummary& summary)
{
    store::TextRecordWriter pcn;
    pcn.integer(summary.neq).integer(summary.maxeq).integer(summary.nb).integer(summary.bsize).endLine();
    ctx.temporaries.writeText(store::equationSummaryFileName(ctx.state), pcn.data());
}

std::optional<EquationSummary> takeEquationSummary(SolutionContext& ctx)
{
    const store::AppState& s = ctx.state;
    const std::string name = store::equationSummaryFileName(s);
    if (!ctx.temporaries.exists(name)) return std::nullopt;
    store::TextRecordReader r(ctx.temporaries.readText(name, 4096), name);
    EquationSummary out;
    out.neq = static_cast<int>(r.integer("number of equations", 0, 3LL * 9999));
    out.maxeq = static_cast<int>(r.integer("equations per block", 0, out.neq));
    out.nb = static_cast<int>(r.integer("number of blocks", 0, MaxEquationBlocks));
    out.bsize = r.integer("block size", 0, 2147483647);
    if (out.neq > 0 && (out.maxeq < 1 || out.nb < 1 || out.bsize < 1))
        throw damaged(s, name, "its block sizes do not fit its equations.");
    ctx.temporaries.remove(name);
    return out;
}

void writeEquationNumbers(SolutionContext& ctx, const std::vector<std::int32_t>& equation, int neq)
{
    // Items 1..3N, then the count of equations in the last place.
    std::vector<double> equ(equation.size());
    for (std::size_t item = 1; item < equation.size(); ++item) equ[item - 1] = equation[item];
    equ.back() = neq;
    ctx.temporaries.writeReals(store::equationNumbersFileName(ctx.state), equ);
}

std::vector<int> readEquationNumbers(SolutionContext& ctx, int items, int neq)
{
    const std::string name = store::equationNumbersFileName(ctx.state);
    const auto equ = ctx.temporaries.readReals(name, static_cast<std::size_t>(items) + 1);
    std::vector<int> equation(static_cast<std::size_t>(items) + 1, 0);
    for (int k = 1; k <= items; ++k) {
        const double v = equ[static_cast<std::size_t>(k)];
        if (!(v >= 0 && v <= neq) || v != std::floor(v))
            throw damaged(ctx.state, name, "it holds an equation number outside 1.." + std::to_string(neq) + ".");
        equation[static_cast<std::size_t>(k)] = static_cast<int>(v);
    }
    return equation;
}

void writeProfileBlock(SolutionContext& ctx, const ProfileBlock& block, const EquationSummary& summary)
{
    const store::AppState& s = ctx.state;
    // A one-block profile goes to the solver in memory and never to the disk.
    if (summary.nb > 1) rewriteProfileValues(ctx, block, summary);
    const auto tail = static_cast<std::size_t>(summary.maxeq);
    std::vector<std::int32_t> table(tail + 4, 0);
    std::copy(block.diagonal.begin(), block.diagonal.end(), table.begin());
    table[tail] = block.number;
    table[tail + 1] = block.coupled;
    table[tail + 2] = block.first;
    table[tail + 3] = block.last;
    ctx.temporaries.writeInts(columnTableFileName(s, block.number), table);
}

void rewriteProfileValues(SolutionContext& ctx, const ProfileBlock& block, const EquationSummary& summary)
{
    ctx.temporaries.writeReals(
        profileFileName(ctx.state, block.number),
        std::span<const double>(block.values.data() + 1, static_cast<std::size_t>(summary.bsize)));
}

// Checks the column table against the summary and the blocks before it, so that no damaged
// file can send the arithmetic outside the block.
ProfileBlock readProfileBlock(SolutionContext& ctx, const EquationSummary& sum, int b, int expectedFirst,
                              const std::vector<int>& blockFirst)
{
    const store::AppState& s = ctx.state;
    const std::string jName = columnTableFileName(s, b);
    const auto table = ctx.temporaries.readInts(jName, static_cast<std::size_t>(sum.maxeq) + 4, 0);
    ProfileBlock block;
    const auto tail = static_cast<std::size_t>(sum.maxeq);
    block.number = table[tail], block.coupled = table[tail + 1], block.first = table[tail + 2],
    block.last = table[tail + 3];
    if (block.number != b || block.first != expectedFirst || block.last < block.first || block.last > sum.neq ||
        block.last - block.first + 1 > sum.maxeq || block.coupled < 1 || block.coupled > b ||
        (b == sum.nb && block.last != sum.neq))
        throw damaged(s, jName, "its block description does not fit the equation summary.");
    block.diagonal.assign(table.begin(), table.begin() + (block.last - block.first + 1));
    std::int64_t previous = 0;
    for (int j = block.first; j <= block.last; ++j) {
        const std::int64_t a = block.address(j);
        const std::int64_t top = j - (a - previous - 1);
        const int lowest = b == 1 ? 1 : blockFirst[static_cast<std::size_t>(block.coupled)];
        if (a <= previous || a > sum.bsize || top < lowest)
            throw damaged(s, jName, "its column addresses do not fit the block.");
        previous = a;
    }
    block.values = ctx.temporaries.readReals(profileFileName(s, b), static_cast<std::size_t>(sum.bsize));
    return block;
}

void removeProfileBlock(SolutionContext& ctx, int b)
{
    ctx.temporaries.remove(profileFileName(ctx.state, b));
    ctx.temporaries.remove(columnTableFileName(ctx.state, b));
}

void writeLoadVector(SolutionContext& ctx, int number, std::span<const double> equations)
{
    ctx.temporaries.writeReals(loadVectorFileName(ctx.state, number), equations);
}

std::vector<double> takeLoadVector(SolutionContext& ctx, int number, int neq)
{
    const std::string name = loadVectorFileName(ctx.state, number);
    auto R = ctx.temporaries.readReals(name, static_cast<std::size_t>(neq));
    ctx.temporaries.remove(name);
    return R;
}

} // namespace vkr::engine
