#pragma once
// A table on a page: a titled group with a navigator bar, the grid, and a row for the buttons
// that work on that table ("New", "Edit Selected", imports ...).
#include "DBNavigator.h"

#include <QString>
#include <QStringList>

class DBGrid;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class RecordTable;

struct TableBox
{
    QGroupBox *group = nullptr;
    DBNavigator *navigator = nullptr;
    DBGrid *grid = nullptr;
    QHBoxLayout *buttons = nullptr;

    QPushButton *addButton(const QString &caption, const QString &hint = {});
};

struct TableBoxOptions
{
    DBNavigator::Buttons navigatorButtons = DBNavigator::Editing;
    bool titleRow = false;
    bool readOnly = false;
    QStringList columns;    // empty: all columns
    bool addresses = false; // the list shows web addresses (AddressColumns)
};

TableBox makeTableBox(const QString &title, RecordTable *table, QWidget *parent,
                      const TableBoxOptions &options = {});
