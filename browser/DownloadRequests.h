#pragma once
// Files that pages start to download: the user chooses where each one is saved, or cancels it.
// A saved file is only written, never opened or run.
#include <QString>
#include <functional>

class QWebEngineDownloadRequest;
class QWebEngineProfile;

namespace DownloadRequests {

// Asks where to save a download, given the path the engine suggests; an empty answer cancels.
using AskSavePath = std::function<QString(const QString &suggestedPath)>;

// Sends the profile's download requests through askSavePath. Watching a profile again changes
// nothing, so every tab may ask for the profile it shares with the others.
void watch(QWebEngineProfile *profile);

// Accepts the download into the chosen file, or cancels it when no file was chosen.
void decide(QWebEngineDownloadRequest *download);

// The save dialog used by decide(); by default the standard save-file dialog over the active
// window. Tests put their own answer here; an empty function brings the dialog back.
void setAskSavePath(AskSavePath ask);
QString askSavePath(const QString &suggestedPath);

} // namespace DownloadRequests
