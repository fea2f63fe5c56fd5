#include "WindowPlacement.h"

#include <QMainWindow>
#include <QSettings>
#include <QSplitter>

namespace WindowPlacement {

namespace {

QSettings settingsIn(const QString &programFolder)
{
    return QSettings(programFolder + QStringLiteral("window.ini"), QSettings::IniFormat);
}

const QString geometryKey = QStringLiteral("mainWindow/geometry");
const QString splitterKey = QStringLiteral("mainWindow/splitter");

} // namespace

bool restore(QMainWindow &window, QSplitter &splitter, const QString &programFolder)
{
    const QSettings settings = settingsIn(programFolder);
    const QByteArray geometry = settings.value(geometryKey).toByteArray();
    if (geometry.isEmpty() || !window.restoreGeometry(geometry))
        return false;
    splitter.restoreState(settings.value(splitterKey).toByteArray());
    return true;
}

void save(const QMainWindow &window, const QSplitter &splitter, const QString &programFolder)
{
    QSettings settings = settingsIn(programFolder);
    settings.setValue(geometryKey, window.saveGeometry());
    settings.setValue(splitterKey, splitter.saveState());
}

} // namespace WindowPlacement
