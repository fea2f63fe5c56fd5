#include "DirectoryPresets.h"

#include "AddressJoin.h"
#include "DirectoryDatabase.h"
#include "QuorvaneError.h"

namespace DirectoryPresets {

namespace {

using namespace DirectoryDatabase;

ColumnWrite text(int position, const QString &value)
{
    return {position, ColumnWrite::Text, value, false};
}

ColumnWrite flag(int position, bool value)
{
    return {position, ColumnWrite::Boolean, QString(), value};
}

ColumnWrite directory(int position, const QString &suffix)
{
    return {position, ColumnWrite::DirectoryAddress, suffix, false};
}

// The values in which the scripts differ; everything else is common to all four.
struct ScriptMapping
{
    const char *caption;
    const char *search;
    const char *url;
    const char *title;
    const char *description;
    const char *family;
    const char *keywords;
    const char *email;
    bool submitOnHome;
    const char *submitSuffix;
};

Preset presetOf(const ScriptMapping &m)
{
    const auto s = [](const char *value) { return QString::fromLatin1(value); };
    return {s(m.caption),
            {
                text(posSearchPostField, s(m.search)),
                flag(posScriptMapped, true),
                text(posURLField, s(m.url)),
                text(posTitleField, s(m.title)),
                text(posDescriptionField, s(m.description)),
                text(posDescriptionLongField, QStringLiteral("LONGDESCRIPTION")),
                text(posNameField, QStringLiteral("OWNER_NAME")),
                text(posFamily, s(m.family)),
                text(posKeywordsField, s(m.keywords)),
                text(posEmailField, s(m.email)),
                flag(posSubmitOnHome, m.submitOnHome),
                directory(posSubmitLink, s(m.submitSuffix)),
                directory(posScriptHome, QString()),
            }};
}

QList<Preset> buildPresets()
{
    const ScriptMapping mappings[] = {
        {"phpLD + q", "q", "URL", "TITLE", "DESCRIPTION", "FAMILY", "KEYWORDS", "OWNER_EMAIL",
         false, "/submit.php"},
        {"phpLD + search", "search", "URL", "TITLE", "DESCRIPTION", "FAMILY", "KEYWORDS",
         "OWNER_EMAIL", false, "/submit.php"},
        {"cpLinks", "search_text", "website_url", "link_title", "description", "*", "*",
         "user_email", true, ""},
        {"ADP", "swords", "url", "title", "description", "FAMILY", "KEYWORDS", "email", false,
         "/addurl.php"},
    };
    QList<Preset> presets;
    for (const ScriptMapping &mapping : mappings)
        presets << presetOf(mapping);
    return presets;
}

} // namespace

const QList<Preset> &all()
{
    static const QList<Preset> presets = buildPresets();
    return presets;
}

QStringList captions()
{
    QStringList list;
    for (const Preset &preset : all())
        list << preset.caption;
    return list;
}

const Preset *find(const QString &caption)
{
    for (const Preset &preset : all())
        if (preset.caption == caption)
            return &preset;
    return nullptr;
}

void apply(RecordTable &table, const Preset &preset, const QString &tabAddress)
{
    // The tab names its directory by address; a free tab, or a page no directory has, names
    // none, and writing into whatever record is current would change some other directory.
    if (!DirectoryDatabase::findByAddress(table, tabAddress))
        throw InputRefused(noDirectoryMessage.arg(tabAddress));
    const QString directoryAddress = table.field(posURL).asString();
    table.writeCurrent([&] {
        for (const ColumnWrite &write : preset.writes) {
            Field field = table.field(write.position);
            switch (write.kind) {
            case ColumnWrite::Text:
                field.setValue(write.text);
                break;
            case ColumnWrite::Boolean:
                field.setValue(write.flag);
                break;
            case ColumnWrite::DirectoryAddress:
                field.setValue(AddressJoin::withPath(directoryAddress, write.text));
                break;
            }
        }
    });
}

} // namespace DirectoryPresets
