/*
 * Stands in for the host in memory: saves feed later loads through loadResult, and text files live
 * in a hash keyed by the exact path string.
 */
#include "FakeHostServices.h"

#include <QCoro/QCoroSignal>

namespace quenza::testing {

Result<QByteArray> FakeHostServices::loadQuenzaLocalData()
{
    ++loadCalls;
    return loadResult;
}

QCoro::Task<Result<void>> FakeHostServices::saveQuenzaLocalData(DataFileContents contents)
{
    const QByteArray text = contents.toJson();
    // Recorded before any wait or failure, so held and refused saves are listed too.
    saveAttempts << QString::fromUtf8(text);
    if (holdSaves)
        co_await qCoro(this, &FakeHostServices::savesReleased);
    // Checked only after the hold ends, so an error set while a save waits still fails it, leaving
    // loadResult untouched.
    if (!saveError.isEmpty())
        co_return Result<void>::failure(saveError);
    loadResult = Result<QByteArray>::success(text);
    co_return Result<void>::success();
}

QCoro::Task<Result<ModelLookupResult>> FakeHostServices::readVtsModel(QString, QString, QString)
{
    co_return Result<ModelLookupResult>::success(ModelLookupResult{});
}

Result<void> FakeHostServices::updateTray(const QString &show, const QString &expand, const QString &quit)
{
    trayLabels = {show, expand, quit};
    return Result<void>::success();
}

Result<void> FakeHostServices::hideToTray()
{
    ++hideCalls;
    return Result<void>::success();
}

Result<void> FakeHostServices::writeTextFile(const QString &path, const QString &contents)
{
    textFiles.insert(path, contents);
    return Result<void>::success();
}

Result<QString> FakeHostServices::readTextFile(const QString &path)
{
    const auto it = textFiles.constFind(path);
    // Testing the iterator keeps a file stored with empty contents distinct from a path never
    // written.
    if (it == textFiles.constEnd())
        return Result<QString>::failure(QStringLiteral("No such file or directory"));
    return Result<QString>::success(*it);
}

} // namespace quenza::testing
