#pragma once

#include <QString>

namespace quenza {

// Fixed at build time; the identifier names the per-user data folder and the single-instance lock.
struct AppIdentity {
    static QString productName() { return QStringLiteral("Quenza"); }
    static QString version() { return QStringLiteral(QUENZA_VERSION); }
    static QString identifier() { return QStringLiteral("com.tavlinworks.quenza-trial"); }
};

} // namespace quenza
