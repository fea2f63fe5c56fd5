/*
 * Edits two settings of a web engine profile and empties its cache or cookies on request. The
 * constructor fills the controls from the profile's present state and not from the settings file,
 * so they show what is in force. Ticking or choosing changes nothing by itself: accept gathers the
 * controls into a BrowserOptions, applies it to the profile and then writes the file. Cancel drops
 * those choices but cannot bring back what a clear button removed. The profile is used until the
 * dialog closes, so it must live at least that long.
 */
#include "InternetOptionsDialog.h"

#include "BrowserOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The empty first entry stands for the engine's default and is listed as "(default)".
const QStringList Encodings = {QString(),
                               QStringLiteral("ISO-8859-1"),
                               QStringLiteral("windows-1252"),
                               QStringLiteral("UTF-8"),
                               QStringLiteral("ISO-8859-2"),
                               QStringLiteral("windows-1250"),
                               QStringLiteral("windows-1251"),
                               QStringLiteral("windows-1253"),
                               QStringLiteral("windows-1254"),
                               QStringLiteral("windows-1256"),
                               QStringLiteral("windows-1257"),
                               QStringLiteral("GB2312"),
                               QStringLiteral("Big5"),
                               QStringLiteral("Shift_JIS"),
                               QStringLiteral("EUC-KR")};
} // namespace

InternetOptionsDialog::InternetOptionsDialog(QWebEngineProfile *profile,
                                             const QString &settingsFile, QWidget *parent)
    : QDialog(parent), m_profile(profile), m_settingsFile(settingsFile)
{
    setObjectName(QStringLiteral("InternetOptions"));
    setWindowTitle(QStringLiteral("Internet Options"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);

    ClearCacheButton = new QPushButton(QStringLiteral("Clear Cache"), this);
    ClearCookiesButton = new QPushButton(QStringLiteral("Clear Cookies"), this);
    form->addRow(QStringLiteral("Stored pages and images:"), ClearCacheButton);
    form->addRow(QStringLiteral("Cookies:"), ClearCookiesButton);
    JavaScriptBox = new QCheckBox(QStringLiteral("Enable JavaScript"), this);
    form->addRow(QString(), JavaScriptBox);
    EncodingBox = new QComboBox(this);
    // The visible text and the stored value are kept apart: the first item reads "(default)" but
    // carries an empty string, and accept uses the stored value.
    for (const QString &encoding : Encodings)
        EncodingBox->addItem(encoding.isEmpty() ? QStringLiteral("(default)") : encoding, encoding);
    form->addRow(QStringLiteral("Default text encoding:"), EncodingBox);
    DoneLabel = new QLabel(this);
    layout->addWidget(DoneLabel);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);

    const BrowserOptions current = BrowserOptions::of(profile);
    JavaScriptBox->setChecked(current.javaScriptEnabled);
    int encoding = EncodingBox->findData(current.defaultTextEncoding);
    // An encoding missing from the list is added, so pressing OK without touching the box keeps
    // it. With the 15 standard entries the new one becomes the sixteenth, at index 15. The search
    // is exact, so a different spelling in upper or lower case also gets its own entry.
    if (encoding < 0) {
        EncodingBox->addItem(current.defaultTextEncoding, current.defaultTextEncoding);
        encoding = EncodingBox->count() - 1;
    }
    EncodingBox->setCurrentIndex(encoding);

    connect(ClearCacheButton, &QPushButton::clicked, this, [this] {
        ClearBrowserCache(m_profile);
        DoneLabel->setText(QStringLiteral("The cache is empty."));
    });
    connect(ClearCookiesButton, &QPushButton::clicked, this, [this] {
        ClearBrowserCookies(m_profile);
        DoneLabel->setText(QStringLiteral("All cookies are deleted."));
    });
    // accept is virtual, so although QDialog's is named here, OK runs the version below, which
    // applies and saves.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString InternetOptionsDialog::settingsFileIn(const QString &programFolder)
{
    // Joined without a separator, so the folder must end with one.
    return programFolder + QStringLiteral("browser-options.ini");
}

void InternetOptionsDialog::accept()
{
    BrowserOptions options;
    options.javaScriptEnabled = JavaScriptBox->isChecked();
    options.defaultTextEncoding = EncodingBox->currentData().toString();
    // Applied before saving, so a file that cannot be written costs only the lasting copy, and the
    // options still hold for this run.
    options.applyTo(m_profile);
    if (!options.save(m_settingsFile))
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("The options apply now but could not be kept: \"%1\" "
                                            "cannot be written.")
                                 .arg(m_settingsFile));
    // Reached after a failed save too, so the dialog closes either way. The class name is needed;
    // a plain accept() would call this method again without end.
    QDialog::accept();
}
