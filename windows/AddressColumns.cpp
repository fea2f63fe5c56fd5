#include "AddressColumns.h"

#include <QHeaderView>
#include <QTableView>

namespace AddressColumns {

void showAddresses(QAbstractItemView *view)
{
    view->setTextElideMode(Qt::ElideMiddle);
    if (auto *table = qobject_cast<QTableView *>(view)) {
        // A wrapped address would break at a "/" and show only the part before it.
        table->setWordWrap(false);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    }
}

} // namespace AddressColumns
