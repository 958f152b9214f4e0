#pragma once
#include <string>

namespace vkr::ui {

struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// Source of the current date and time; injectable so files with dates are testable.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;

    // "mm-dd-yyyy", as the project files and page headers write dates.
    std::string dateText() const;
    // "hh:mm:ss" on a 24-hour clock.
    std::string timeText() const;
    // "dd-mm-yy", as the design windows show the day.
    std::string shortDateText() const;
};

class SystemClock final : public Clock {
public:
    DateTime now() const override;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(DateTime t) : m_time(t) {}
    DateTime now() const override { return m_time; }
    void set(DateTime t) { m_time = t; }

private:
    DateTime m_time;
};

std::string formatDate(const DateTime& t);
std::string formatTime(const DateTime& t);

} // namespace vkr::ui
