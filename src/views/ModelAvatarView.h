#pragma once

#include "deck/ModelAvatar.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace quenza {

class DeckStore;

// The top bar's model avatar: the chosen picture of the current model with its
// zoom and offsets, read from and written to the model's avatar record at once.
class ModelAvatarView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by DeckView")
    Q_PROPERTY(bool modelLoaded READ modelLoaded NOTIFY avatarChanged)
    Q_PROPERTY(QString picture READ picture NOTIFY avatarChanged)
    Q_PROPERTY(QString modelIcon READ modelIcon NOTIFY avatarChanged)
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY avatarChanged)
    Q_PROPERTY(double scale READ scale NOTIFY avatarChanged)
    Q_PROPERTY(double offsetX READ offsetX NOTIFY avatarChanged)
    Q_PROPERTY(double offsetY READ offsetY NOTIFY avatarChanged)
public:
    explicit ModelAvatarView(DeckStore &store, QObject *parent = nullptr);

    bool modelLoaded() const;
    // The chosen picture, shown only with a model loaded.
    QString picture() const { return modelLoaded() ? m_avatar.src : QString(); }
    QString modelIcon() const;
    bool hasPicture() const { return !picture().isEmpty(); }
    double scale() const { return m_avatar.scale; }
    double offsetX() const { return m_avatar.x; }
    double offsetY() const { return m_avatar.y; }

    // A file from the picker; a file that cannot be read or decoded is ignored.
    Q_INVOKABLE void choosePicture(const QUrl &file);
    // Panning: the offsets at the press plus the pointer's movement, each clamped.
    Q_INVOKABLE void panTo(double startX, double startY, double dx, double dy);
    // The zoom slider: sets the scale and pulls the offsets inside the new bound.
    Q_INVOKABLE void setZoom(double scale);

    // Rereads the record; called when the current model changes.
    void reload();

signals:
    void avatarChanged();

private:
    void store();

    DeckStore &m_store;
    ModelAvatar m_avatar;
};

} // namespace quenza
