#pragma once
// The Site Info panel: nine fields holding the values Auto Fill writes, picked from the open
// project. Clicking a field selects its text and copies it to the clipboard.
#include "ProjectValues.h"

#include <QHash>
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
    QLineEdit *urlField() const { return m_url; }
    QLineEdit *emailField() const { return m_email; }

    SiteInfoValues shown() const;
    void show(const SiteInfoValues &values);
    // Picks new values from the project's tables and shows them.
    void Refresh_Values();
    // Drops every field's selection, then selects the clicked field's text and copies it.
    void Edit1Click(QLineEdit *clicked);

private:
    void createFields();

    ProgramState &m_state;
    QGroupBox *m_group = nullptr;
    QLineEdit *m_url = nullptr, *m_title = nullptr, *m_description = nullptr;
    QLineEdit *m_longDescription = nullptr, *m_name = nullptr, *m_email = nullptr;
    QLineEdit *m_keywords = nullptr, *m_metaKeywords = nullptr, *m_metaDescription = nullptr;
    // The Site Info value each field shows.
    QHash<QLineEdit *, QString SiteInfoValues::*> m_roleOfField;
};
