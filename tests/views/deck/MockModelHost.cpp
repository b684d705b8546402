/*
 * Answers model lookups from the mock's own model list, generating each settings text in memory,
 * and still reports success when no model has the requested name.
 */
#include "MockModelHost.h"

#include "MockModelFiles.h"

namespace quenza::testing {

QCoro::Task<Result<ModelLookupResult>> MockModelHost::readVtsModel(QString vtsModelName, QString, QString)
{
    ModelLookupResult result;
    for (const mock::MockModel &model : m_models) {
        if (model.vtsModelName != vtsModelName)
            continue;
        result.found = true;
        result.modelPath = QStringLiteral("/models/") + model.name + QLatin1Char('/') + model.vtsModelName;
        // Generated on the first lookup of a name, then reused.
        auto text = m_settingsTexts.find(vtsModelName);
        if (text == m_settingsTexts.end())
            text = m_settingsTexts.insert(vtsModelName, mock::modelSettingsJson(model));
        result.json = *text;
    }
    co_return Result<ModelLookupResult>::success(result);
}

} // namespace quenza::testing
