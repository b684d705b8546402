// quenza-ctl: a small command-line client of Quenza's control API, for tools that can
// run a program (AutoHotkey on a global key, scripts). Exit codes in CtlRequest.h.

#include "CtlRequest.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <cstdio>

using namespace quenza::ctl;

namespace {

// Messages go to stderr, which leaves stdout to the JSON of the state command.
void say(const QString &line)
{
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const ParsedCommand parsed = parseCommand(app.arguments().mid(1), QProcessEnvironment::systemEnvironment());
    if (const CtlUsageError *error = std::get_if<CtlUsageError>(&parsed)) {
        say(error->message);
        say(usage());
        return UsageOrOtherError;
    }
    const CtlRequest &request = std::get<CtlRequest>(parsed);

    QNetworkAccessManager network;
    QNetworkRequest http(QUrl(QStringLiteral("http://127.0.0.1:%1/v1/%2").arg(request.port).arg(request.path)));
    http.setRawHeader("Authorization", "Bearer " + request.token.toUtf8());
    http.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // Longer than the deck waits for VTube Studio.
    http.setTransferTimeout(20000);
    // The method comes from the parsed request, so GET and POST share this one call.
    QNetworkReply *reply = network.sendCustomRequest(http, request.method, request.body);
    int exitCode = UsageOrOtherError;
    // The lambda uses main's locals by reference; they stay alive because exec() below returns
    // only after quit().
    QObject::connect(reply, &QNetworkReply::finished, &app, [&] {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // No status means no HTTP answer came at all, as with a refused connection or a timeout.
        // The test is on the status and not on error(), because Qt also sets an error for answers
        // such as 404, whose body resultOf needs.
        if (!status.isValid()) {
            const bool refused = reply->error() == QNetworkReply::ConnectionRefusedError;
            exitCode = refused ? NotRunning : UsageOrOtherError;
            say(refused
                    ? QStringLiteral("Quenza is not running, or its control API is off, on port %1").arg(request.port)
                    : reply->errorString());
        } else {
            const QByteArray body = reply->readAll();
            const CtlResult result = resultOf(status.toInt(), body);
            exitCode = result.exitCode;
            // The body is passed on as received. If state fails, stdout stays empty and the reason
            // goes to stderr.
            if (request.printsState && exitCode == Sent)
                std::fprintf(stdout, "%s\n", body.constData());
            else
                say(result.message);
        }
        app.quit();
    });
    app.exec();
    return exitCode;
}
