#include "Utf8TextFile.h"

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
    QStringDecoder decoder(QStringDecoder::Utf8,
                           mark == ByteOrderMark::Keep ? QStringDecoder::Flag::ConvertInitialBom
                                                       : QStringDecoder::Flag::Default);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return Result<QString>::failure(notUtf8Message());
    return Result<QString>::success(std::move(text));
}

Utf8TextFile::ReadOutcome Utf8TextFile::read(const QString &path, ByteOrderMark mark)
{
    ReadOutcome outcome;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        outcome.notFound = !QFileInfo::exists(path);
        outcome.text = Result<QString>::failure(file.errorString());
        return outcome;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        outcome.text = Result<QString>::failure(file.errorString());
        return outcome;
    }
    outcome.text = decode(bytes, mark);
    outcome.notUtf8 = !outcome.text.ok();
    return outcome;
}

Result<void> Utf8TextFile::write(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Result<void>::failure(file.errorString());
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.flush())
        return Result<void>::failure(file.errorString());
    return Result<void>::success();
}

} // namespace quenza
