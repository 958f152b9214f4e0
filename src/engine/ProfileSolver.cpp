#include "engine/ProfileSolver.h"

#include <algorithm>

namespace vkr::engine {

namespace {

// Sum of a[k] * b[k]. Eight fixed partial sums, so the compiler may keep them in vector
// registers without reassociating anything: the result is the same on every machine.
double dot(const double* a, const double* b, int n)
{
    double s[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    int k = 0;
    for (; k + 8 <= n; k += 8)
        for (int l = 0; l < 8; ++l) s[l] += a[k + l] * b[k + l];
    for (int l = 0; k < n; ++k, ++l) s[l] += a[k] * b[k];
    return ((s[0] + s[4]) + (s[1] + s[5])) + ((s[2] + s[6]) + (s[3] + s[7]));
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
    double* column = current.at(tj, j); // row tj of column j
    for (int i = from; i <= to; ++i) {
        const int n = std::min(height(i) + 1, i - tj + 1);
        if (n < 2) continue;
        const int r0 = i - n + 1;
        column[i - tj] -= dot(part.at(r0, i), column + (r0 - tj), n - 1);
    }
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

void forwardReduce(const ProfileBlock& block, const ProfileFactorizer& f, RightHandSides& y)
{
    const int nc = y.cases;
    std::vector<double> sum(static_cast<std::size_t>(nc));
    for (int i = block.first; i <= block.last; ++i) {
        const int ti = f.top(i);
        if (ti == i) continue;
        const double* u = block.at(ti, i);
        std::fill(sum.begin(), sum.end(), 0.0);
        for (int r = ti; r < i; ++r) {
            const double ur = u[r - ti];
            const double* yr = &y.at(r, 0);
            for (int k = 0; k < nc; ++k) sum[static_cast<std::size_t>(k)] += ur * yr[k];
        }
        double* yi = &y.at(i, 0);
        for (int k = 0; k < nc; ++k) yi[k] -= sum[static_cast<std::size_t>(k)];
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
            for (int k = 0; k < nc; ++k) yr[k] -= ur * yj[k];
        }
    }
}

} // namespace vkr::engine
