#pragma once
// "New" and "Edit Selected" of the value tables (titles, descriptions, long descriptions,
// keywords), shared by the new project wizard and the project settings window: both go through
// the field editor and work on the table's only column.
#include <QString>

class RecordTable;
class TfieldEditor;

namespace ValueEditing {

// What reading a missing value as text fails with.
inline const QString nullValueMessage =
    QStringLiteral("Could not convert variant of type (Null) into type (String)");

// The current row's value of the first column; throws nullValueMessage when the table has no
// row or the value is null.
QString currentValue(RecordTable &table);

// "New": caption "Add Item", empty text; on OK a new row at the current position.
void addItem(TfieldEditor &editor, RecordTable &table);

// "Edit Selected": caption "Edit", the current value; on OK the row takes the edited text.
void editSelected(TfieldEditor &editor, RecordTable &table);

} // namespace ValueEditing
