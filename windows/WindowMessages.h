#pragma once
// The plain message boxes of the secondary windows: information with one OK button, and the
// Yes/No/Cancel confirmation before a row is deleted.
#include <QString>

class QWidget;

void showPlainMessage(QWidget *parent, const QString &text);

// "Delete selected record?" with Yes, No and Cancel; true only for Yes.
bool confirmDeleteRecord(QWidget *parent);
