#pragma once
#include <stdexcept>
#include <string>

namespace vkr {

// The one exception type the core throws: a message fit to show the user as it stands,
// plus the file it concerns (empty when none), so a window or a command can name it.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, std::string file = {})
        : std::runtime_error(message), m_file(std::move(file))
    {}
    const std::string& file() const noexcept { return m_file; }

private:
    std::string m_file;
};

// A malformed command line: an unknown option, a missing or bad value, a choice not
// offered. The command shows it with its usage text and exits with code 2.
class UsageError : public Error {
public:
    using Error::Error;
};

} // namespace vkr
