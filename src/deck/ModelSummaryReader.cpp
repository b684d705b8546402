/*
 * Turns one Host lookup into a ModelSummary, ending early with an empty one when there is no file
 * name or the lookup fails.
 */
#include "ModelSummaryReader.h"

#include "base/Logging.h"
#include "host/HostServices.h"

namespace quenza {

// The strings are taken by value so that they outlive the suspension; host is a reference and has
// to stay alive until the lookup ends.
QCoro::Task<ModelSummary> readModelSummary(HostServices &host, QString modelFileName, QString iconFileName,
                                           QString hint)
{
    if (modelFileName.isEmpty())
        co_return ModelSummary{};
    const Result<ModelLookupResult> lookup = co_await host.readVtsModel(modelFileName, iconFileName, hint);
    if (!lookup) {
        qCDebug(lcDeck) << "model file lookup failed:" << lookup.error();
        co_return ModelSummary{};
    }
    const ModelLookupResult &result = lookup.value();
    // An icon can arrive without settings text; it is kept while found stays false.
    if (!result.found || result.json.isEmpty()) {
        ModelSummary summary;
        summary.iconDataUrl = result.iconDataUrl;
        co_return summary;
    }
    ModelSummary summary = ModelSummary::fromSettingsText(result.json, result.iconDataUrl);
    if (!summary.found)
        qCDebug(lcDeck) << "model settings file does not parse:" << result.modelPath;
    co_return summary;
}

} // namespace quenza
