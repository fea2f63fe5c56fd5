/*
 * Turns the free text of one box into a list of addresses for the caller. Typing, pasting and
 * addFile() all change that box, and its textChanged signal sets the Discover button again through
 * addresses(). Nothing is cached: the list is parsed anew on each call, so after accept() the
 * caller gets what the box held when it was left.
 */
#include "DiscoveryAddressesWindow.h"

#include "DialogButtons.h"
#include "StandardErrorBox.h"
#include "TextLines.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDiscoverAddresses::TDiscoverAddresses(std::function<QString(QWidget *)> chooseFile,
                                       QWidget *parent)
    : QDialog(parent), m_chooseFile(std::move(chooseFile))
{
    setWindowTitle(QStringLiteral("Discover Directories"));
    resize(520, 360);
    auto *hint = new QLabel(QStringLiteral("The home pages of the directories to discover, one "
                                           "address a line:"),
                            this);
    hint->setWordWrap(true);
    memoAddresses = new QPlainTextEdit(this);
    memoAddresses->setLineWrapMode(QPlainTextEdit::NoWrap);
    using DialogButtons::Side;
    QWidget *buttons = DialogButtons::make(
        this,
        {{btnFromFile, QStringLiteral("From file..."), QDialogButtonBox::ActionRole, Side::Left},
         {btnDiscover, QStringLiteral("Discover"), QDialogButtonBox::ActionRole},
         {btnCancel, QStringLiteral("Cancel"), QDialogButtonBox::RejectRole}});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(memoAddresses, 1);
    layout->addWidget(buttons);
    updateDiscoverButton();

    connect(memoAddresses, &QPlainTextEdit::textChanged, this, [this] { updateDiscoverButton(); });
    connect(btnFromFile, &QPushButton::clicked, this, guarded([this] {
                const QString path = m_chooseFile ? m_chooseFile(this) : QString();
                if (!path.isEmpty())
                    addFile(path);
            }));
    connect(btnDiscover, &QPushButton::clicked, this, [this] {
        if (!addresses().isEmpty())
            accept();
    });
}

QStringList TDiscoverAddresses::addresses() const
{
    QStringList list;
    for (const QString &line : TextLines::splitLines(memoAddresses->toPlainText())) {
        const QString address = line.trimmed();
        // Tested after trimming, so an indented "#" line is a comment too. The duplicate test is
        // case-sensitive and keeps the first: the lines "a", " a ", "# b" and "A" give "a" and
        // "A".
        if (!address.isEmpty() && !address.startsWith(u'#') && !list.contains(address))
            list.append(address);
    }
    return list;
}

void TDiscoverAddresses::addFile(const QString &path)
{
    // Read before the box is touched, so a file that cannot be read leaves the text as it was.
    const QStringList lines = TextLines::readLines(path);
    QString text = memoAddresses->toPlainText();
    // Keeps the box's last line and the file's first from running together as one address.
    if (!text.isEmpty() && !text.endsWith(u'\n'))
        text += u'\n';
    text += lines.join(u'\n');
    memoAddresses->setPlainText(text);
}

void TDiscoverAddresses::updateDiscoverButton()
{
    btnDiscover->setEnabled(!addresses().isEmpty());
}
