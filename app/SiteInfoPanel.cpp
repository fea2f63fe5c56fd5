// The Site Info panel: its nine fields, their click-to-copy, showing and reading their values.
#include "SiteInfoPanel.h"

#include "FieldRoles.h"
#include "ProgramState.h"
#include "ProjectValues.h"
#include "TabBrowserAccess.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

constexpr int RowHeight = 23;
constexpr int FieldWidth = 93;

// Runs a callback when the watched field is clicked (left button released over it).
class ClickWatcher : public QObject
{
public:
    ClickWatcher(QLineEdit *field, std::function<void(QLineEdit *)> onClick)
        : QObject(field), m_field(field), m_onClick(std::move(onClick))
    {
        field->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_field && event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton &&
                m_field->rect().contains(mouse->position().toPoint())) {
                // After the line edit's own handling, which would otherwise move the caret
                // over the selection just made.
                m_field->event(event);
                m_onClick(m_field);
                return true;
            }
        }
        return false;
    }

private:
    QLineEdit *m_field;
    std::function<void(QLineEdit *)> m_onClick;
};

QLineEdit *addRow(QGroupBox *group, const QString &label, const QString &objectName,
                  const QString &initialText)
{
    auto *strip = new QFrame(group);
    strip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    strip->setFixedHeight(RowHeight);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);

    auto *caption = new QLabel(label, strip);
    QFont small = caption->font();
    small.setPointSizeF(small.pointSizeF() > 1 ? small.pointSizeF() - 1 : small.pointSizeF());
    caption->setFont(small);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The caption takes what room the field leaves; a long one must not push the field past
    // the strip's right end.
    caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(caption, 1);

    auto *field = new QLineEdit(initialText, strip);
    field->setObjectName(objectName);
    field->setFixedWidth(FieldWidth);
    field->setToolTip(QStringLiteral("Click to Select All"));
    // Filling writes a value in full, however long (the line edit would cut it at 32767).
    field->setMaxLength(std::numeric_limits<int>::max());
    // The selection stays as visible without the focus as with it.
    QPalette palette = field->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    field->setPalette(palette);
    row->addWidget(field);

    group->layout()->addWidget(strip);
    return field;
}

} // namespace

SiteInfoPanel::SiteInfoPanel(ProgramState &state, QWidget *parent) : QObject(parent), m_state(state)
{
    m_group = new QGroupBox(QStringLiteral("Site Info:"), parent);
    auto *rows = new QVBoxLayout(m_group);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setSpacing(0);
    createFields();
}

void SiteInfoPanel::createFields()
{
    // One row per role that has a Site Info value, in the roles' order; the controls keep the
    // names the rest of the program knows them by.
    static const QStringList controlNames = {
        QStringLiteral("Edit3"), QStringLiteral("Edit4"),  QStringLiteral("Edit5"),
        QStringLiteral("Edit6"), QStringLiteral("Edit10"), QStringLiteral("Edit1"),
        QStringLiteral("Edit7"), QStringLiteral("Edit8"),  QStringLiteral("Edit9")};
    const SiteInfoValues initial = SiteInfoValues::initial();
    for (const FieldRole &role : FieldRoles::all()) {
        if (!role.value)
            continue;
        m_rows.append(
            {addRow(m_group, role.label, controlNames.value(m_rows.size()), initial.*(role.value)),
             role.value});
    }
    for (QLineEdit *field : fields())
        new ClickWatcher(field, [this](QLineEdit *clicked) { Edit1Click(clicked); });
}

QList<QLineEdit *> SiteInfoPanel::fields() const
{
    QList<QLineEdit *> fields;
    for (const auto &[field, value] : m_rows)
        fields.append(field);
    return fields;
}

QLineEdit *SiteInfoPanel::field(const QString &name) const
{
    for (QLineEdit *candidate : fields()) {
        if (candidate->objectName() == name)
            return candidate;
    }
    return nullptr;
}

QLineEdit *SiteInfoPanel::fieldOf(QString SiteInfoValues::*value) const
{
    for (const auto &[field, shows] : m_rows) {
        if (shows == value)
            return field;
    }
    return nullptr;
}

SiteInfoValues SiteInfoPanel::shown() const
{
    SiteInfoValues values;
    for (const auto &[field, value] : m_rows)
        values.*value = field->text();
    return values;
}

void SiteInfoPanel::show(const SiteInfoValues &values)
{
    for (const auto &[field, value] : m_rows)
        field->setText(values.*value);
}

void SiteInfoPanel::Refresh_Values()
{
    show(::Refresh_Values(m_state.project()));
}

void SiteInfoPanel::stretchWithSidePanel(QWidget *sidePanel, int startingWidth)
{
    const auto fit = [this, sidePanel, startingWidth] {
        const int width = FieldWidth + std::max(0, sidePanel->width() - startingWidth);
        for (QLineEdit *field : fields())
            field->setFixedWidth(width);
    };
    hookEvents(sidePanel, m_group, [fit](QEvent *event) {
        if (event->type() == QEvent::Resize)
            fit();
        return false;
    });
    fit();
}

void SiteInfoPanel::Edit1Click(QLineEdit *clicked)
{
    for (QLineEdit *field : fields()) {
        if (!field->hasSelectedText())
            continue;
        const int end = field->selectionEnd();
        field->deselect();
        field->setCursorPosition(end);
    }
    clicked->selectAll();
    // Copying an empty selection leaves the clipboard as it was.
    if (!clicked->text().isEmpty())
        QApplication::clipboard()->setText(clicked->text());
}
