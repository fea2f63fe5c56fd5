#include "ValueEditing.h"

#include "FieldEditorWindow.h"
#include "QuorvaneError.h"
#include "RecordTable.h"
#include "StandardErrorBox.h"
#include "TableBox.h"

#include <QPushButton>

namespace ValueEditing {

QString currentValue(RecordTable &table)
{
    if (table.isEmpty() || table.columnCount() == 0 || table.field(0).isNull())
        throw QuorvaneError(nullValueMessage);
    return table.field(0).asString();
}

void addItem(TfieldEditor &editor, RecordTable &table)
{
    editor.setWindowTitle(QStringLiteral("Add Item"));
    editor.clearText();
    if (editor.exec() != QDialog::Accepted)
        return;
    table.insertRecord({editor.text()});
}

void editSelected(TfieldEditor &editor, RecordTable &table)
{
    const QString value = currentValue(table); // fails before the editor opens
    editor.setWindowTitle(QStringLiteral("Edit"));
    editor.clearText();
    editor.setText(value);
    if (editor.exec() != QDialog::Accepted)
        return;
    table.edit();
    table.field(0).setValue(editor.text());
    table.post();
}

std::pair<QPushButton *, QPushButton *> addButtons(TableBox &box, RecordTable &table,
                                                   QObject *context, TfieldEditor *const &editor)
{
    const std::pair buttons{box.addButton(QStringLiteral("New")),
                            box.addButton(QStringLiteral("Edit Selected"))};
    QObject::connect(buttons.first, &QPushButton::clicked, context, guarded([&editor, &table] {
                         if (editor)
                             addItem(*editor, table);
                     }));
    QObject::connect(buttons.second, &QPushButton::clicked, context, guarded([&editor, &table] {
                         if (editor)
                             editSelected(*editor, table);
                     }));
    return buttons;
}

} // namespace ValueEditing
