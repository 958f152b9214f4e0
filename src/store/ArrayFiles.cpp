#include "store/ArrayFiles.h"

#include "common/Error.h"
#include "common/FileNames.h"

#include <bit>
#include <cstring>

namespace vkr::store {

static_assert(std::endian::native == std::endian::little, "array files are little-endian");

namespace {

template <class T>
std::vector<T> readItems(const std::filesystem::path& path, std::size_t maxItems)
{
    const std::string name = path.filename().string();
    std::string bytes = common::readWholeFile(path, static_cast<std::uintmax_t>(maxItems) * sizeof(T));
    if (bytes.size() % sizeof(T) != 0)
        throw Error("The file " + name + " is damaged: its length is not a whole number of items.", path.string());
    std::vector<T> items(bytes.size() / sizeof(T));
    if (!bytes.empty()) std::memcpy(items.data(), bytes.data(), bytes.size());
    return items;
}

template <class T>
void writeItems(const std::filesystem::path& path, std::span<const T> items)
{
    common::writeFileAtomically(path, items.data(), items.size() * sizeof(T));
}

} // namespace

std::vector<double> readReals(const std::filesystem::path& path, std::size_t maxItems)
{
    return readItems<double>(path, maxItems);
}

std::vector<std::int32_t> readInts(const std::filesystem::path& path, std::size_t maxItems)
{
    return readItems<std::int32_t>(path, maxItems);
}

void writeReals(const std::filesystem::path& path, std::span<const double> items) { writeItems(path, items); }
void writeInts(const std::filesystem::path& path, std::span<const std::int32_t> items) { writeItems(path, items); }

} // namespace vkr::store
