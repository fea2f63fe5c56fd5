#include "DownloadRequests.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

namespace DownloadRequests {

namespace {

AskSavePath &customAsk()
{
    static AskSavePath ask;
    return ask;
}

const char *const WatchedProperty = "quorvaneDownloadsWatched";

} // namespace

void watch(QWebEngineProfile *profile)
{
    if (!profile || profile->property(WatchedProperty).toBool())
        return;
    profile->setProperty(WatchedProperty, true);
    // The engine cancels a request that is neither accepted nor cancelled in this slot, so the
    // dialog runs here, modally.
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                     [](QWebEngineDownloadRequest *download) { decide(download); });
}

void decide(QWebEngineDownloadRequest *download)
{
    if (!download || download->state() != QWebEngineDownloadRequest::DownloadRequested)
        return;
    const QString suggested =
        QDir(download->downloadDirectory()).filePath(download->downloadFileName());
    const QString chosen = askSavePath(suggested);
    if (chosen.isEmpty()) {
        download->cancel();
        return;
    }
    const QFileInfo target(chosen);
    download->setDownloadDirectory(target.absolutePath());
    download->setDownloadFileName(target.fileName());
    download->accept();
}

void setAskSavePath(AskSavePath ask)
{
    customAsk() = std::move(ask);
}

QString askSavePath(const QString &suggestedPath)
{
    if (customAsk())
        return customAsk()(suggestedPath);
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), QStringLiteral("Save As"),
                                        suggestedPath);
}

} // namespace DownloadRequests
