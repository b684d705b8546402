// DeckStore: settings export and import through the host's text files (HostServices::writeTextFile, readTextFile).

#include "DeckStore.h"

#include "base/Logging.h"
#include "base/Scheduler.h"
#include "deck/SettingsExport.h"
#include "host/HostServices.h"

namespace quenza {

QString DeckStore::exportSettings() const
{
    return SettingsExport::write(m_storage.store(), m_scheduler.nowEpochMs());
}

// Applies the text to the store only and requests no reload; importSettingsFromFile does that
// itself after a success.
Result<void> DeckStore::importSettings(const QString &text)
{
    return SettingsExport::apply(m_storage.store(), text);
}

Result<void> DeckStore::exportSettingsToFile(const QString &path)
{
    // Unlike the plain write in exportSettings, this can fail, and it does so before the host is
    // asked to write, so a failed export leaves the path alone.
    const Result<QString> text = SettingsExport::writeImportable(m_storage.store(), m_scheduler.nowEpochMs());
    if (!text) {
        qCWarning(lcDeck) << "[export] failed:" << text.error();
        return Result<void>::failure(text.error());
    }
    const Result<void> written = m_host.writeTextFile(path, text.value());
    if (!written)
        qCWarning(lcDeck) << "[export] failed:" << written.error();
    return written;
}

Result<void> DeckStore::importSettingsFromFile(const QString &path)
{
    const Result<QString> text = m_host.readTextFile(path);
    if (!text) {
        qCWarning(lcDeck) << "[import] failed:" << text.error();
        return Result<void>::failure(text.error());
    }
    const Result<void> applied = importSettings(text.value());
    if (!applied) {
        qCWarning(lcDeck) << "[import] failed:" << applied.error();
        return applied;
    }
    // Reached only when both the read and the apply succeeded; either failure returns its error
    // with no reload.
    emit reloadRequested();
    return applied;
}

void DeckStore::clearModelSettings(const QString &modelId)
{
    // An empty id clears nothing and asks for no reload.
    if (modelId.isEmpty())
        return;
    m_storage.clearModelSettings(modelId);
    emit reloadRequested();
}

} // namespace quenza
