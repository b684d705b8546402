#pragma once

#include "deck/DeckStore.h"
#include "views/style/JapaneseFaceNeed.h"

#include <QObject>

#include <functional>

namespace quenza {

// Asks for the Japanese face, once, as soon as the deck shows text that needs it: the
// Japanese language, or names with kana or CJK characters the Chinese face and the
// punctuation slices lack (a Japanese model's hotkeys in the English or Chinese window).
// It asks before the views hear of the change, so the text is laid out with the face
// from the start; make it before them.
class JapaneseFaceWatch : public QObject {
    Q_OBJECT
public:
    // needed: registers the face; called on the GUI thread, at most once. chineseFamily
    // and punctuationFamilies: the faces whose coverage decides which characters need it.
    JapaneseFaceWatch(DeckStore &store, const QString &chineseFamily, const QStringList &punctuationFamilies,
                      std::function<void()> needed, QObject *parent = nullptr);

    bool asked() const { return !m_needed; }

private:
    void check(DeckStore::Fields fields);
    bool namesNeedIt(DeckStore::Fields fields) const;

    DeckStore &m_store;
    JapaneseFaceNeed m_need;
    std::function<void()> m_needed;
};

} // namespace quenza
