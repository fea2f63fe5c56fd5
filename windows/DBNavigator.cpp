#include "DBNavigator.h"

#include "RecordTable.h"
#include "StandardErrorBox.h"

#include <QHBoxLayout>
#include <QToolButton>

DBNavigator::DBNavigator(QWidget *parent, Buttons shown) : QWidget(parent), m_shown(shown)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    addButton(First, QStringLiteral("|<"), tr("First record"));
    addButton(Prior, QStringLiteral("<"), tr("Prior record"));
    addButton(Next, QStringLiteral(">"), tr("Next record"));
    addButton(Last, QStringLiteral(">|"), tr("Last record"));
    addButton(Insert, QStringLiteral("+"), tr("Insert record"));
    addButton(Delete, QStringLiteral("-"), tr("Delete record"));
    addButton(Edit, QStringLiteral("^"), tr("Edit record"));
    addButton(Post, QStringLiteral("\u2713"), tr("Post edit"));
    addButton(Cancel, QStringLiteral("x"), tr("Cancel edit"));
    addButton(Refresh, QStringLiteral("\u21bb"), tr("Refresh data"));
    layout->addStretch();
    setVisibleButtons(shown);
}

void DBNavigator::addButton(Button which, const QString &text, const QString &hint)
{
    auto *b = new QToolButton(this);
    b->setText(text);
    b->setToolTip(hint);
    b->setObjectName(hint);
    b->setAutoRaise(true);
    layout()->addWidget(b);
    m_buttons.insert(which, b);
    connect(b, &QToolButton::clicked, this, guarded([this, which] { click(which); }));
}

void DBNavigator::setVisibleButtons(Buttons shown)
{
    m_shown = shown;
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        it.value()->setVisible(shown.testFlag(Button(it.key())));
}

void DBNavigator::setTable(RecordTable *table)
{
    if (m_table)
        disconnect(m_table, nullptr, this, nullptr);
    m_table = table;
    if (table) {
        connect(table, &RecordTable::stateChanged, this, guarded([this] { updateButtons(); }));
        connect(table, &RecordTable::currentRowChanged, this, guarded([this] { updateButtons(); }));
        connect(table, &RecordTable::reset, this, guarded([this] { updateButtons(); }));
        connect(table, &QObject::destroyed, this, guarded([this] {
                    m_table = nullptr;
                    updateButtons();
                }));
    }
    updateButtons();
}

void DBNavigator::updateButtons()
{
    const bool attached = m_table != nullptr;
    const bool browsing = attached && m_table->state() == RecordTable::State::Browse;
    const bool hasRows = attached && !m_table->isEmpty();
    const int recNo = attached ? m_table->recNo() : 0;
    const int count = attached ? m_table->recordCount() : 0;
    button(First)->setEnabled(hasRows && recNo > 1);
    button(Prior)->setEnabled(hasRows && recNo > 1);
    button(Next)->setEnabled(hasRows && recNo < count);
    button(Last)->setEnabled(hasRows && recNo < count);
    button(Insert)->setEnabled(attached);
    button(Delete)->setEnabled(hasRows);
    button(Edit)->setEnabled(browsing && hasRows);
    button(Post)->setEnabled(attached && !browsing);
    button(Cancel)->setEnabled(attached && !browsing);
    button(Refresh)->setEnabled(attached);
}

void DBNavigator::click(Button which)
{
    if (!m_table)
        return;
    switch (which) {
    case First:
        m_table->first();
        break;
    case Prior:
        m_table->prior();
        break;
    case Next:
        m_table->next();
        break;
    case Last:
        m_table->last();
        break;
    case Insert:
        m_table->insert();
        break;
    case Delete:
        m_table->remove();
        break;
    case Edit:
        m_table->edit();
        break;
    case Post:
        m_table->post();
        break;
    case Cancel:
        m_table->cancel();
        break;
    case Refresh:
        Q_EMIT refreshRequested();
        break;
    }
    updateButtons();
}
