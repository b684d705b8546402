#pragma once

#include "host/HostServices.h"

#include <QHash>
#include <QStringList>

namespace quenza::testing {

// HostServices for deck and view tests: the data file is a string in memory (a save
// becomes what the next load returns), and every call is recorded, saves as their text.
class FakeHostServices final : public HostServices {
    Q_OBJECT
public:
    using HostServices::HostServices;

    // What load returns; a failure stands for an unreadable or unreachable file.
    Result<QByteArray> loadResult = Result<QByteArray>::success(QByteArrayLiteral("{}"));
    // When set, saves fail with this text and change nothing.
    QString saveError;
    // When set, saves are answered only by releaseHeldSaves(), as a slow disk would.
    bool holdSaves = false;
    void releaseHeldSaves() { emit savesReleased(); }
    int loadCalls = 0;
    QStringList saveAttempts;
    QStringList trayLabels;
    int hideCalls = 0;
    // The text files written and read through write_text_file / read_text_file; reading
    // a path that is not here fails with the system's text for a missing file.
    QHash<QString, QString> textFiles;

    Result<QByteArray> loadQuenzaLocalData() override;
    QCoro::Task<Result<void>> saveQuenzaLocalData(DataFileContents contents) override;
    QCoro::Task<Result<ModelLookupResult>> readVtsModel(QString vtsModelName, QString vtsModelIconName,
                                                        QString hint) override;
    Result<void> updateTray(const QString &show, const QString &expand, const QString &quit) override;
    Result<void> hideToTray() override;
    Result<void> writeTextFile(const QString &path, const QString &contents) override;
    Result<QString> readTextFile(const QString &path) override;

signals:
    void savesReleased();
};

} // namespace quenza::testing
