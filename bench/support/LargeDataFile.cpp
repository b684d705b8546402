/*
 * Builds the JSON text by concatenation from a fixed formula, so each run gets identical bytes.
 */
#include "LargeDataFile.h"

namespace quenza::bench {

QByteArray largeDataFile(const QByteArray &escapedConfig)
{
    QByteArray out = "{\"vts-multi-controller-config\":\"" + escapedConfig + "\"";
    QByteArray picture;
    for (int i = 0; picture.size() < 600'000; ++i)
        picture += QByteArray::number(quint64(i) * 2654435761u % 4294967291u, 36);
    // Base64 turns 3 bytes into 4, so at least 600,000 bytes become at least 800,000 characters,
    // none needing a JSON escape.
    picture = picture.toBase64();
    for (int model = 0; out.size() < 50 * 1024 * 1024; ++model) {
        out += ",\"vts-avatar:" + QByteArray::number(model, 16).rightJustified(32, '0') + "\":";
        out += "\"{\\\"src\\\":\\\"data:image/png;base64," + picture
            + "\\\",\\\"scale\\\":1.2,\\\"x\\\":3,\\\"y\\\":-4}\"";
    }
    return out + '}';
}

} // namespace quenza::bench
