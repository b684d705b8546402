#include "FakeHostServices.h"

namespace quenza::testing {

Result<QString> FakeHostServices::loadQuenzaLocalData()
{
    ++loadCalls;
    return loadResult;
}

Result<void> FakeHostServices::saveQuenzaLocalData(const QString &contents)
{
    saveAttempts << contents;
    if (!saveError.isEmpty())
        return Result<void>::failure(saveError);
    loadResult = Result<QString>::success(contents);
    return Result<void>::success();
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

Result<void> FakeHostServices::writeTextFile(const QString &, const QString &)
{
    return Result<void>::success();
}

Result<QString> FakeHostServices::readTextFile(const QString &)
{
    return Result<QString>::success(QString());
}

} // namespace quenza::testing
