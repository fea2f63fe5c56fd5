#include "ProjectValuePages.h"

#include "InfoText.h"
#include "MetaTextBoxes.h"
#include "ProjectStore.h"
#include "ValueEditing.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>
#include <utility>

ProjectValuePages::ProjectValuePages(ProjectData &data, Look look, TfieldEditor *fieldEditor,
                                     QObject *context)
    : m_data(data), m_look(std::move(look)), m_fieldEditor(fieldEditor), m_context(context)
{}

void ProjectValuePages::addNote(QVBoxLayout *layout, const Note &note, QWidget *page) const
{
    if (!note.text.isEmpty())
        layout->addWidget(makeInfoText(note.text, page, note.lines));
}

TableBox &ProjectValuePages::buildUrlBox(QWidget *page)
{
    TableBoxOptions addresses;
    addresses.addresses = true;
    urlBox = makeTableBox(m_look.url, &m_data.cdsURL, page, addresses);
    return urlBox;
}

QWidget *ProjectValuePages::buildValuesPage()
{
    auto *page = new QWidget;
    if (m_look.urlInNamesRow)
        buildUrlBox(page);
    nameBox = makeTableBox(m_look.name, &m_data.cdsName, page);
    emailBox = makeTableBox(m_look.email, &m_data.cdsEmail, page);
    titleBox = makeTableBox(m_look.title, &m_data.cdsTitle, page);
    std::tie(btnTitleNew, btnTitleEdit) =
        ValueEditing::addButtons(titleBox, m_data.cdsTitle, m_context, m_fieldEditor);
    if (m_look.importButtons)
        btnTitleImport = titleBox.addButton(QStringLiteral("Import TXT file"));
    descriptionBox = makeTableBox(m_look.description, &m_data.cdsDescription, page);
    std::tie(btnDescNew, btnDescEdit) =
        ValueEditing::addButtons(descriptionBox, m_data.cdsDescription, m_context, m_fieldEditor);
    if (m_look.importButtons)
        btnDescImport = descriptionBox.addButton(QStringLiteral("Import TXT file"));

    auto *namesRow = new QHBoxLayout;
    if (m_look.urlInNamesRow)
        namesRow->addWidget(urlBox.group);
    namesRow->addWidget(nameBox.group);
    namesRow->addWidget(emailBox.group);
    auto *layout = new QVBoxLayout(page);
    addNote(layout, m_look.namesNote, page);
    layout->addLayout(namesRow);
    addNote(layout, m_look.titlesNote, page);
    layout->addWidget(titleBox.group);
    addNote(layout, m_look.descriptionsNote, page);
    layout->addWidget(descriptionBox.group);
    return page;
}

QWidget *ProjectValuePages::buildLongValuesPage()
{
    auto *page = new QWidget;
    longDescBox = makeTableBox(m_look.longDesc, &m_data.cdsLONGDESC, page);
    std::tie(btnLongNew, btnLongEdit) =
        ValueEditing::addButtons(longDescBox, m_data.cdsLONGDESC, m_context, m_fieldEditor);
    keywordsBox = makeTableBox(m_look.keywords, &m_data.cdsKW, page);
    std::tie(btnKWNew, btnKWEdit) =
        ValueEditing::addButtons(keywordsBox, m_data.cdsKW, m_context, m_fieldEditor);
    const MetaTextBoxes metas = makeMetaTextBoxes(page);
    memoKW = metas.keywords;
    MemoDESC = metas.description;

    auto *layout = new QVBoxLayout(page);
    addNote(layout, m_look.longDescNote, page);
    layout->addWidget(longDescBox.group);
    addNote(layout, m_look.keywordsNote, page);
    layout->addWidget(keywordsBox.group);
    addNote(layout, m_look.metaNote, page);
    layout->addLayout(metas.layout);
    return page;
}
