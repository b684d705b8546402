// Feeds arbitrary text to the model settings file summary and checks what it promises.
#include "deck/ModelSummary.h"

#include <QRegularExpression>
#include <QSet>

#include <cstdint>
#include <cstdlib>

using quenza::ModelSummary;

// Reads the bytes as UTF-8, builds one summary from the text and a fixed icon URL, and aborts as
// soon as the result breaks a rule, which the fuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const ModelSummary summary = ModelSummary::fromSettingsText(text, QStringLiteral("data:image/png;base64,AA"));
    if (!summary.found) {
        // Even the icon passed in must not appear in a summary that was not found.
        if (!summary.folders.empty() || !summary.catById.isEmpty() || !summary.keyById.isEmpty()
            || !summary.resetColorIds.isEmpty() || !summary.iconDataUrl.isEmpty())
            std::abort();
        return 0;
    }
    // Built once and kept across inputs. #ff00aa passes, #FF00AA and #fa0 do not.
    static const QRegularExpression color(QStringLiteral("^#[0-9a-f]{6}$"));
    QSet<QString> names;
    for (const ModelSummary::Folder &folder : summary.folders) {
        // names holds the folders seen so far, so a second Face aborts, as does Face with a space
        // after it.
        if (folder.name.isEmpty() || folder.name != folder.name.trimmed() || names.contains(folder.name))
            std::abort();
        if (folder.color && !color.match(*folder.color).hasMatch())
            std::abort();
        names.insert(folder.name);
    }
    for (auto it = summary.catById.cbegin(); it != summary.catById.cend(); ++it) {
        if (it.key().isEmpty() || it.value().isEmpty())
            std::abort();
    }
    for (auto it = summary.keyById.cbegin(); it != summary.keyById.cend(); ++it) {
        if (it.key().isEmpty() || it.value().isEmpty())
            std::abort();
    }
    for (const QString &id : summary.resetColorIds) {
        if (id.isEmpty())
            std::abort();
    }
    return 0;
}
