#pragma once
#include "support/RecordingCanvas.h"
#include "ui/PrintDevice.h"

#include <vector>

namespace vkr::ui {

// A printer for tests: every printed text with its page, position and font; drawing
// primitives recorded as on the recording canvas; jobs and pages counted.
class RecordingPrintDevice final : public PrintDevice {
public:
    struct Line {
        int job = 0, page = 0;
        double x = 0, y = 0;
        std::string text, font;
        double fontSize = 0;
        bool bold = false;
    };

    double currentX() const override { return m_x; }
    double currentY() const override { return m_y; }
    void setCurrentX(double x) override { m_x = x; }
    void setCurrentY(double y) override { m_y = y; }
    void print(const std::string& text, bool newLine) override;
    void setBold(bool bold) override { m_canvas.setFont(m_font, m_fontSize, bold), m_bold = bold; }
    void newPage() override;
    bool endDoc() override;

    void clear() override { m_canvas.clear(); }
    void setColor(Rgb c) override { m_canvas.setColor(c); }
    void setLineWidth(int w) override { m_canvas.setLineWidth(w); }
    void line(double a, double b, double c, double d) override { m_canvas.line(a, b, c, d); }
    void rect(double a, double b, double c, double d) override { m_canvas.rect(a, b, c, d); }
    void filledRect(double a, double b, double c, double d, Rgb f) override { m_canvas.filledRect(a, b, c, d, f); }
    void circle(double x, double y, double r, bool filled, Rgb f) override { m_canvas.circle(x, y, r, filled, f); }
    void point(double x, double y) override { m_canvas.point(x, y); }
    void setFont(const std::string& name, double size, bool bold) override;
    double textWidth(const std::string& t) const override { return m_canvas.textWidth(t); }
    double textHeight(const std::string& t) const override { return m_canvas.textHeight(t); }
    void text(double x, double y, const std::string& t) override;
    double innerWidth() const override { return 12240; } // US Letter
    double innerHeight() const override { return 15840; }

    std::string lastOutputFile() const override { return failure.empty() ? outputFile : std::string(); }
    std::string lastFailure() const override { return failure; }
    // What the jobs are made to do: become this file, or fail for this reason.
    std::string outputFile, failure;

    const std::vector<Line>& lines() const { return m_lines; }
    const RecordingCanvas& drawing() const { return m_canvas; }
    int jobsEnded() const { return m_jobsEnded; }
    // Pages of the job in progress (1 from its first output on).
    int page() const { return m_page; }
    // The texts printed on one page of one job, top to bottom as printed.
    std::vector<std::string> pageTexts(int job, int page) const;

private:
    RecordingCanvas m_canvas{12240, 15840};
    std::vector<Line> m_lines;
    double m_x = 0, m_y = 0;
    std::string m_font = "Courier New";
    double m_fontSize = 10;
    bool m_bold = false;
    int m_job = 0, m_page = 1, m_jobsEnded = 0;
};

} // namespace vkr::ui
