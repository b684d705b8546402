/*
 * Keeps the current model's avatar in memory and lets QML edit it. reload() fills m_avatar from
 * the storage; choosing, panning and zooming change it and end in store(), which writes the record
 * and emits the one signal that the properties share. Without a loaded model the edits return
 * before they touch the record.
 */
#include "views/ModelAvatarView.h"

#include "base/Logging.h"
#include "deck/DeckStore.h"
#include "views/AvatarPicture.h"

#include <algorithm>

namespace quenza {

ModelAvatarView::ModelAvatarView(DeckStore &store, QObject *parent) : QObject(parent), m_store(store)
{
    reload();
}

bool ModelAvatarView::modelLoaded() const
{
    return m_store.currentModelId().has_value();
}

QString ModelAvatarView::modelIcon() const
{
    return modelLoaded() ? m_store.currentModelIcon() : QString();
}

void ModelAvatarView::reload()
{
    // With no model loaded an empty record takes over, so the former model's picture does not
    // linger.
    m_avatar = modelLoaded() ? m_store.storage().readModelAvatar(*m_store.currentModelId()) : ModelAvatar();
    emit avatarChanged();
}

void ModelAvatarView::store()
{
    if (modelLoaded())
        m_store.storage().storeModelAvatar(*m_store.currentModelId(), m_avatar);
    emit avatarChanged();
}

void ModelAvatarView::choosePicture(const QUrl &file)
{
    if (!modelLoaded())
        return;
    const std::optional<QString> dataUrl = avatarpicture::fromFile(file.toLocalFile());
    if (!dataUrl) {
        qCDebug(lcViews) << "[avatar] the chosen file could not be read as a picture";
        return;
    }
    // A fresh record drops the zoom and offsets that belonged to the former picture.
    m_avatar = ModelAvatar();
    m_avatar.src = *dataUrl;
    store();
}

void ModelAvatarView::panTo(double startX, double startY, double dx, double dy)
{
    if (!hasPicture())
        return;
    const double limit = ModelAvatar::offsetLimit(m_avatar.scale);
    // Counted from the offsets at the press, so repeated calls during one drag do not add up.
    m_avatar.x = std::clamp(startX + dx, -limit, limit);
    m_avatar.y = std::clamp(startY + dy, -limit, limit);
    store();
}

void ModelAvatarView::setZoom(double scale)
{
    if (!hasPicture())
        return;
    m_avatar.scale = std::clamp(scale, 1.0, 3.0);
    // The bound depends on the scale, so it is taken after the new scale is set.
    const double limit = ModelAvatar::offsetLimit(m_avatar.scale);
    m_avatar.x = std::clamp(m_avatar.x, -limit, limit);
    m_avatar.y = std::clamp(m_avatar.y, -limit, limit);
    store();
}

} // namespace quenza
