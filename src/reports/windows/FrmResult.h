#pragma once
#include "reports/ResultBrowser.h"
#include "store/Session.h"
#include "ui/qt/Leaving.h"

#include <QWidget>

#include <array>
#include <functional>
#include <map>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vkr::ui::qt {
class ListBox;
}

namespace vkr::reports {

class FraSaveToTxt;

// The "Summary of Selected Results" frame: three rows of caption, item and value of the
// largest positive and largest negative value.
class FrmSummary : public QWidget {
    Q_OBJECT
public:
    FrmSummary(const ResultWindowDescription& d, QWidget* parent = nullptr);
    void show(const std::vector<SummaryRow>& rows);
    // Per row: the caption label (named as the row), then its item and value labels
    // ("<row>_MaxNo", "<row>_Max", "<row>_MinNo", "<row>_Min").
    std::array<std::array<QLabel*, 5>, 3> rows{};
};

// One result window, built from the description of its kind: FrmResDisp, FrmResStress,
// FrmResReaction or FrmResVolume. Everything it shows comes from its ResultBrowser. Its
// buttons ask the session's window factory for the other result windows (in place of
// this one) and for the graphics window.
class FrmResult : public QWidget {
    Q_OBJECT
public:
    FrmResult(store::Session& session, ResultKind kind, QWidget* parent = nullptr);

    // The load step; false when the project has no load case (the box has been shown).
    bool Form_Load();
    const ResultBrowser& browser() const { return m_browser; }

    QComboBox *CboLC{}, *CboList{}, *CboMat{};
    QLineEdit* TxtUnitWT{};
    QLabel* LblUnitUnitWt{};
    QGroupBox* FraData{};
    QPlainTextEdit* TxtHead{};
    ui::qt::ListBox* LstData{};
    FrmSummary* summary{};
    QPushButton *CmdPrint{}, *CmdFile{}, *CmdView{}, *CmdClose{}, *CmdGraphics{};
    std::map<ResultKind, QPushButton*> resultButtons;
    FraSaveToTxt* FraSave{};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showView();

    store::Session& m_session;
    ResultBrowser m_browser;
    bool m_filling = false;
    ui::qt::Leaving m_leave{this, [this] { m_session.back(); }};
};

} // namespace vkr::reports
