#pragma once

#include <QString>

#include <optional>
#include <vector>

// The rules of the instances panel, apart from how it is drawn.
namespace quenza::instancepanel {

// The port the user typed, when it is a whole number from 1 to 65535 that no
// entry uses yet; none otherwise (the panel then does nothing).
std::optional<int> acceptPortText(const QString &text, const std::vector<int> &portsInUse);

// The label of an added instance: the translated word for "Port", a space, the port.
QString addedInstanceLabel(const QString &portLabelText, int port);

// The text key of a status ("stConnected" ...); none for a value the panel shows unchanged.
// A refused permission prompt and a withdrawn access have texts of their own, saying
// how to ask again.
std::optional<QString> statusTextKey(const QString &status, bool permissionDenied = false,
                                     bool accessWithdrawn = false);

// The text key of what the user can do about a status, shown under the row: allow the
// prompt while VTube Studio waits for an answer, check VTube Studio's API setting and the
// port while nothing answers there (unreachable); none otherwise.
std::optional<QString> statusAdviceKey(const QString &status, bool unreachable);

// How the small status marker before the port is colored.
enum class StatusTone { Accent, Danger, Cream, Faint };
StatusTone statusTone(const QString &status);

} // namespace quenza::instancepanel
