// DPAPI, for Windows builds only.
#ifdef _WIN32

#include "UserDataProtection.h"

#include <windows.h>
#include <dpapi.h>

namespace quenza::userdata {

namespace {

// Serves both directions. The UI flag makes the call fail where it would otherwise show a prompt.
std::optional<std::string> transform(const std::string &input, bool encrypt)
{
    DATA_BLOB in;
    // The API's struct takes a non-const pointer, but the input is only read.
    in.pbData = reinterpret_cast<BYTE *>(const_cast<char *>(input.data()));
    in.cbData = static_cast<DWORD>(input.size());
    DATA_BLOB out{};
    const BOOL ok = encrypt
        ? CryptProtectData(&in, L"Quenza", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)
        : CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out);
    if (!ok)
        return std::nullopt;
    // Copied by length, since the bytes may contain zeros.
    std::string result(reinterpret_cast<const char *>(out.pbData), out.cbData);
    // When decrypting, this buffer holds the plain token, so it is wiped before it is freed. DPAPI
    // leaves the freeing to the caller, through LocalFree.
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return result;
}

} // namespace

bool protectionAvailable()
{
    return true;
}

std::optional<std::string> protect(const std::string &plain)
{
    return transform(plain, true);
}

std::optional<std::string> unprotect(const std::string &sealed)
{
    return transform(sealed, false);
}

} // namespace quenza::userdata

#endif
