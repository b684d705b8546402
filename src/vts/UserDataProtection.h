#pragma once

// Plain C++ on purpose: the Windows implementation includes only Windows headers.

#include <optional>
#include <string>

namespace quenza::userdata {

// Whether this platform can tie data to the signed-in user (DPAPI on Windows).
bool protectionAvailable();
// Encrypts bytes so that only the same user on the same machine can read them.
std::optional<std::string> protect(const std::string &plain);
// Reverses protect(); none when the bytes do not decrypt for this user.
std::optional<std::string> unprotect(const std::string &sealed);

} // namespace quenza::userdata
