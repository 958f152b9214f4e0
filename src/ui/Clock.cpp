#include "ui/Clock.h"

#include <cstdio>
#include <ctime>

namespace vkr::ui {

std::string formatDate(const DateTime& t)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month, t.day, t.year);
    return buf;
}

std::string formatTime(const DateTime& t)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return buf;
}

std::string Clock::dateText() const { return formatDate(now()); }
std::string Clock::timeText() const { return formatTime(now()); }

std::string Clock::shortDateText() const
{
    const DateTime t = now();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", t.day % 100, t.month % 100, t.year % 100);
    return buf;
}

DateTime SystemClock::now() const
{
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

} // namespace vkr::ui
