#pragma once
// The value pages of a project as the new project wizard and the project settings window both
// show them: names, e-mails and addresses, titles, descriptions, long descriptions and keywords
// in table boxes, "New" and "Edit Selected" on the four long-text lists, and the two META text
// boxes. Each window describes what it shows its own way (Look) and puts the pages into its own
// page control.
#include "TableBox.h"

#include <QString>

class QObject;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;
class TfieldEditor;
struct ProjectData;

class ProjectValuePages
{
public:
    // An information text above a part of a page; an empty text shows none.
    struct Note
    {
        QString text;
        int lines = 1;
    };

    // What differs between the windows.
    struct Look
    {
        // The titles of the lists' groups.
        QString url, name, email, title, description, longDesc, keywords;
        // The information texts above the names row, the titles, the descriptions, the long
        // descriptions, the keywords and the META boxes.
        Note namesNote, titlesNote, descriptionsNote, longDescNote, keywordsNote, metaNote;
        // The URL list stands first in the names row; otherwise the window puts it on a page of
        // its own (buildUrlBox).
        bool urlInNamesRow = false;
        // "Import TXT file" under the titles and under the descriptions; the window connects them.
        bool importButtons = false;
    };

    // The lists show `data`'s tables. The buttons' connections live as long as `context` (the
    // window).
    ProjectValuePages(ProjectData &data, Look look, TfieldEditor *fieldEditor, QObject *context);
    ProjectValuePages(const ProjectValuePages &) = delete;
    ProjectValuePages &operator=(const ProjectValuePages &) = delete;

    // "New" and "Edit Selected" go through the editor held when clicked: the wizard is handed
    // its editor after it was built.
    void setFieldEditor(TfieldEditor *fieldEditor) { m_fieldEditor = fieldEditor; }

    // The URL list on the window's own page, when it is not in the names row.
    TableBox &buildUrlBox(QWidget *page);
    // Names and e-mails side by side (after the URL list when in the names row), then the
    // titles and the descriptions.
    QWidget *buildValuesPage();
    // Long descriptions, keywords and the META boxes.
    QWidget *buildLongValuesPage();

    TableBox urlBox, nameBox, emailBox, titleBox, descriptionBox, longDescBox, keywordsBox;
    QPushButton *btnTitleNew = nullptr, *btnTitleEdit = nullptr;
    QPushButton *btnDescNew = nullptr, *btnDescEdit = nullptr;
    QPushButton *btnTitleImport = nullptr, *btnDescImport = nullptr; // only with importButtons
    QPushButton *btnLongNew = nullptr, *btnLongEdit = nullptr;
    QPushButton *btnKWNew = nullptr, *btnKWEdit = nullptr;
    QPlainTextEdit *memoKW = nullptr;   // "META - Keywords:"
    QPlainTextEdit *MemoDESC = nullptr; // "META - Description:"

private:
    void addNote(QVBoxLayout *layout, const Note &note, QWidget *page) const;

    ProjectData &m_data;
    const Look m_look;
    TfieldEditor *m_fieldEditor;
    QObject *m_context;
};
