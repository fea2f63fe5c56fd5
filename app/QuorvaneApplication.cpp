#include "QuorvaneApplication.h"

#include "QuorvaneError.h"

#include <QMessageBox>

QuorvaneApplication::QuorvaneApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool QuorvaneApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const QuorvaneError &error) {
        showStandardErrorBox(error.message());
    } catch (const std::exception &error) {
        showStandardErrorBox(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showStandardErrorBox(QStringLiteral("An unexpected error occurred."));
    }
    return false;
}

void showStandardErrorBox(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
