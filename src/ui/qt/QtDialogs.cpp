#include "ui/qt/QtDialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace vkr::ui::qt {

Answer QtDialogs::message(const std::string& text, const std::string& title, Icon icon, Buttons buttons)
{
    QMessageBox box(m_parent);
    box.setWindowTitle(QString::fromStdString(title));
    box.setText(QString::fromStdString(text));
    switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    if (buttons == Buttons::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

std::string QtDialogs::input(const std::string& prompt, const std::string& title, const std::string& defaultText)
{
    bool ok = false;
    QString s = QInputDialog::getText(m_parent, QString::fromStdString(title), QString::fromStdString(prompt),
                                      QLineEdit::Normal, QString::fromStdString(defaultText), &ok);
    return ok ? s.toStdString() : std::string();
}

std::string QtDialogs::openFile(const std::string& caption, const std::string& directory, const std::string& filter)
{
    return QFileDialog::getOpenFileName(m_parent, QString::fromStdString(caption), QString::fromStdString(directory),
                                        QString::fromStdString(filter))
        .toStdString();
}

std::string QtDialogs::saveFile(const std::string& caption, const std::string& directory, const std::string& filter)
{
    // The caller asks before replacing a file; the chooser asking as well would be twice.
    return QFileDialog::getSaveFileName(m_parent, QString::fromStdString(caption), QString::fromStdString(directory),
                                        QString::fromStdString(filter), nullptr, QFileDialog::DontConfirmOverwrite)
        .toStdString();
}

} // namespace vkr::ui::qt
