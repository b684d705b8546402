// Build step: turns a WOFF 1.0 font into the plain sfnt (TrueType / OpenType) file it
// wraps, so that the program does not inflate its type faces each time one is opened.
//
// Usage: woff-to-sfnt <input.woff> <output> [family]
//
// With a family, the font names itself by it: the slices of one face that npm splits
// it into all carry the face's own name, and the font database keeps only one file
// for each family and weight, so slices used side by side need names of their own.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {

// One entry of the WOFF table directory, in the order its five big-endian fields are stored. The
// offset counts from the start of the file, and equal lengths mean the table is stored
// uncompressed.
struct TableEntry {
    quint32 tag = 0;
    quint32 offset = 0;
    quint32 compressedLength = 0;
    quint32 length = 0;
    quint32 checksum = 0;
};

// Does no bounds check, so callers compare the file size first. The position need not be aligned.
quint32 read32(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint32>(data.constData() + at);
}

quint16 read16(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint16>(data.constData() + at);
}

void append32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void append16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    out.append(bytes, 2);
}

constexpr quint32 nameTag = 0x6E616D65; // "name"

// The family's text as a name record of this platform stores it: UTF-16BE on Unicode
// (0) and Windows (3), one byte a character on Macintosh (1, ASCII names only).
QByteArray encodedName(const QString &family, quint16 platform)
{
    if (platform == 1)
        return family.toLatin1();
    QByteArray out;
    for (const QChar c : family)
        append16(out, c.unicode());
    return out;
}

// The name table with its family records (family 1, typographic family 16, WWS family
// 21) naming `family`; the other records are kept. Empty when the table is unreadable.
QByteArray renamed(const QByteArray &table, const QString &family)
{
    if (table.size() < 6 || read16(table, 0) != 0)
        return {};
    const quint16 count = read16(table, 2);
    const quint16 storage = read16(table, 4);
    if (table.size() < 6 + 12 * count || storage > table.size())
        return {};
    QByteArray records;
    QByteArray strings;
    for (quint16 i = 0; i < count; ++i) {
        const qsizetype at = 6 + 12 * i;
        const quint16 platform = read16(table, at);
        const quint16 nameId = read16(table, at + 6);
        const quint16 length = read16(table, at + 8);
        const quint16 offset = read16(table, at + 10);
        if (qsizetype(storage) + offset + length > table.size())
            return {};
        const QByteArray text = nameId == 1 || nameId == 16 || nameId == 21 ? encodedName(family, platform)
                                                                            : table.mid(storage + offset, length);
        records.append(table.mid(at, 8));
        append16(records, quint16(text.size()));
        append16(records, quint16(strings.size()));
        strings.append(text);
    }
    QByteArray out;
    append16(out, 0);
    append16(out, count);
    append16(out, quint16(6 + records.size()));
    return out + records + strings;
}

// The sfnt table checksum: the sum of its big-endian 32-bit words, zero-padded.
quint32 checksum(const QByteArray &data)
{
    QByteArray padded = data;
    padded.append(QByteArray((4 - data.size() % 4) % 4, '\0'));
    quint32 sum = 0;
    for (qsizetype at = 0; at < padded.size(); at += 4)
        sum += read32(padded, at);
    return sum;
}

// Returns the exit code so that main() can report and leave in one statement.
int fail(const char *why)
{
    std::fprintf(stderr, "woff-to-sfnt: %s\n", why);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 4)
        return fail("usage: woff-to-sfnt <input.woff> <output> [family]");
    const QString family = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly))
        return fail("cannot read the input");
    const QByteArray woff = input.readAll();

    constexpr qsizetype headerSize = 44;
    constexpr qsizetype entrySize = 20;
    if (woff.size() < headerSize || read32(woff, 0) != 0x774F4646) // "wOFF"
        return fail("not a WOFF 1.0 file");
    const quint32 flavor = read32(woff, 4);
    const quint16 tableCount = read16(woff, 12);
    if (woff.size() < headerSize + entrySize * tableCount)
        return fail("table directory cut short");

    std::vector<TableEntry> tables(tableCount);
    for (quint16 i = 0; i < tableCount; ++i) {
        const qsizetype at = headerSize + entrySize * i;
        TableEntry &table = tables[i];
        table.tag = read32(woff, at);
        table.offset = read32(woff, at + 4);
        table.compressedLength = read32(woff, at + 8);
        table.length = read32(woff, at + 12);
        table.checksum = read32(woff, at + 16);
        if (qsizetype(table.offset) + qsizetype(table.compressedLength) > woff.size()
            || table.compressedLength > table.length)
            return fail("a table lies outside the file");
    }

    std::vector<QByteArray> contents;
    for (TableEntry &table : tables) {
        QByteArray data = woff.mid(table.offset, table.compressedLength);
        if (table.compressedLength < table.length) {
            // zlib data; qUncompress wants the expected length in front.
            QByteArray framed;
            append32(framed, table.length);
            framed.append(data);
            data = qUncompress(framed);
            if (data.size() != qsizetype(table.length))
                return fail("a table does not inflate to its stated length");
        }
        if (table.tag == nameTag && !family.isEmpty()) {
            data = renamed(data, family);
            if (data.isEmpty())
                return fail("the name table cannot be read");
            table.length = quint32(data.size());
            table.checksum = checksum(data);
        }
        contents.push_back(data);
    }

    // The sfnt offset table with its binary-search fields, then the table records.
    quint16 power = 1;
    quint16 selector = 0;
    while (power * 2 <= tableCount) {
        power *= 2;
        ++selector;
    }
    QByteArray sfnt;
    append32(sfnt, flavor);
    append16(sfnt, tableCount);
    append16(sfnt, quint16(power * 16));
    append16(sfnt, selector);
    append16(sfnt, quint16(tableCount * 16 - power * 16));

    quint32 offset = quint32(12 + 16 * tableCount);
    for (const TableEntry &table : tables) {
        append32(sfnt, table.tag);
        append32(sfnt, table.checksum);
        append32(sfnt, offset);
        append32(sfnt, table.length);
        offset += (table.length + 3) & ~3u;
    }

    for (const QByteArray &data : contents) {
        sfnt.append(data);
        sfnt.append(QByteArray((4 - data.size() % 4) % 4, '\0'));
    }

    QFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) || output.write(sfnt) != sfnt.size())
        return fail("cannot write the output");
    return 0;
}
