#pragma once

#include "MockModel.h"
#include "host/HostServices.h"
#include "host/SettingsFiles.h"

#include <QHash>

namespace quenza::testing {

// A host whose model lookup finds the mock's sample models: it answers with the
// settings file the mock would write for the model (folders and key triggers). Settings
// files are written and read on the disk, as the desktop host does.
class MockModelHost final : public HostServices {
    Q_OBJECT
public:
    explicit MockModelHost(std::vector<mock::MockModel> models) : m_models(std::move(models)) {}

    Result<QByteArray> loadQuenzaLocalData() override { return Result<QByteArray>::success(QByteArrayLiteral("{}")); }
    QCoro::Task<Result<void>> saveQuenzaLocalData(DataFileContents) override { co_return Result<void>::success(); }
    QCoro::Task<Result<ModelLookupResult>> readVtsModel(QString vtsModelName, QString vtsModelIconName,
                                                        QString hint) override;
    Result<void> updateTray(const QString &, const QString &, const QString &) override
    {
        return Result<void>::success();
    }
    Result<void> hideToTray() override { return Result<void>::success(); }
    Result<void> writeTextFile(const QString &path, const QString &contents) override
    {
        return SettingsFiles::writeTextFile(path, contents);
    }
    Result<QString> readTextFile(const QString &path) override { return SettingsFiles::readTextFile(path); }

private:
    std::vector<mock::MockModel> m_models;
    // Each model's settings text, written once: the models do not change.
    QHash<QString, QString> m_settingsTexts;
};

} // namespace quenza::testing
