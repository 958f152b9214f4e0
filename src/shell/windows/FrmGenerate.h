#pragma once
#include "shell/ModelExchange.h"
#include "store/Session.h"
#include "ui/qt/Leaving.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace vkr::shell {

// "Generate grillage": the generator's parameters in one small form. ModelExchange reads
// the form, says what is wrong and writes the project; on success the window goes back to
// the main window, which opens the new project.
class FrmGenerate : public QWidget {
    Q_OBJECT
public:
    explicit FrmGenerate(store::Session& session, QWidget* parent = nullptr);

    void CmdGenerate_Click();
    void CmdClose_Click();

    // What the form holds now, as typed.
    GrillageForm form() const;

    QLineEdit *TxtDirectory{}, *TxtName{}, *TxtTitle{}, *TxtEngineer{};
    QComboBox *CboForceUnit{}, *CboLengthUnit{};
    QLineEdit *TxtSpans{}, *TxtSpacings{}, *TxtSkew{}, *TxtTransverse{};
    QLineEdit *TxtGirderSet{}, *TxtEdgeGirderSet{}, *TxtTransverseSet{};
    QCheckBox *ChkSupportZ{}, *ChkSupportRx{}, *ChkSupportRy{};
    QLineEdit* TxtSupportLines{};
    QLineEdit *TxtSelfWeight{}, *TxtLineLoad{}, *TxtLineGirders{};
    QLineEdit *TxtPointLoad{}, *TxtPointSpan{}, *TxtPointPosition{}, *TxtPointGirder{};
    QPushButton *CmdGenerate{}, *CmdClose{};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    store::Session& m_session;
    ui::qt::Leaving m_leave{this, [this] { m_session.back(); }};
};

} // namespace vkr::shell
