#include "ProjectValues.h"

#include "FieldRoles.h"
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
    const FieldRole *known = FieldRoles::find(role);
    return known && known->value ? this->*(known->value) : QString();
}

const QStringList &autoFillRoles()
{
    static const QStringList order = [] {
        QStringList roles = FieldRoles::namesInFillOrder();
        roles.removeAll(FieldRoles::search);
        return roles;
    }();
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
