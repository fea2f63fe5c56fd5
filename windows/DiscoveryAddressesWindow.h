#pragma once
// TDiscoverAddresses: the addresses Discover works on, pasted into a text box one a line or
// read from a text file ("From file..."), which adds the file's lines to the box.
#include <QDialog>
#include <QStringList>
#include <functional>

class QPlainTextEdit;
class QPushButton;

class TDiscoverAddresses : public QDialog
{
    Q_OBJECT
public:
    // `chooseFile` asks for the list file; empty when the user gave none.
    TDiscoverAddresses(std::function<QString(QWidget *)> chooseFile, QWidget *parent = nullptr);

    // The box's addresses: trimmed, blank lines and "#" comments left out, each once.
    QStringList addresses() const;
    // Adds the lines of `path` to the box. Throws when the file cannot be read.
    void addFile(const QString &path);

    QPlainTextEdit *memoAddresses = nullptr;
    QPushButton *btnFromFile = nullptr;
    QPushButton *btnDiscover = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void updateDiscoverButton();

    std::function<QString(QWidget *)> m_chooseFile;
};
