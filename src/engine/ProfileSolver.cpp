#include "engine/ProfileSolver.h"

#include <algorithm>
#include <cstring>

namespace vkr::engine {

namespace {

// Four-wide vectors of doubles; on a machine without them the compiler splits each into
// halves. Lane l of the two accumulators always sums the same products in the same
// order, so the result is bit for bit the same whatever the vector width.
using Double4 = double __attribute__((vector_size(32)));

// Sum of a[k] * b[k] in eight fixed partial sums (no reassociation is left to the
// compiler, which floating point forbids).
inline __attribute__((always_inline)) double dot(const double* a, const double* b, int n)
{
    Double4 s0 = {0, 0, 0, 0}, s1 = {0, 0, 0, 0};
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        Double4 a0, a1, b0, b1;
        std::memcpy(&a0, a + k, sizeof a0);
        std::memcpy(&a1, a + k + 4, sizeof a1);
        std::memcpy(&b0, b + k, sizeof b0);
        std::memcpy(&b1, b + k + 4, sizeof b1);
        s0 += a0 * b0;
        s1 += a1 * b1;
    }
    double s[8];
    std::memcpy(s, &s0, sizeof s0);
    std::memcpy(s + 4, &s1, sizeof s1);
    for (int l = 0; k < n; ++k, ++l) s[l] += a[k] * b[k];
    return ((s[0] + s[4]) + (s[1] + s[5])) + ((s[2] + s[6]) + (s[3] + s[7]));
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VKR_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VKR_VECTOR_CLONES
#endif

// Column j (its entries from row tj on at `column`) reduced by columns from..to of a
// part whose column i has its diagonal at partValues[partDiagonal[i - partFirst]].
VKR_VECTOR_CLONES
void reduceColumnBy(double* column, int tj, const double* partValues, const std::int32_t* partDiagonal, int partFirst,
                    const int* height, int from, int to)
{
    for (int i = from; i <= to; ++i) {
        const int n = std::min(height[i] + 1, i - tj + 1);
        if (n < 2) continue;
        const int r0 = i - n + 1;
        const double* ui = partValues + partDiagonal[i - partFirst] - (i - r0);
        column[i - tj] -= dot(ui, column + (r0 - tj), n - 1);
    }
}

} // namespace

ProfileFactorizer::ProfileFactorizer(int neq)
    : m_height(static_cast<std::size_t>(neq) + 1, 0), m_pivot(static_cast<std::size_t>(neq) + 1, 0.0),
      m_original(static_cast<std::size_t>(neq) + 1, 0.0)
{
}

void ProfileFactorizer::admit(const ProfileBlock& block)
{
    std::int32_t previous = 0;
    for (int j = block.first; j <= block.last; ++j) {
        const std::int32_t a = block.address(j);
        m_height[static_cast<std::size_t>(j)] = a - previous - 1;
        m_original[static_cast<std::size_t>(j)] = block.values[static_cast<std::size_t>(a)];
        previous = a;
    }
}

void ProfileFactorizer::reduceColumn(ProfileBlock& current, int j, const ProfileBlock& part, int from, int to) const
{
    const int tj = top(j);
    reduceColumnBy(current.at(tj, j), tj, part.values.data(), part.diagonal.data(), part.first, m_height.data(), from, to);
}

void ProfileFactorizer::reduceBy(ProfileBlock& current, const ProfileBlock& earlier) const
{
    for (int j = current.first; j <= current.last; ++j) {
        const int from = std::max(top(j), earlier.first), to = std::min(j - 1, earlier.last);
        if (from <= to) reduceColumn(current, j, earlier, from, to);
    }
}

void ProfileFactorizer::reduceWithin(ProfileBlock& current)
{
    for (int j = current.first; j <= current.last; ++j) {
        const int tj = top(j);
        const int from = std::max(tj, current.first);
        if (from <= j - 1) reduceColumn(current, j, current, from, j - 1);

        double* column = current.at(tj, j);
        double diag = column[j - tj];
        for (int r = tj; r < j; ++r) {
            const double d = m_pivot[static_cast<std::size_t>(r)];
            if (d == 0.0) continue; // a zero pivot leaves its row as it is
            const double t = column[r - tj] / d;
            diag -= t * column[r - tj];
            column[r - tj] = t;
        }
        column[j - tj] = diag;
        m_pivot[static_cast<std::size_t>(j)] = diag;
    }
}

namespace {

// y(i) -= sum over r of u[r - top] y(r), for the cases k0..k0+3 at once (each lane its
// own case, summed in ascending r as alone).
inline __attribute__((always_inline)) void reduceFour(const double* u, int ti, int i, RightHandSides& y, int k0)
{
    Double4 sum = {0, 0, 0, 0};
    for (int r = ti; r < i; ++r) {
        Double4 yr;
        std::memcpy(&yr, &y.at(r, k0), sizeof yr);
        sum += u[r - ti] * yr;
    }
    Double4 yi;
    std::memcpy(&yi, &y.at(i, k0), sizeof yi);
    yi -= sum;
    std::memcpy(&y.at(i, k0), &yi, sizeof yi);
}

} // namespace

VKR_VECTOR_CLONES
void forwardReduce(const ProfileBlock& block, const ProfileFactorizer& f, RightHandSides& y)
{
    const int nc = y.cases;
    for (int i = block.first; i <= block.last; ++i) {
        const int ti = f.top(i);
        if (ti == i) continue;
        const double* u = block.at(ti, i);
        int k = 0;
        for (; k + 4 <= nc; k += 4) reduceFour(u, ti, i, y, k);
        for (; k < nc; ++k) {
            double sum = 0.0;
            for (int r = ti; r < i; ++r) sum += u[r - ti] * y.at(r, k);
            y.at(i, k) -= sum;
        }
    }
}

void divideByPivots(const std::vector<double>& pivots, RightHandSides& y)
{
    for (std::size_t j = 1; j < pivots.size(); ++j) {
        const double d = pivots[j];
        if (d == 0.0) continue;
        double* yj = &y.at(static_cast<int>(j), 0);
        for (int k = 0; k < y.cases; ++k) yj[k] /= d;
    }
}

VKR_VECTOR_CLONES
void backSubstitute(const ProfileBlock& block, const ProfileFactorizer& f, RightHandSides& y)
{
    const int nc = y.cases;
    for (int j = block.last; j >= block.first; --j) {
        const int tj = f.top(j);
        if (tj == j) continue;
        const double* u = block.at(tj, j);
        const double* yj = &y.at(j, 0);
        for (int r = tj; r < j; ++r) {
            const double ur = u[r - tj];
            double* yr = &y.at(r, 0);
            int k = 0;
            for (; k + 4 <= nc; k += 4) {
                Double4 a, b;
                std::memcpy(&a, yr + k, sizeof a);
                std::memcpy(&b, yj + k, sizeof b);
                a -= ur * b;
                std::memcpy(yr + k, &a, sizeof a);
            }
            for (; k < nc; ++k) yr[k] -= ur * yj[k];
        }
    }
}

} // namespace vkr::engine
