#include "LayerCheck.h"
#include "WindowsLayerCases.h"

#include "vts/UserDataProtection.h"

#include <windows.h>
#include <dpapi.h>

namespace quenza::layercheck {

namespace {

struct RoundTrip {
    std::string name;
    std::string plain;
};

// A plugin token is ASCII today, but nothing in the sealing may assume it.
void roundTrips()
{
    const std::vector<RoundTrip> rows = {
        {"ascii token", "3b9f0c6a5d2e4f718293a4b5c6d7e8f90123456789abcdef0123456789abcdef"},
        {"Chinese and Japanese", "\xe6\xac\x8a\xe6\x9d\x96 \xe3\x83\x88\xe3\x83\xbc\xe3\x82\xaf\xe3\x83\xb3"},
        {"accents and an emoji", "K\xc3\xa4se-\xc3\xa9t\xc3\xa9 \xf0\x9f\x94\x91"},
        {"embedded zero byte", std::string("before\0after", 12)},
    };
    runTable("userDataRoundTrip", rows, [](const RoundTrip &row) {
        expect(userdata::protectionAvailable(), "protection is reported unavailable");
        const std::optional<std::string> sealed = userdata::protect(row.plain);
        expect(sealed.has_value(), "protect failed");
        if (!sealed)
            return;
        expect(sealed->find(row.plain) == std::string::npos, "the sealed bytes contain the plain text");
        const std::optional<std::string> opened = userdata::unprotect(*sealed);
        expect(opened.has_value(), "unprotect failed on a fresh blob");
        expect(opened && *opened == row.plain, "the opened text differs from the sealed one");
    });
}

std::string sealedWithEntropy(const std::string &plain, const std::string &entropy)
{
    DATA_BLOB in{static_cast<DWORD>(plain.size()), reinterpret_cast<BYTE *>(const_cast<char *>(plain.data()))};
    DATA_BLOB salt{static_cast<DWORD>(entropy.size()), reinterpret_cast<BYTE *>(const_cast<char *>(entropy.data()))};
    DATA_BLOB out{};
    if (!CryptProtectData(&in, L"other", &salt, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return {};
    std::string blob(reinterpret_cast<const char *>(out.pbData), out.cbData);
    LocalFree(out.pbData);
    return blob;
}

struct Unreadable {
    std::string name;
    std::string blob;
    bool wineOpensIt; // Wine's DPAPI ignores what ties a blob to a user's key
};

// A stored token that does not open must give "nothing" (and the token is asked for
// again), never a crash, a prompt or a wrong text.
void unreadableBlobsFail()
{
    const std::string plain = "a-plugin-token-0123456789";
    const std::string sealed = userdata::protect(plain).value_or(std::string());
    expect(!sealed.empty(), "protect failed");
    const auto flipped = [&](size_t at) {
        std::string blob = sealed;
        if (at < blob.size())
            blob[at] = char(blob[at] ^ 0x01);
        return blob;
    };
    // The blob begins with a version and the provider's id (20 bytes), then the master
    // key's version and id: the id names the user's key that sealed it.
    const size_t masterKeyId = 24;
    const std::vector<Unreadable> rows = {
        {"last byte changed (signature)", flipped(sealed.size() - 1), false},
        {"a byte near the end changed", flipped(sealed.size() - 30), false},
        {"cut short by one byte", sealed.substr(0, sealed.size() - 1), false},
        {"empty", std::string(), false},
        {"a token stored before it was sealed", plain, false},
        {"sealed by another program with its own entropy", sealedWithEntropy(plain, "another program"), false},
        // What a blob from another user or machine looks like: a master key this user lacks.
        {"master key of another user", flipped(masterKeyId + 3), true},
    };
    runTable("userDataUnreadable", rows, [&](const Unreadable &row) {
        const std::optional<std::string> opened = userdata::unprotect(row.blob);
        if (row.wineOpensIt && runningUnderWine()) {
            // Wine keys every blob the same way; it still must not give a wrong text.
            expect(!opened || *opened == plain, "Wine opened the blob to a wrong text");
            return;
        }
        expect(!opened.has_value(), "an unreadable blob was opened");
    });
}

} // namespace

void runUserDataProtectionCases()
{
    roundTrips();
    unreadableBlobsFail();
}

} // namespace quenza::layercheck
