/*
 * Reads and writes whole files, turning stream failures and malformed UTF-8 into failed Results
 * with a message. Both read() and readBytes() get their bytes from readAll(), which alone sets
 * notFound; the first then decodes to UTF-16, while the second only runs isValidUtf8() over the
 * bytes. A decoding failure therefore leaves notFound false, and callers can tell a missing file
 * from a malformed one.
 */
#include "Utf8TextFile.h"

#include "base/AsciiBlock.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace quenza {

const QString &Utf8TextFile::notUtf8Message()
{
    static const QString message = QStringLiteral("stream did not contain valid UTF-8");
    return message;
}

Result<QString> Utf8TextFile::decode(const QByteArray &bytes, ByteOrderMark mark)
{
    // ConvertInitialBom passes a leading mark on as U+FEFF; the default flags drop it.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           mark == ByteOrderMark::Keep ? QStringDecoder::Flag::ConvertInitialBom
                                                       : QStringDecoder::Flag::Default);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return Result<QString>::failure(notUtf8Message());
    return Result<QString>::success(std::move(text));
}

Result<QByteArray> Utf8TextFile::readAll(const QString &path, bool *notFound)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *notFound = !QFileInfo::exists(path);
        return Result<QByteArray>::failure(file.errorString());
    }
    QByteArray bytes = file.readAll();
    // readAll() returns whatever it got before an error, so a partial read shows up only in
    // error().
    if (file.error() != QFileDevice::NoError)
        return Result<QByteArray>::failure(file.errorString());
    return Result<QByteArray>::success(std::move(bytes));
}

Utf8TextFile::ReadOutcome Utf8TextFile::read(const QString &path, ByteOrderMark mark)
{
    ReadOutcome outcome;
    const Result<QByteArray> bytes = readAll(path, &outcome.notFound);
    if (!bytes) {
        outcome.text = Result<QString>::failure(bytes.error());
        return outcome;
    }
    outcome.text = decode(bytes.value(), mark);
    return outcome;
}

Utf8TextFile::ByteReadOutcome Utf8TextFile::readBytes(const QString &path)
{
    ByteReadOutcome outcome;
    outcome.bytes = readAll(path, &outcome.notFound);
    if (outcome.bytes && !isValidUtf8(outcome.bytes.value()))
        outcome.bytes = Result<QByteArray>::failure(notUtf8Message());
    return outcome;
}

bool Utf8TextFile::isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    while (p != end) {
        // The length test comes first, so a block is looked at only when all its bytes lie before
        // end.
        while (end - p >= AsciiBlock::Size && AsciiBlock::at(p))
            p += AsciiBlock::Size;
        // The skipped blocks may finish exactly at end, where *p must not be read.
        if (p == end)
            break;
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        // The well-formed sequences: the lead byte fixes the length and the range of the
        // second byte, which rules out overlong forms, surrogates and code points past U+10FFFF.
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // E0 9F BF would be U+07FF in three bytes instead of two, and ED A0 80 the surrogate
            // U+D800.
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // F0 8F BF BF would be an overlong U+FFFF, and F4 90 80 80 would be U+110000.
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        // The length is checked before p[1] is read; a sequence cut off by the end of the data
        // fails here.
        if (end - p < length || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i < length; ++i) {
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        }
        p += length;
    }
    return true;
}

Result<void> Utf8TextFile::write(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Result<void>::failure(file.errorString());
    const QByteArray bytes = text.toUtf8();
    // The flush brings errors of buffered data out here, where they can still be returned.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return Result<void>::failure(file.errorString());
    return Result<void>::success();
}

} // namespace quenza
