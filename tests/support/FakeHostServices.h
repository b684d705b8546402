#pragma once

#include "host/HostServices.h"

#include <QStringList>

namespace quenza::testing {

// HostServices for deck and view tests: the data file is a string in memory (a save
// becomes what the next load returns), and every call is recorded.
class FakeHostServices final : public HostServices {
    Q_OBJECT
public:
    using HostServices::HostServices;

    // What load returns; a failure stands for an unreadable or unreachable file.
    Result<QString> loadResult = Result<QString>::success(QStringLiteral("{}"));
    // When set, saves fail with this text and change nothing.
    QString saveError;
    int loadCalls = 0;
    QStringList saveAttempts;
    QStringList trayLabels;
    int hideCalls = 0;

    Result<QString> loadQuenzaLocalData() override;
    Result<void> saveQuenzaLocalData(const QString &contents) override;
    QCoro::Task<Result<ModelLookupResult>> readVtsModel(QString vtsModelName, QString vtsModelIconName,
                                                        QString hint) override;
    Result<void> updateTray(const QString &show, const QString &expand, const QString &quit) override;
    Result<void> hideToTray() override;
    Result<void> writeTextFile(const QString &path, const QString &contents) override;
    Result<QString> readTextFile(const QString &path) override;
};

} // namespace quenza::testing
