#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

// Headerless little-endian array files: 8-byte IEEE reals or 32-bit integers.
namespace vkr::store {

enum class ItemKind { Real, Integer };

// Every item of a file, refusing a file whose length is not a whole number of items or
// that holds more than `maxItems`. Throws vkr::Error naming the file.
std::vector<double> readReals(const std::filesystem::path& path, std::size_t maxItems);
std::vector<std::int32_t> readInts(const std::filesystem::path& path, std::size_t maxItems);

// Writes the items whole (the file is replaced atomically). Throws vkr::Error.
void writeReals(const std::filesystem::path& path, std::span<const double> items);
void writeInts(const std::filesystem::path& path, std::span<const std::int32_t> items);

} // namespace vkr::store
