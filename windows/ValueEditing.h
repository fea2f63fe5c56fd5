#pragma once
// "New" and "Edit Selected" of the value tables (titles, descriptions, long descriptions,
// keywords), shared by the new project wizard and the project settings window: both go through
// the field editor and work on the table's only column.
#include <QString>

#include <utility>

class QObject;
class QPushButton;
class RecordTable;
class TfieldEditor;
struct TableBox;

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

// Adds "New" and "Edit Selected" to the table's box. A click goes through the editor the window
// holds at that moment (a window may be handed its editor after it was built); none: nothing.
// Gives the two buttons, "New" first.
std::pair<QPushButton *, QPushButton *> addButtons(TableBox &box, RecordTable &table,
                                                   QObject *context, TfieldEditor *const &editor);

} // namespace ValueEditing
