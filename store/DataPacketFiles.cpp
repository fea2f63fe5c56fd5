// RecordTable's file operations: packets in, packets out, whole files replaced atomically.
#include "AtomicFile.h"
#include "DataPacket.h"
#include "RecordTable.h"

#include <QDir>

void RecordTable::loadFromBytes(const QByteArray &bytes, const QString &nameForErrors)
{
    datapacket::read(*this, bytes, nameForErrors);
}

QByteArray RecordTable::saveToBytes() const
{
    return datapacket::write(*this);
}

void RecordTable::loadFromFile(const QString &path)
{
    loadFromBytes(atomicfile::readWholeFile(path), QDir::toNativeSeparators(path));
}

void RecordTable::saveToFile(const QString &path) const
{
    atomicfile::writeFileAtomically(path, saveToBytes());
}
