#pragma once
// "Internet Options": clear the cache, clear the cookies, JavaScript on or off and the default
// text encoding. OK applies the options to the shared profile and keeps them in the program's
// settings file; the two clear buttons act at once.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWebEngineProfile;

class InternetOptionsDialog : public QDialog
{
public:
    InternetOptionsDialog(QWebEngineProfile *profile, const QString &settingsFile,
                          QWidget *parent = nullptr);

    // The file of the program folder that keeps the options.
    static QString settingsFileIn(const QString &programFolder);

    QPushButton *ClearCacheButton = nullptr;
    QPushButton *ClearCookiesButton = nullptr;
    QCheckBox *JavaScriptBox = nullptr;
    QComboBox *EncodingBox = nullptr; // "" first: the engine's default
    QLabel *DoneLabel = nullptr;      // says what a clear button did

    void accept() override;

private:
    QWebEngineProfile *m_profile;
    QString m_settingsFile;
};
