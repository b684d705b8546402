#pragma once

#include "deck/DeckStore.h"
#include "views/style/JapaneseFaceNeed.h"

#include <QObject>

#include <functional>

namespace quenza {

// Asks for the Japanese face, once, as soon as the deck shows text that needs it: the
// Japanese or the Chinese language (the Chinese texts' full-width punctuation is in the
// Japanese face only), or names with kana or CJK characters the Chinese face lacks (a
// Japanese model's hotkeys in the English window). It asks before the views hear of the
// change, so the text is laid out with the face from the start; make it before them.
class JapaneseFaceWatch : public QObject {
    Q_OBJECT
public:
    // needed: registers the face; called on the GUI thread, at most once. chineseFamily:
    // the Chinese face, whose coverage decides which kanji need the other.
    JapaneseFaceWatch(DeckStore &store, const QString &chineseFamily, std::function<void()> needed,
                      QObject *parent = nullptr);

    bool asked() const { return !m_needed; }

private:
    void check(DeckStore::Fields fields);
    bool namesNeedIt(DeckStore::Fields fields) const;

    DeckStore &m_store;
    JapaneseFaceNeed m_need;
    std::function<void()> m_needed;
};

} // namespace quenza
