#include "StandardErrorBox.h"

#include <QApplication>
#include <QMessageBox>

void showStandardErrorBox(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
