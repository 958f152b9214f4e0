#pragma once
#include <QWidget>

namespace vkr::shell {

// The welcome window shown at start: "&Next >" hands over to the main window, "&Exit"
// ends the program.
class FrmLogo : public QWidget {
    Q_OBJECT
public:
    explicit FrmLogo(QWidget* parent = nullptr);

signals:
    void nextRequested();
    void exitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CmdNext_Click();
    void CmdExit_Click();
};

} // namespace vkr::shell
