// mock-vts: a stand-in for VTube Studio's API on 127.0.0.1, for trying Quenza
// without VTube Studio.

#include "MockModelFiles.h"
#include "MockSampleModels.h"
#include "MockStateBroadcaster.h"
#include "MockVtsServer.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

using namespace quenza::mock;

namespace {

// Runs once at the start and again for a command that runCommand doesn't know. Its flush also
// pushes out what main wrote before it, such as the listening line.
void printHelpLine(QTextStream &out)
{
    out << "Commands: models | model <n> | unload | drop | refuse | accept | garbage | event | "
           "grant | deny | revoke | press <n> | edit | refuse-trigger <error ID> | allow-trigger | items | "
           "load-item <file> | unload-item <file or instance ID> | press-item <n> | fps <frames per second> | "
           "running <n> <ms> | post-fx <config ID> <value> | requests | quit\n";
    out.flush();
}

// Reads what standard input holds now (it is readable, so this does not block); 0 at its end.
qint64 readInput(char *buffer, qint64 size)
{
#ifdef Q_OS_WIN
    // The read goes straight to the descriptor, not through stdio. A stdio buffer could swallow
    // several lines at once, and the notifier in main, which watches only the descriptor, would
    // not fire for those left in it.
    return _read(_fileno(stdin), buffer, unsigned(size));
#else
    return ::read(fileno(stdin), buffer, size_t(size));
#endif
}

} // namespace

// Everything is set up before the event loop starts: options are checked, model files written, the
// engine configured, the port opened, then the timer and standard input connected. A bad port,
// frame rate or item ends with 2; files that can't be written or a port in use end with 1. From
// app.exec() on, clients, the switch timer and typed commands all run on this one thread, so the
// lambdas share the locals without locks.
int main(int argc, char *argv[])
{
    // The icon is drawn into a QImage; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication picks its platform plugin while it is constructed, so the variable must be
    // set before this line.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mock-vts"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A mock VTube Studio API server on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on (default 8001; 0 takes a free one)."),
                                        QStringLiteral("port"), QStringLiteral("8001"));
    const QCommandLineOption filesOption(
        QStringLiteral("model-files"),
        QStringLiteral("Write the sample models' settings files and icons into <folder> (for example "
                       "~/Documents/Live2DModels, where Quenza looks for them)."),
        QStringLiteral("folder"));
    const QCommandLineOption promptOption(QStringLiteral("token-prompt"),
                                          QStringLiteral("How the permission prompt is answered: grant, deny or "
                                                         "hold (answer it with the grant or deny command)."),
                                          QStringLiteral("answer"), QStringLiteral("grant"));
    const QCommandLineOption switchOption(QStringLiteral("switch-every"),
                                          QStringLiteral("Switch to the next model every <seconds>."),
                                          QStringLiteral("seconds"));
    const QCommandLineOption noEventsOption(QStringLiteral("no-events"),
                                            QStringLiteral("Act as an older VTube Studio that offers no events."));
    const QCommandLineOption broadcastOption(
        QStringLiteral("broadcast"),
        QStringLiteral("Announce this copy every 2 s on UDP port <port> (47779 is VTube Studio's), on 127.0.0.1 "
                       "only: the mock sends nothing beyond this machine."),
        QStringLiteral("port"));
    const QCommandLineOption titleOption(QStringLiteral("window-title"),
                                         QStringLiteral("The window title the broadcast names (default VTube Studio)."),
                                         QStringLiteral("title"), QStringLiteral("VTube Studio"));
    const QCommandLineOption itemsOption(
        QStringLiteral("items"),
        QStringLiteral("Items in the scene from the start, by file name, comma-separated (witch_hat, star.png)."),
        QStringLiteral("files"));
    const QCommandLineOption frameRateOption(
        QStringLiteral("frame-rate"),
        QStringLiteral("VTube Studio's frame rate (default 60): a queued hotkey runs every 5 frames."),
        QStringLiteral("fps"), QStringLiteral("60"));
    parser.addOptions({portOption, filesOption, promptOption, switchOption, noEventsOption, broadcastOption,
                       titleOption, itemsOption, frameRateOption});
    // This ends the program itself on --help or an unknown option, so the code below sees only
    // options declared above.
    parser.process(app);

    // The stream buffers, so whatever must show while the loop runs needs a flush. On the early
    // returns its destructor does the flushing.
    QTextStream out(stdout);
    bool portOk = false;
    const int port = parser.value(portOption).toInt(&portOk);
    // The range is checked on the int, before listen() gets it as a quint16: 65537 would otherwise
    // wrap round to port 1. 0 passes, because it asks for a free port.
    if (!portOk || port < 0 || port > 65535) {
        out << "mock-vts: the port must be a number from 0 to 65535\n";
        return 2;
    }
    bool frameRateOk = false;
    const int frameRate = parser.value(frameRateOption).toInt(&frameRateOk);
    if (!frameRateOk || frameRate < 1 || frameRate > 1000) {
        out << "mock-vts: the frame rate must be a number from 1 to 1000\n";
        return 2;
    }

    // The server takes its own copy of this list. Below, it serves for the names, IDs and order of
    // the models, while hotkeys are looked up in the engine, which holds the current state.
    const std::vector<MockModel> models = sampleModels();
    if (parser.isSet(filesOption)) {
        for (const MockModel &model : models) {
            const QString written = writeModelFiles(model, parser.value(filesOption));
            // An empty path is how writeModelFiles reports failure. Files of models written before
            // the failing one stay on disk.
            if (written.isEmpty()) {
                out << "mock-vts: could not write the files of " << model.name << "\n";
                return 1;
            }
            out << "wrote " << written << "\n";
        }
    }

    MockVtsServer server(models);
    // Only deny and hold change anything here; other text leaves the engine's own setting as it
    // is.
    const QString prompt = parser.value(promptOption);
    if (prompt == QLatin1String("deny"))
        server.engine().behaviour().tokenPrompt = MockVtsBehaviour::TokenPrompt::Deny;
    else if (prompt == QLatin1String("hold"))
        server.engine().behaviour().tokenPrompt = MockVtsBehaviour::TokenPrompt::Hold;

    // Behaviour and items are set before listen(), so the first client to connect already meets
    // them.
    server.engine().behaviour().eventsUnsupported = parser.isSet(noEventsOption);
    server.engine().behaviour().frameRate = frameRate;
    // Without --items the value is empty and the loop does not run. "witch_hat, star.png" splits
    // into "witch_hat" and " star.png", and trimming removes the space before the lookup.
    for (const QString &file : parser.value(itemsOption).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!server.engine().loadItem(file.trimmed())) {
            out << "mock-vts: no item file " << file << " (try witch_hat or star.png)\n";
            return 2;
        }
    }

    // After this, code must use server.port(), not the local port: with --port 0 the local one is
    // still 0, while the server knows the port it got.
    if (!server.listen(quint16(port))) {
        out << "mock-vts: port " << port << " is in use\n";
        return 1;
    }
    out << "mock VTube Studio listening on ws://127.0.0.1:" << server.port() << "/ with model "
        << server.engine().currentModel()->name << "\n";
    printHelpLine(out);

    // Built after listen() because both the ID and the announced port come from the real port. The
    // ID is made from a text such as "instance-8001", so copies on different ports start from
    // different texts. Nothing is sent until start().
    MockStateBroadcaster broadcaster(mockId(QStringLiteral("instance-%1").arg(server.port())), server.port(),
                                     parser.value(titleOption));
    if (parser.isSet(broadcastOption)) {
        const quint16 target = quint16(parser.value(broadcastOption).toUInt());
        broadcaster.start({{QHostAddress(QHostAddress::LocalHost), target}});
        out << "announcing port " << server.port() << " on UDP port " << target << " every 2 s\n";
    }

    // An empty type stands for a frame that could not be taken as a request; it is logged too, so
    // stray input from a client is visible.
    QObject::connect(&server, &MockVtsServer::requestReceived, &app, [&out](const QString &type) {
        out << "<- " << (type.isEmpty() ? QStringLiteral("(not a request)") : type) << "\n";
        out.flush();
    });

    int modelIndex = 0;
    // Shared by the model command and the timer. Both move modelIndex, so after "model 2" the
    // timer goes on from there and not from where it last was.
    const auto loadModel = [&](int index) {
        modelIndex = index % int(models.size());
        server.switchModel(models[size_t(modelIndex)].id);
        out << "model: " << models[size_t(modelIndex)].name << "\n";
        out.flush();
    };

    // Declared outside the if so that it lives until main returns; inside, it would be destroyed
    // before the loop starts.
    QTimer switcher;
    if (parser.isSet(switchOption)) {
        // A text that is not a number reads as 0 and starts no timer. 0.5 becomes 500 ms.
        const double seconds = parser.value(switchOption).toDouble();
        if (seconds > 0) {
            // The remainder in loadModel brings the step past the last model back to the first:
            // with 3 models, index 2 leads to 3 % 3 = 0.
            QObject::connect(&switcher, &QTimer::timeout, &app, [&] { loadModel(modelIndex + 1); });
            switcher.start(int(seconds * 1000));
        }
    }

    // Runs one line. simplified() drops the carriage return of a Windows line end and folds
    // repeated spaces, so arguments can't contain spaces. words.value() gives an empty text for a
    // missing argument, which toInt() reads as 0: "press" alone means "press 0". A blank line does
    // nothing.
    const auto runCommand = [&](const QString &line) {
        const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString command = words.value(0);
        if (command == QLatin1String("models")) {
            for (size_t i = 0; i < models.size(); ++i)
                out << i << ": " << models[i].name << " (" << models[i].id << ")\n";
        } else if (command == QLatin1String("model")) {
            loadModel(words.value(1).toInt());
        } else if (command == QLatin1String("unload")) {
            server.engine().unloadModel();
        } else if (command == QLatin1String("drop")) {
            server.dropAllConnections();
        } else if (command == QLatin1String("refuse")) {
            // This is stop(), not setRefusingConnections(): open connections are dropped as well,
            // and accept undoes it with resume().
            server.stop();
        } else if (command == QLatin1String("accept")) {
            server.resume();
        } else if (command == QLatin1String("garbage")) {
            server.sendGarbage();
            server.sendBinaryFrame();
        } else if (command == QLatin1String("event")) {
            server.sendUnknownEvent();
        } else if (command == QLatin1String("grant") || command == QLatin1String("deny")) {
            // One branch serves both words: the comparison gives true for grant and false for
            // deny.
            server.answerHeldTokenPrompts(command == QLatin1String("grant"));
        } else if (command == QLatin1String("revoke")) {
            // The user withdraws Quenza's access in VTube Studio's plugin list.
            server.engine().revokeAccess();
            out << "access withdrawn\n";
        } else if (command == QLatin1String("press")) {
            // A hotkey pressed in VTube Studio itself, by its place in the model's list.
            const MockModel *model = server.engine().currentModel();
            // The list comes from the engine's loaded model, so the bounds check uses its present
            // size. With no model loaded or a place outside the list, nothing is pressed or
            // printed.
            const int index = words.value(1).toInt();
            if (model && index >= 0 && index < int(model->hotkeys.size())) {
                server.engine().pressHotkey(model->hotkeys[size_t(index)].id);
                out << "pressed " << model->hotkeys[size_t(index)].name << "\n";
            }
        } else if (command == QLatin1String("edit")) {
            // The user adds a hotkey to the loaded model in VTube Studio.
            static int added = 0;
            // The counter is static, so it keeps counting from one call to the next: "Added 1",
            // "Added 2". The ID is made from the name, so each added hotkey gets a new text for
            // it.
            const QString name = QStringLiteral("Added %1").arg(++added);
            server.engine().addHotkey(
                {mockId(name), name, QStringLiteral("ChangeBackground"), QStringLiteral("Beach")});
            out << "added hotkey " << name << "\n";
        } else if (command == QLatin1String("refuse-trigger")) {
            // Without an argument the error is 203, the same that a hotkey still running answers
            // with.
            server.engine().behaviour().triggerRefusals[QString()] = words.value(1, QStringLiteral("203")).toInt();
        } else if (command == QLatin1String("allow-trigger")) {
            // Clears only these refusals; running times set by the running command stay.
            server.engine().behaviour().triggerRefusals.clear();
        } else if (command == QLatin1String("items")) {
            for (const MockItemFile &file : server.engine().itemFiles())
                out << "file " << file.fileName << " (" << file.type << ", " << file.hotkeys.size() << " hotkeys)\n";
            for (const MockItemInstance &instance : server.engine().sceneItems())
                out << "in the scene: " << instance.fileName << " " << instance.instanceId << "\n";
        } else if (command == QLatin1String("load-item")) {
            // The user loads an item into the scene (the sample Live2D item by default).
            const QString file = words.value(1, QStringLiteral("witch_hat"));
            // Holds the new instance's ID, or nothing when no item file has that name. The ID
            // printed here can be given to unload-item to pick out this one instance.
            const std::optional<QString> instance = server.engine().loadItem(file);
            out << (instance ? "loaded " + file + " as " + *instance : "no item file " + file) << "\n";
        } else if (command == QLatin1String("unload-item")) {
            const QString which = words.value(1, QStringLiteral("witch_hat"));
            out << (server.engine().unloadItem(which) ? "unloaded " : "not in the scene: ") << which << "\n";
        } else if (command == QLatin1String("press-item")) {
            // A hotkey of the latest loaded Live2D item pressed in VTube Studio, by its place in the item's list.
            const MockItemInstance *latest = nullptr;
            // There is no break, so the last Live2D item in the engine's list wins; items of other
            // types are passed over.
            for (const MockItemInstance &instance : server.engine().sceneItems()) {
                if (instance.type == QLatin1String("Live2D"))
                    latest = &instance;
            }
            const MockItemFile *file = nullptr;
            // An instance names only its file; the hotkeys are listed with the file, hence this
            // second search. file is set only when latest is, so the test of file below also
            // protects the use of latest.
            for (const MockItemFile &candidate : server.engine().itemFiles()) {
                if (latest && candidate.fileName == latest->fileName)
                    file = &candidate;
            }
            const int index = words.value(1).toInt();
            if (file && index >= 0 && index < int(file->hotkeys.size())) {
                server.engine().pressItemHotkey(latest->instanceId, file->hotkeys[size_t(index)].id);
                out << "pressed " << file->hotkeys[size_t(index)].name << " on " << file->fileName << "\n";
            }
        } else if (command == QLatin1String("fps")) {
            // Keeps to the range --frame-rate allows, but by clamping where the option refuses:
            // "fps 5000" gives 1000, and a missing or unreadable number gives 1.
            server.engine().behaviour().frameRate = std::clamp(words.value(1).toInt(), 1, 1000);
            out << "a queued hotkey runs every " << server.engine().hotkeySlotMs() << " ms\n";
        } else if (command == QLatin1String("running")) {
            // A hotkey (by its place in the model's list) that keeps running for <ms> once
            // it ran, refusing new triggers with 203 meanwhile; 0 ms lifts that.
            const MockModel *model = server.engine().currentModel();
            const int index = words.value(1).toInt();
            if (model && index >= 0 && index < int(model->hotkeys.size())) {
                const QString id = model->hotkeys[size_t(index)].id;
                // "running 0 3000" makes the first hotkey run for 3 seconds. A missing or
                // unreadable time reads as 0, which removes the entry.
                const qint64 ms = words.value(2).toLongLong();
                if (ms > 0)
                    server.engine().behaviour().runningMs[id] = ms;
                else
                    server.engine().behaviour().runningMs.erase(id);
                out << model->hotkeys[size_t(index)].name << " runs for " << ms << " ms\n";
            }
        } else if (command == QLatin1String("post-fx")) {
            // The user sets a post-processing value in VTube Studio.
            server.engine().setPostProcessingValue(words.value(1, QStringLiteral("Bloom")),
                                                   words.value(2, QStringLiteral("0.5")));
            out << "post-processing values away from default: " << server.engine().postProcessingValues().size()
                << "\n";
        } else if (command == QLatin1String("requests")) {
            out << server.engine().requests().size() << " requests received\n";
        } else if (command == QLatin1String("quit")) {
            // Only asks the loop to end. Further whole lines from the same read are still run
            // before control gets back to it.
            QCoreApplication::quit();
        } else if (!command.isEmpty()) {
            printHelpLine(out);
        }
        // One flush for every command, so a program that drives the mock through a pipe gets the
        // answer at once.
        out.flush();
    };

    // Every whole line a write brings is a command of its own; a line still being
    // written waits for the rest.
    QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
    // Outlives the single notifications, since a command may arrive in several reads.
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        // One read for each notification. Input beyond 4096 bytes leaves the descriptor readable,
        // and the notifier fires again for the rest.
        const qint64 read = readInput(buffer, sizeof buffer);
        // At its end the input stays readable, so the notifier must be switched off or it would
        // fire without pause. A last line without a line break is run now. The server itself goes
        // on after its input has closed.
        if (read <= 0) {
            input.setEnabled(false);
            if (!pending.isEmpty())
                runCommand(QString::fromUtf8(std::exchange(pending, {})));
            return;
        }
        pending.append(buffer, read);
        qsizetype end;
        // If "drop\nmod" arrives, drop runs and "mod" stays in pending; "el 1\n" then completes
        // "model 1".
        while ((end = pending.indexOf('\n')) >= 0) {
            // Decoded only once the line is whole, so a UTF-8 character cut in two by a read is
            // not damaged.
            const QString line = QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
            runCommand(line);
        }
    });

    return app.exec();
}
