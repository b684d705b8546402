// Platforms without a per-user data protection service: the token relies on the
// data file being readable by its owner only.
#ifndef _WIN32

#include "UserDataProtection.h"

namespace quenza::userdata {

bool protectionAvailable()
{
    return false;
}

std::optional<std::string> protect(const std::string &)
{
    return std::nullopt;
}

std::optional<std::string> unprotect(const std::string &)
{
    return std::nullopt;
}

} // namespace quenza::userdata

#endif
