#include "input/windows/FrmEntryEditor.h"

#include "ui/qt/Widgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vkr::input {

using ui::qt::named;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QLabel* valueLabel(const std::string& name, QWidget* parent)
{
    auto* l = named(new QLabel(parent), name.c_str());
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(70);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return l;
}

} // namespace

FrmEntryEditor::FrmEntryEditor(store::Session& session, EditorDescription description, QWidget* parent)
    : QWidget(parent), m_session(session), m_editor(std::move(description), session)
{
    const EditorDescription& d = m_editor.description();
    setObjectName(q(d.form));
    setWindowTitle(q(d.caption));
    auto* main = new QVBoxLayout(this);

    // The entry row: captions, units, the previous entry and the current one.
    auto* grid = new QGridLayout;
    main->addLayout(grid);
    const int rowCaption = 0, rowUnit = 1, rowPrevious = 2, rowCurrent = 3;
    grid->addWidget(new QLabel(this), rowCaption, 0);
    if (d.previousRow) grid->addWidget(new QLabel(" Previous Entry", this), rowPrevious, 0);
    grid->addWidget(new QLabel(">Current Entry", this), rowCurrent, 0);
    int column = 1;
    QVBoxLayout* extraRows = new QVBoxLayout;
    m_fields.assign(d.fields.size(), nullptr);
    m_previous.assign(d.fields.size(), nullptr);
    for (std::size_t i = 0; i < d.fields.size(); ++i) {
        const Field& f = d.fields[i];
        QWidget* w = nullptr;
        if (!f.choices.empty()) {
            auto* box = named(new QComboBox(this), f.box.c_str());
            for (const std::string& c : f.choices) box->addItem(q(c));
            connect(box, &QComboBox::currentIndexChanged, this, [this, i, box] {
                if (!m_refreshing) apply(m_editor.edit(static_cast<int>(i), box->currentText().toStdString()));
            });
            w = box;
        } else {
            auto* box = named(new QLineEdit(this), f.box.c_str());
            if (f.maxLength > 0) box->setMaxLength(f.maxLength);
            connect(box, &QLineEdit::textChanged, this, [this, i](const QString& text) {
                if (!m_refreshing) apply(m_editor.edit(static_cast<int>(i), text.toStdString()));
            });
            w = box;
        }
        w->setToolTip(q(f.toolTip));
        w->installEventFilter(this);
        m_fields[i] = w;
        if (f.role == Field::Role::ElementList) {
            auto* row = new QHBoxLayout;
            row->addWidget(new QLabel(q(f.caption), this));
            row->addWidget(w, 1);
            extraRows->addLayout(row);
            continue;
        }
        if (f.role == Field::Role::Dimension) {
            auto* row = new QHBoxLayout;
            row->addWidget(new QLabel(q(f.caption), this));
            row->addWidget(w);
            w->setMaximumWidth(140);
            row->addWidget(new QLabel(q(f.unit), this));
            row->addStretch();
            QGroupBox* dim = frame("FraGetDimension");
            if (!dim) {
                dim = named(new QGroupBox("Dimension", this), "FraGetDimension");
                dim->setLayout(new QVBoxLayout);
                m_frames["FraGetDimension"] = dim;
            }
            static_cast<QVBoxLayout*>(dim->layout())->addLayout(row);
            w->setParent(dim);
            continue;
        }
        if (f.hidden) {
            w->hide();
            if (!f.label.empty()) m_previous[i] = valueLabel(f.label, this), m_previous[i]->hide();
            continue;
        }
        grid->addWidget(new QLabel(q(f.caption), this), rowCaption, column);
        if (!f.unitLabel.empty())
            grid->addWidget(named(new QLabel(q(f.unit), this), f.unitLabel.c_str()), rowUnit, column);
        if (!f.label.empty()) {
            m_previous[i] = valueLabel(f.label, this);
            grid->addWidget(m_previous[i], rowPrevious, column);
        }
        grid->addWidget(w, rowCurrent, column);
        ++column;
    }

    // Labels outside the columns: the Information frame, a code letter, the sketch.
    auto* frames = new QHBoxLayout;
    m_framesRow = frames;
    main->addLayout(frames);
    auto* looseLabels = new QVBoxLayout;
    for (const InfoLabel& l : d.info) {
        if (l.name.empty()) {
            // A note beside the entry row: its caption alone.
            looseLabels->addWidget(new QLabel(q(l.caption), this));
            continue;
        }
        QGroupBox* box = frame(l.frame);
        if (!l.frame.empty() && !box) {
            box = new QGroupBox(l.frame == "FraGetDimension" ? "Dimension" : q(l.frame), this);
            box->setObjectName(q(l.frame == "Information" ? "FraInformation" : l.frame));
            box->setLayout(new QVBoxLayout);
            m_frames[l.frame] = box;
        }
        QWidget* parent = box ? static_cast<QWidget*>(box) : this;
        m_labels[l.name] = valueLabel(l.name, parent);
        if (l.caption.empty()) {
            // A sketch's dimension: the editor's own window places it.
            m_labels[l.name]->setFixedWidth(60);
            continue;
        }
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(q(l.caption), parent));
        row->addWidget(m_labels[l.name]);
        if (box) static_cast<QVBoxLayout*>(box->layout())->addLayout(row);
        else looseLabels->addLayout(row);
    }
    for (const Toggle& t : d.toggles) {
        QGroupBox* box = frame(t.frame);
        if (!box) {
            box = named(new QGroupBox(q(t.frame), this), t.frame.c_str());
            box->setLayout(new QVBoxLayout);
            m_frames[t.frame] = box;
        }
        QAbstractButton* b = t.option ? static_cast<QAbstractButton*>(new QRadioButton(q(t.caption), box))
                                      : static_cast<QAbstractButton*>(new QCheckBox(q(t.caption), box));
        b->setObjectName(q(t.name));
        connect(b, &QAbstractButton::toggled, this, [this, name = t.name](bool on) {
            if (!m_refreshing) apply(m_editor.setFlag(name, on));
        });
        box->layout()->addWidget(b);
        m_toggles[t.name] = b;
    }
    for (auto& [name, box] : m_frames) frames->addWidget(box);
    looseLabels->addStretch();
    frames->addLayout(looseLabels);
    frames->addStretch();
    for (int c = 1; c < column; ++c) grid->setColumnStretch(c, 1);
    main->addLayout(extraRows);

    // The buttons.
    auto* buttons = new QHBoxLayout;
    main->addLayout(buttons);
    auto button = [&](const std::string& name, const char* caption) {
        auto* b = named(new QPushButton(caption, this), name.c_str());
        b->setAutoDefault(true); // Enter presses the focused button
        buttons->addWidget(b);
        return b;
    };
    connect(button(d.okButton, "&OK"), &QPushButton::clicked, this, [this] { apply(m_editor.ok()); });
    connect(button(d.clearButton, "Clea&r"), &QPushButton::clicked, this, [this] { apply(m_editor.clear()); });
    for (std::size_t k = 0; k < d.listings.size(); ++k) {
        const Listing& l = d.listings[k];
        connect(button(l.viewButton, l.viewCaption.c_str()), &QPushButton::clicked, this,
                [this, k] { apply(m_editor.viewList(k)); });
        connect(button(l.printButton, l.printCaption.c_str()), &QPushButton::clicked, this,
                [this, k] { m_editor.print(k); });
    }
    connect(button(d.closeButton, "&Close"), &QPushButton::clicked, this, [this] { m_leave.leave(); });

    // The listing frame, disabled until used.
    m_fraData = named(new QGroupBox("Generated Data", this), "FraData");
    auto* data = new QVBoxLayout(m_fraData);
    m_head = named(new QPlainTextEdit(m_fraData), "TxtHead");
    m_head->setReadOnly(true);
    m_head->setFont(ui::qt::fixedPitchFont(10));
    m_head->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_head->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_head->setFixedHeight(QFontMetrics(m_head->font()).lineSpacing() * 2 + 14);
    m_list = new ui::qt::ListBox("LstData", m_fraData);
    m_list->setFont(ui::qt::fixedPitchFont(10));
    m_list->installEventFilter(this);
    data->addWidget(m_head);
    data->addWidget(m_list, 1);
    main->addWidget(m_fraData, 1);

    m_editor.load();
    refresh();
    resize(720, 520);
}

QGroupBox* FrmEntryEditor::frame(const std::string& name) const
{
    const auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second;
}

namespace {

// A fixed drawing: the sign conventions do not change with the data.
class ConventionPicture final : public QWidget {
public:
    ConventionPicture(std::function<void(QPainter&, const QRect&)> draw, QSize size, QWidget* parent)
        : QWidget(parent), m_draw(std::move(draw))
    {
        setObjectName("PicConvention");
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        p.setPen(QPen(Qt::gray, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(QPen(Qt::black, 1.5));
        m_draw(p, rect().adjusted(8, 8, -8, -8));
    }

private:
    std::function<void(QPainter&, const QRect&)> m_draw;
};

} // namespace

void FrmEntryEditor::setConventionPicture(std::function<void(QPainter&, const QRect&)> draw, QSize size)
{
    m_framesRow->insertWidget(m_framesRow->count() - 1, new ConventionPicture(std::move(draw), size, this));
}

int FrmEntryEditor::fieldOf(QObject* widget) const
{
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i] == widget) return static_cast<int>(i);
    return -1;
}

void FrmEntryEditor::refresh()
{
    m_refreshing = true;
    const EditorView& v = m_editor.view();
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (auto* box = qobject_cast<QLineEdit*>(m_fields[i])) {
            if (box->text().toStdString() != v.entry[i]) {
                box->setText(q(v.entry[i]));
                // A value set by the program (a computed area, a copied entry) is read from
                // its first digit, as it would have been typed, not from its tail.
                if (!box->hasFocus()) box->setCursorPosition(0);
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(m_fields[i])) {
            combo->setCurrentIndex(combo->findText(q(v.entry[i])));
        }
        m_fields[i]->setEnabled(v.enabled[i]);
        if (m_previous[i]) m_previous[i]->setText(q(v.previous[i]));
    }
    for (const Field& f : m_editor.description().fields)
        if (f.role == Field::Role::Dimension)
            if (QGroupBox* dim = frame("FraGetDimension"))
                dim->setVisible(v.visible[static_cast<std::size_t>(&f - m_editor.description().fields.data())]);
    for (auto& [name, label] : m_labels) {
        const auto it = v.labels.find(name);
        label->setText(q(it == v.labels.end() ? std::string() : it->second));
    }
    for (auto& [name, w] : m_toggles) {
        const auto it = v.flags.find(name);
        static_cast<QAbstractButton*>(w)->setChecked(it != v.flags.end() && it->second);
    }
    m_fraData->setEnabled(v.listEnabled);
    m_head->setPlainText(q([&] {
        std::string h;
        for (const std::string& line : v.heading) h += (h.empty() ? "" : "\n") + line;
        return h;
    }()));
    m_list->setLines(v.list);
    refreshExtras();
    m_refreshing = false;
}

void FrmEntryEditor::apply(const Reply& reply)
{
    refresh();
    if (reply.close) {
        // The editor has saved what it keeps on its way out.
        m_leave.back();
        return;
    }
    if (reply.listFocus) m_list->setFocus();
    if (reply.focus) {
        if (auto* w = findChild<QWidget*>(q(*reply.focus))) w->setFocus();
    }
}

bool FrmEntryEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list) {
        if (event->type() == QEvent::FocusOut && !m_refreshing) {
            m_editor.listLeft();
            QTimer::singleShot(0, this, [this] { refresh(); });
        }
        return QWidget::eventFilter(watched, event);
    }
    const int field = fieldOf(watched);
    if (field < 0) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        std::optional<Key> k;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) k = Key::Enter;
        else if (key->key() == Qt::Key_Down) k = Key::Down;
        else if (key->key() == Qt::Key_Up) k = Key::Up;
        const bool dropDown = qobject_cast<QComboBox*>(watched) != nullptr;
        if (k && (!dropDown || *k == Key::Enter)) {
            apply(m_editor.key(field, *k));
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && field == m_editor.itemField() && !m_refreshing) {
        // The focus is moving on: what leaving the box brings moves it once it has arrived.
        QTimer::singleShot(0, this, [this, field] { apply(m_editor.leave(field)); });
    }
    return QWidget::eventFilter(watched, event);
}

void FrmEntryEditor::closeEvent(QCloseEvent* event)
{
    // The close box acts like Close: what changed is saved, then back to the opener.
    m_leave.close(event);
}

} // namespace vkr::input
