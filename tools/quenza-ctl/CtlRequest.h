#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <variant>

namespace quenza::ctl {

// What quenza-ctl sends, read from its arguments and environment.
struct CtlRequest {
    QByteArray method;
    QString path; // under /v1/
    QByteArray body;
    int port = 8787;
    QString token;
    bool printsState = false; // `state` writes the answer to stdout

    bool operator==(const CtlRequest &) const = default;
};

// A command line that names nothing quenza-ctl does, with why.
struct CtlUsageError {
    QString message;
};

using ParsedCommand = std::variant<CtlRequest, CtlUsageError>;

// args without the program's name. The port and token come from --port and --token,
// else from QUENZA_PORT and QUENZA_TOKEN.
ParsedCommand parseCommand(const QStringList &args, const QProcessEnvironment &environment);

// The exit codes, documented in docs/control-api.md.
enum ExitCode {
    Sent = 0,
    UsageOrOtherError = 1,
    Refused = 2,
    NotFound = 3,
    Unauthorised = 4,
    NotRunning = 5,
};

// The exit code and the one line for stderr for an HTTP answer.
struct CtlResult {
    int exitCode = UsageOrOtherError;
    QString message;
};
CtlResult resultOf(int httpStatus, const QByteArray &body);

QString usage();

} // namespace quenza::ctl
