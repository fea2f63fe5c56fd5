#include "ProjectValues.h"

#include "QuorvaneError.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace {

// One uniformly chosen record's first column; empty when the table has no record.
QString pickFrom(RecordTable &table, QRandomGenerator &random)
{
    try {
        const int count = table.recordCount();
        if (count <= 0 || table.columnCount() == 0)
            return QString();
        table.setRecNo(int(random.bounded(quint32(count))) + 1);
        return table.field(0).asString();
    } catch (const QuorvaneError &) {
        // A table that cannot give a value offers none.
        return QString();
    }
}

quint32 clockSeed()
{
    const qint64 nanos = QDateTime::currentMSecsSinceEpoch() * 1000003LL;
    return quint32(nanos ^ (nanos >> 32)) ^ QRandomGenerator::system()->generate();
}

} // namespace

SiteInfoValues SiteInfoValues::initial()
{
    SiteInfoValues v;
    v.url = QStringLiteral("http://");
    v.title = QStringLiteral("[Site Title]");
    v.description = QStringLiteral("[Site Description]");
    v.longDescription = QStringLiteral("[Long Description]");
    v.name = QStringLiteral("[Name]");
    v.email = QStringLiteral("[Email]");
    v.keywords = QStringLiteral("[Keywords]");
    v.metaKeywords = QStringLiteral("[Meta Keywords]");
    v.metaDescription = QStringLiteral("[Meta Desc]");
    return v;
}

QString SiteInfoValues::valueForRole(const QString &role) const
{
    if (role == u"_Title")
        return title;
    if (role == u"_URL")
        return url;
    if (role == u"_Description")
        return description;
    if (role == u"_DescriptionLONG")
        return longDescription;
    if (role == u"_Name")
        return name;
    if (role == u"_Keywords")
        return keywords;
    if (role == u"_META_Keywords")
        return metaKeywords;
    if (role == u"_META_Description")
        return metaDescription;
    if (role == u"_Email")
        return email;
    return QString();
}

const QStringList &autoFillRoles()
{
    static const QStringList order = {
        QStringLiteral("_Title"),         QStringLiteral("_URL"),
        QStringLiteral("_Description"),   QStringLiteral("_DescriptionLONG"),
        QStringLiteral("_Name"),          QStringLiteral("_Keywords"),
        QStringLiteral("_META_Keywords"), QStringLiteral("_META_Description"),
        QStringLiteral("_Email")};
    return order;
}

SiteInfoValues Refresh_Values(ProjectData &project, std::optional<quint32> seed)
{
    QRandomGenerator random(seed ? *seed : clockSeed());
    SiteInfoValues v;
    v.title = pickFrom(project.cdsTitle, random);
    v.url = pickFrom(project.cdsURL, random);
    v.description = pickFrom(project.cdsDescription, random);
    v.longDescription = pickFrom(project.cdsLONGDESC, random);
    v.name = pickFrom(project.cdsName, random);
    v.keywords = pickFrom(project.cdsKW, random);
    v.metaKeywords = project.memoKW;
    v.metaDescription = project.MemoDESC;
    v.email = pickFrom(project.cdsEmail, random);
    return v;
}
