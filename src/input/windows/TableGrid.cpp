#include "input/windows/TableGrid.h"

#include "input/TableTexts.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>

namespace vkr::input {

GridRows rowsOf(TextTable& table)
{
    return {[&table] { return table.rowCount(); }, [&table](int r, int c) { return table.cell(r, c); },
            [&table](int r, int c, const std::string& t) { table.setCell(r, c, t); }, [&table] { table.addRow(); },
            [&table](int r) { table.removeRow(r); }};
}

void fillGrid(QTableWidget* grid, const std::vector<std::string>& headers, const GridRows& rows)
{
    QStringList labels;
    for (const std::string& h : headers) labels << QString::fromStdString(h);
    grid->setColumnCount(static_cast<int>(headers.size()));
    grid->setHorizontalHeaderLabels(labels);
    const int count = rows.count();
    grid->setRowCount(count);
    for (int r = 0; r < count; ++r)
        for (int c = 0; c < static_cast<int>(headers.size()); ++c)
            grid->setItem(r, c, new QTableWidgetItem(QString::fromStdString(rows.cell(r, c))));
}

void connectGrid(QWidget* window, QTableWidget* grid, QPushButton* add, QPushButton* remove, const GridRows& rows,
                 const bool& showing, const std::function<void()>& refresh)
{
    QObject::connect(grid, &QTableWidget::itemChanged, window, [rows, &showing](QTableWidgetItem* item) {
        if (!showing) rows.edit(item->row(), item->column(), item->text().toStdString());
    });
    QObject::connect(add, &QPushButton::clicked, window, [grid, rows, refresh] {
        rows.add();
        refresh();
        grid->setCurrentCell(rows.count() - 1, 0);
        grid->setFocus();
    });
    QObject::connect(remove, &QPushButton::clicked, window, [grid, rows, refresh] {
        rows.remove(grid->currentRow());
        refresh();
    });
}

TableSection addTableSection(QWidget* window, QBoxLayout* layout, const char* note, const TableNames& names,
                             bool stretch)
{
    auto* label = new QLabel(note, window);
    label->setWordWrap(true);
    layout->addWidget(label);
    TableSection t{new QTableWidget(0, 1, window), new QPushButton(names.addCaption, window),
                   new QPushButton(names.removeCaption, window)};
    t.grid->setObjectName(names.grid);
    t.add->setObjectName(names.add);
    t.remove->setObjectName(names.remove);
    if (stretch) {
        t.grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    } else {
        t.grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        t.grid->horizontalHeader()->setStretchLastSection(true);
    }
    layout->addWidget(t.grid, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(t.add);
    row->addWidget(t.remove);
    row->addStretch();
    layout->addLayout(row);
    return t;
}

TableCommands addTableCommands(QWidget* window, QBoxLayout* row, const bool& opened, const std::function<void()>& check,
                               const std::function<void()>& save, const std::function<void()>& close)
{
    auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, window);
        b->setObjectName(name);
        row->addWidget(b);
        return b;
    };
    const TableCommands c{button("CmdCheck", "C&heck"), button("CmdSave", "&Save"), button("CmdClose", "&Close")};
    QObject::connect(c.check, &QPushButton::clicked, window, [&opened, check] {
        if (opened) check();
    });
    QObject::connect(c.save, &QPushButton::clicked, window, [&opened, save] {
        if (opened) save();
    });
    QObject::connect(c.close, &QPushButton::clicked, window, close);
    return c;
}

} // namespace vkr::input
