#pragma once
// The Site Info panel: nine fields holding the values Auto Fill writes, picked from the open
// project. Clicking a field selects its text and copies it to the clipboard.
#include "ProjectValues.h"

#include <QList>
#include <QObject>

class ProgramState;
class QGroupBox;
class QLineEdit;
class QWidget;

class SiteInfoPanel : public QObject
{
public:
    // Builds the group box with its fields as a child of parent; the caller lays it out.
    SiteInfoPanel(ProgramState &state, QWidget *parent);

    QGroupBox *groupBox() const { return m_group; }
    // The fields, top to bottom: URL, Title, Description, Long Desc, Name, E-mail, Keywords,
    // meta keyw., meta descr.
    QList<QLineEdit *> fields() const;
    // The field of that name: "Edit3" (URL), "Edit4" (Title), "Edit5", "Edit6", "Edit10",
    // "Edit1" (E-mail), "Edit7", "Edit8", "Edit9"; none for another name.
    QLineEdit *field(const QString &name) const;
    QLineEdit *urlField() const { return fieldOf(&SiteInfoValues::url); }
    QLineEdit *emailField() const { return fieldOf(&SiteInfoValues::email); }

    SiteInfoValues shown() const;
    void show(const SiteInfoValues &values);
    // Picks new values from the project's tables and shows them.
    void Refresh_Values();
    // Drops every field's selection, then selects the clicked field's text and copies it.
    void Edit1Click(QLineEdit *clicked);
    // The fields have their starting width while the side panel has `startingWidth`; whatever
    // the panel is widened by beyond that, the fields are widened by too.
    void stretchWithSidePanel(QWidget *sidePanel, int startingWidth);

private:
    void createFields();

    ProgramState &m_state;
    QGroupBox *m_group = nullptr;
    QLineEdit *fieldOf(QString SiteInfoValues::*value) const;

    // The fields top to bottom, each with the Site Info value it shows.
    QList<QPair<QLineEdit *, QString SiteInfoValues::*>> m_rows;
};
