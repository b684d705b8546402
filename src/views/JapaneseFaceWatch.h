#pragma once

#include "deck/DeckStore.h"
#include "views/style/JapaneseFaceNeed.h"

#include <QObject>

#include <functional>

namespace quenza {

// Asks for the faces the deck's text needs, each once, as soon as it shows that text:
// the punctuation slices for the Chinese language, and the Japanese face for the
// Japanese language or for names with kana or CJK characters the Chinese face and the
// slices lack (a Japanese model's hotkeys in the English or Chinese window). It asks
// before the views hear of the change, so the text is laid out with the faces from the
// start; make it before them.
class JapaneseFaceWatch : public QObject {
    Q_OBJECT
public:
    // Each callback registers its faces; called on the GUI thread, at most once.
    // punctuationNeeded returns the slices' families. chineseFamily and the slices'
    // coverage decide which characters need the Japanese face.
    JapaneseFaceWatch(DeckStore &store, const QString &chineseFamily, std::function<QStringList()> punctuationNeeded,
                      std::function<void()> needed, QObject *parent = nullptr);

    bool asked() const { return !m_needed; }

private:
    void check(DeckStore::Fields fields);
    bool namesNeedIt(DeckStore::Fields fields) const;

    DeckStore &m_store;
    QString m_chineseFamily;
    JapaneseFaceNeed m_need;
    std::function<QStringList()> m_punctuationNeeded;
    std::function<void()> m_needed;
};

} // namespace quenza
