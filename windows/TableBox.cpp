#include "TableBox.h"

#include "AddressColumns.h"
#include "DBGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QPushButton *TableBox::addButton(const QString &caption, const QString &hint)
{
    auto *b = new QPushButton(caption, group);
    b->setAutoDefault(false);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    buttons->insertWidget(buttons->count() - 1, b);
    return b;
}

TableBox makeTableBox(const QString &title, RecordTable *table, QWidget *parent,
                      const TableBoxOptions &options)
{
    TableBox box;
    box.group = new QGroupBox(title, parent);
    box.navigator = new DBNavigator(box.group, options.navigatorButtons);
    box.grid = new DBGrid(box.group);
    box.grid->setTitleRow(options.titleRow);
    box.grid->setReadOnly(options.readOnly);
    box.grid->setTable(table, options.columns);
    if (options.addresses)
        AddressColumns::showAddresses(box.grid);
    box.navigator->setTable(table);
    box.buttons = new QHBoxLayout;
    box.buttons->addStretch();
    auto *layout = new QVBoxLayout(box.group);
    layout->addWidget(box.navigator);
    layout->addWidget(box.grid, 1);
    layout->addLayout(box.buttons);
    return box;
}
