#pragma once
// The user's browser options: JavaScript on or off and the text encoding of pages that do not
// name theirs. They apply to the profile all tabs share and are kept in a small settings file
// of the program, so they hold again after a restart.
#include <QString>

class QWebEngineProfile;

struct BrowserOptions
{
    bool javaScriptEnabled = true;
    QString defaultTextEncoding; // empty: the engine's own default

    // The options stored in file; the defaults when it does not exist or cannot be read.
    static BrowserOptions load(const QString &file);
    // False when the file could not be written.
    bool save(const QString &file) const;
    void applyTo(QWebEngineProfile *profile) const;
    // The options as the profile holds them now.
    static BrowserOptions of(QWebEngineProfile *profile);
};

// Empties the engine's cache and the program's resource cache of the profile.
void ClearBrowserCache(QWebEngineProfile *profile);
// Deletes every cookie of the profile.
void ClearBrowserCookies(QWebEngineProfile *profile);
