#pragma once
#include "store/Session.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vkr::shell {

// "<< Copy Project >>": copies the current project's input data under a new name or to
// another directory.
class FraCopyProject : public QGroupBox {
    Q_OBJECT
public:
    FraCopyProject(store::Session& session, QWidget* parent);

    void open(const std::string& dir);
    void setCurrentProject(const std::string& name);
    void DirCopy_Change(const std::string& dir);
    void CmdOKcopy_Click();

    QLabel* LblCopyProject{};
    QLineEdit *TxtCopyToProject{}, *DirCopy{}, *TxtDestination{};
    QListWidget* FileListCopy{};
    QPushButton *CmdOKcopy{}, *CmdCloseCopy{}, *CmdBrowseCopy{};

signals:
    void copied();

private:
    void checkName();
    std::string destination() const;
    store::Session& m_session;
    std::string m_current;
    bool m_checking = false;
};

} // namespace vkr::shell
