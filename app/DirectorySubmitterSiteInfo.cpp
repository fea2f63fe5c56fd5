// The Site Info panel: nine fields holding the values Auto Fill writes, picked from the project.
#include "DirectorySubmitter.h"

#include "ProgramState.h"
#include "ProjectValues.h"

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

void TDirectorySubmitter::createSiteInfoFields()
{
    const SiteInfoValues initial = SiteInfoValues::initial();
    Edit3 = addRow(GroupBox5, QStringLiteral(" URL"), QStringLiteral("Edit3"), initial.url);
    Edit4 = addRow(GroupBox5, QStringLiteral(" Title"), QStringLiteral("Edit4"), initial.title);
    Edit5 = addRow(GroupBox5, QStringLiteral(" Description"), QStringLiteral("Edit5"),
                   initial.description);
    Edit6 = addRow(GroupBox5, QStringLiteral(" Long Desc"), QStringLiteral("Edit6"),
                   initial.longDescription);
    Edit10 = addRow(GroupBox5, QStringLiteral(" Name:"), QStringLiteral("Edit10"), initial.name);
    Edit1 = addRow(GroupBox5, QStringLiteral(" E-mail:"), QStringLiteral("Edit1"), initial.email);
    Edit7 =
        addRow(GroupBox5, QStringLiteral(" Keywords"), QStringLiteral("Edit7"), initial.keywords);
    Edit8 = addRow(GroupBox5, QStringLiteral(" meta keyw."), QStringLiteral("Edit8"),
                   initial.metaKeywords);
    Edit9 = addRow(GroupBox5, QStringLiteral(" meta descr."), QStringLiteral("Edit9"),
                   initial.metaDescription);
    for (QLineEdit *field : siteInfoFields())
        new ClickWatcher(field, [this](QLineEdit *clicked) { Edit1Click(clicked); });
}

QList<QLineEdit *> TDirectorySubmitter::siteInfoFields() const
{
    return {Edit3, Edit4, Edit5, Edit6, Edit10, Edit1, Edit7, Edit8, Edit9};
}

SiteInfoValues TDirectorySubmitter::shownSiteInfo() const
{
    SiteInfoValues values;
    values.url = Edit3->text();
    values.title = Edit4->text();
    values.description = Edit5->text();
    values.longDescription = Edit6->text();
    values.name = Edit10->text();
    values.email = Edit1->text();
    values.keywords = Edit7->text();
    values.metaKeywords = Edit8->text();
    values.metaDescription = Edit9->text();
    return values;
}

void TDirectorySubmitter::showSiteInfo(const SiteInfoValues &values)
{
    Edit3->setText(values.url);
    Edit4->setText(values.title);
    Edit5->setText(values.description);
    Edit6->setText(values.longDescription);
    Edit10->setText(values.name);
    Edit1->setText(values.email);
    Edit7->setText(values.keywords);
    Edit8->setText(values.metaKeywords);
    Edit9->setText(values.metaDescription);
}

void TDirectorySubmitter::Refresh_Values()
{
    showSiteInfo(::Refresh_Values(m_state.project()));
}

void TDirectorySubmitter::Edit1Click(QLineEdit *clicked)
{
    for (QLineEdit *field : siteInfoFields()) {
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
