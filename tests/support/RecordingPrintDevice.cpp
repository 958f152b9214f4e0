#include "support/RecordingPrintDevice.h"

namespace vkr::ui {

void RecordingPrintDevice::print(const std::string& text, bool newLine)
{
    m_lines.push_back({m_job, m_page, m_x, m_y, text, m_font, m_fontSize, m_bold});
    if (newLine) {
        m_y += textHeight(text);
        m_x = 0;
    } else {
        m_x += textWidth(text);
    }
}

void RecordingPrintDevice::text(double x, double y, const std::string& t)
{
    m_lines.push_back({m_job, m_page, x, y, t, m_font, m_fontSize, m_bold});
    m_canvas.text(x, y, t);
}

void RecordingPrintDevice::setFont(const std::string& name, double size, bool bold)
{
    m_font = name, m_fontSize = size, m_bold = bold;
    m_canvas.setFont(name, size, bold);
}

void RecordingPrintDevice::newPage()
{
    ++m_page;
    m_x = 0, m_y = 0;
}

bool RecordingPrintDevice::endDoc()
{
    ++m_jobsEnded;
    ++m_job;
    m_page = 1;
    m_x = 0, m_y = 0;
    return failure.empty();
}

std::vector<std::string> RecordingPrintDevice::pageTexts(int job, int page) const
{
    std::vector<std::string> out;
    for (const auto& l : m_lines)
        if (l.job == job && l.page == page) out.push_back(l.text);
    return out;
}

} // namespace vkr::ui
