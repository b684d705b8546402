/*
 * Reads and writes a model's picture settings as JSON text, bringing stored numbers into range on
 * the way in.
 */
#include "ModelAvatar.h"

#include "deck/ImageDataUrl.h"

#include <algorithm>
#include <cmath>

namespace quenza {

namespace {

double finiteOr(double value, double fallback)
{
    // std::clamp passes NaN through unchanged, so it has to be replaced before clamping.
    return std::isfinite(value) ? value : fallback;
}

} // namespace

ModelAvatar ModelAvatar::fromText(const QString &text)
{
    ModelAvatar avatar;
    const std::optional<Json> value = json::parse(text);
    if (!value || !value->is_object())
        return avatar;
    const QString src = json::textOr(*value, "src");
    if (isImageDataUrl(src))
        avatar.src = src;
    avatar.scale = std::clamp(finiteOr(json::numberOr(*value, "scale", 1), 1), 1.0, 3.0);
    // Offsets are limited by the clamped scale, so scale comes first. A stored scale of 5 becomes
    // 3, which allows 2 × 87 + 26 = 200, and an x of -300 becomes -200.
    const double limit = offsetLimit(avatar.scale);
    avatar.x = std::clamp(finiteOr(json::numberOr(*value, "x", 0), 0), -limit, limit);
    avatar.y = std::clamp(finiteOr(json::numberOr(*value, "y", 0), 0), -limit, limit);
    return avatar;
}

QString ModelAvatar::toText() const
{
    Json out = Json::object();
    out["src"] = json::utf8(src);
    out["scale"] = json::number(scale);
    out["x"] = json::number(x);
    out["y"] = json::number(y);
    return json::dump(out);
}

} // namespace quenza
