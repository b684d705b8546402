#pragma once

#include <QString>

#include <optional>

// The plugin token in the stored instance list. On Windows it is kept encrypted for
// the signed-in user (DPAPI) as "dpapi:" followed by Base64; elsewhere, and in
// older files, it is the token itself.
namespace quenza::storedtoken {

// The value to store for a token (null stays null).
std::optional<QString> seal(const std::optional<QString> &token);
// The token behind a stored value: a plain older value as it is; none when the
// value is null or an encrypted value cannot be decrypted here (another user or
// machine), so the client asks VTube Studio for a new token.
std::optional<QString> open(const std::optional<QString> &stored);

} // namespace quenza::storedtoken
