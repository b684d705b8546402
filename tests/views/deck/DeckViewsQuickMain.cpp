#include "MockDeck.h"
#include "MockSampleModels.h"
#include "MockStateBroadcaster.h"
#include "QuickTestViews.h"
#include "deck/DeckStorage.h"
#include "views/dialogs/DesktopFileDialog.h"
#include "views/dialogs/FileDialogOpener.h"
#include "views/text/Languages.h"
#include "vts/DiscoveryListener.h"
#include "vts/VtsClient.h"
#include "Timings.h"

#include <QFile>
#include <QImage>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QTemporaryDir>
#include <QTest>
#include <QtQuickTest>

#include <memory>
#include <utility>

Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

using namespace quenza;

// Stands for the desktop's file dialogs, which no test opens: keeps what the last one was
// opened with and answers it when the test says.
class RecordingFileDialogOpener : public FileDialogOpener {
public:
    void open(const FileDialogRequest &request, QObject &owner, Answer answer) override
    {
        m_request = request;
        m_owner = &owner;
        m_answer = std::move(answer);
        ++m_opens;
    }
    QVariantMap lastRequest() const
    {
        return {{QStringLiteral("opens"), m_opens},
                {QStringLiteral("title"), m_request.title},
                {QStringLiteral("saving"), m_request.saving},
                {QStringLiteral("acceptLabel"), m_request.acceptLabel},
                {QStringLiteral("filters"), m_request.nameFilters},
                {QStringLiteral("suggestedName"), m_request.suggestedName}};
    }
    // The open dialog closes with these files chosen (none: cancelled); false when none is open.
    bool answer(const QList<QUrl> &chosen)
    {
        if (!m_answer || !m_owner)
            return false;
        Answer answer = std::exchange(m_answer, nullptr);
        answer(chosen);
        return true;
    }

private:
    FileDialogRequest m_request;
    QPointer<QObject> m_owner;
    Answer m_answer;
    int m_opens = 0;
};

// What the QML tests reach as `fixture`: a fresh deck on the mock for each test,
// and a few ways to prepare it.
class DeckViewsFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(quenza::DeckView *view READ view NOTIFY viewChanged)
    Q_PROPERTY(int noDialog READ noDialog CONSTANT)
public:
    static constexpr int NoDialog = -1;

    DeckViewsFixture() { DesktopFileDialog::useOpener(&m_fileDialogs); }
    ~DeckViewsFixture() override { DesktopFileDialog::useOpener(nullptr); }

    DeckView *view() const { return m_deck ? &m_deck->view() : nullptr; }

    // A new deck, not yet connected, whose stored profile for the mock's first model is given.
    Q_INVOKABLE void reset(const QString &profileJson = QString())
    {
        Json config = nullptr;
        if (!profileJson.isEmpty())
            config = Json{
                {"modelProfiles", Json{{firstModelId().toStdString(), Json::parse(profileJson.toStdString())}}}};
        m_listener.reset();
        m_deck = std::make_unique<testing::MockDeck>(std::vector<mock::MockModel>{}, config);
        emit viewChanged();
    }
    // A new deck, not yet connected, where every name that comes from outside reads `name`:
    // the mock's model, its folder, its hotkeys ("name" and "name 2") and their key; the
    // stored instance's label; a category, a combo, a cycle and an exclusive group.
    Q_INVOKABLE void resetNamed(const QString &name)
    {
        mock::MockModel model;
        model.id = mock::mockId(QStringLiteral("named"));
        model.name = name;
        model.vtsModelName = QStringLiteral("Named.vtube.json");
        model.folders = {{name}};
        for (const QString &hotkeyName : {name, name + QStringLiteral(" 2")}) {
            const QString file = mock::mockId(hotkeyName) + QStringLiteral(".exp3.json");
            model.hotkeys.push_back(
                {mock::mockId(hotkeyName), hotkeyName, QStringLiteral("ToggleExpression"), file, name, {name}, {}});
            model.expressions.push_back({file, 0});
        }
        const std::string named = name.toStdString();
        const std::string first = model.hotkeys.front().id.toStdString();
        const Json profile{
            {"categories", Json::array({{{"id", "k1"}, {"name", named}}})},
            {"hotkey_meta", {{first, {{"cat", "k1"}}}}},
            {"pinned", Json::array({first})},
            {"combos", Json::array({{{"id", "c1"}, {"name", named}, {"mode", "toggle"}, {"members", {first}}}})},
            {"exclusive_groups", Json::array({{{"id", "g1"}, {"name", named}, {"members", {first}}}})},
            {"schedules",
             Json::array({{{"id", "s1"},
                           {"name", named},
                           {"playMode", "times"},
                           {"times", 2},
                           {"steps", Json::array({{{"action", "hotkey"}, {"target", first}}})}}})}};
        const Json config{
            {"instances", Json::array({{{"id", "i1"}, {"port", testing::MockDeck::Port}, {"label", named}}})},
            {"modelProfiles", {{model.id.toStdString(), profile}}}};
        m_listener.reset();
        m_deck = std::make_unique<testing::MockDeck>(std::vector<mock::MockModel>{model}, config);
        emit viewChanged();
    }
    // A copy of VTube Studio on `port` with this window title is heard on the network
    // (over 127.0.0.1); false when it was not heard.
    Q_INVOKABLE bool hearCopy(int port, const QString &windowTitle)
    {
        if (!m_listener) {
            m_listener = std::make_unique<DiscoveryListener>(m_deck->scheduler());
            if (!m_listener->listen(0))
                return false;
            m_deck->view().setDiscovery(m_listener.get());
        }
        const size_t heard = m_listener->heard().size();
        mock::MockStateBroadcaster copy(mock::mockId(windowTitle), quint16(port), windowTitle);
        return copy.sendTo(QHostAddress::LocalHost, m_listener->port())
            && QTest::qWaitFor([&] { return m_listener->heard().size() > heard; }, 5000);
    }
    // Connects to the mock and waits (on the manual clock) for the model's hotkeys.
    Q_INVOKABLE void connect() { m_deck->connect(); }
    Q_INVOKABLE void advance(int ms) { m_deck->advance(ms); }
    // The mock loads another of its models; the next poll brings it to the deck.
    Q_INVOKABLE void loadModel(const QString &name)
    {
        for (const mock::MockModel &model : m_deck->models())
            if (model.name == name)
                m_deck->engine().loadModel(model.id);
    }
    // VTube Studio stops accepting the plugin: "withdrawn" while connected (error 50 to
    // the next request, here a trigger), or "denied" (the token forgotten, the new
    // prompt refused); then the clock runs on.
    Q_INVOKABLE void loseAccess(const QString &how)
    {
        mock::MockVtsEngine &vts = m_deck->engine();
        if (how == QLatin1String("withdrawn")) {
            vts.revokeAccess();
            m_deck->store().triggerHotkey(m_deck->store().hotkeys().front().id);
        } else {
            vts.behaviour().rejectTokens = true;
            vts.behaviour().tokenPrompt = mock::MockVtsBehaviour::TokenPrompt::Deny;
            m_deck->store().reloadInstances();
        }
        m_deck->advance(testing::timing::reconnectMs + 100);
        vts.behaviour() = mock::MockVtsBehaviour();
    }
    // VTube Studio forgets the token and keeps its new permission prompt open.
    Q_INVOKABLE void holdPrompt()
    {
        mock::MockVtsEngine &vts = m_deck->engine();
        vts.behaviour().rejectTokens = true;
        vts.behaviour().tokenPrompt = mock::MockVtsBehaviour::TokenPrompt::Hold;
        m_deck->store().reloadInstances();
        // The stored token is refused; the next attempt asks for a new one.
        m_deck->advance(VtsClient::ReconnectDelayMs + 100);
    }
    Q_INVOKABLE QString firstModelId() const { return mock::sampleModels().front().id; }
    Q_INVOKABLE QString hotkeyId(const QString &name) const
    {
        for (const DeckHotkey &h : m_deck->store().hotkeys())
            if (h.name == name)
                return h.id;
        return {};
    }
    Q_INVOKABLE QString category(const QString &hotkeyId) const
    {
        const DeckHotkey *h = m_deck->store().hotkey(hotkeyId);
        return h && h->cat ? *h->cat : QString();
    }
    Q_INVOKABLE bool enabled(const QString &hotkeyId) const
    {
        const DeckHotkey *h = m_deck->store().hotkey(hotkeyId);
        return h && h->enabled;
    }
    Q_INVOKABLE QStringList hotkeyOrder() const { return m_deck->store().hotkeyOrder(); }
    // The hotkey ids the mock was asked to trigger.
    Q_INVOKABLE QStringList triggered() const
    {
        QStringList ids;
        for (const auto &request : m_deck->engine().requestsOfType(QStringLiteral("HotkeyTriggerRequest")))
            ids.append(QString::fromStdString(request.data.value("hotkeyID", std::string())));
        return ids;
    }
    // The user loads an item file into VTube Studio's scene; returns the instance ID.
    Q_INVOKABLE QString loadItem(const QString &fileName)
    {
        return m_deck->engine().loadItem(fileName).value_or(QString());
    }
    // The item instances the mock's triggers were aimed at, empty for the model's own.
    Q_INVOKABLE QStringList triggeredInstances() const
    {
        QStringList ids;
        for (const auto &request : m_deck->engine().requestsOfType(QStringLiteral("HotkeyTriggerRequest")))
            ids.append(QString::fromStdString(request.data.value("itemInstanceID", std::string())));
        return ids;
    }
    // VTube Studio refuses every trigger with `errorId` from now on; 0 takes them again.
    Q_INVOKABLE void refuseTriggers(int errorId)
    {
        auto &refusals = m_deck->engine().behaviour().triggerRefusals;
        if (errorId == 0)
            refusals.clear();
        else
            refusals[QString()] = errorId;
    }
    Q_INVOKABLE double cooldown(const QString &hotkeyId) const
    {
        const DeckHotkey *h = m_deck->store().hotkey(hotkeyId);
        return h ? h->cooldown : -1;
    }
    Q_INVOKABLE void setCooldown(const QString &hotkeyId, double seconds)
    {
        m_deck->store().setHotkeyMeta(hotkeyId, Json{{"cooldown", seconds}});
    }
    Q_INVOKABLE QStringList comboIds() const
    {
        QStringList ids;
        for (const Combo &combo : m_deck->store().combos())
            ids.append(combo.id);
        return ids;
    }
    Q_INVOKABLE QString comboName(const QString &comboId) const
    {
        for (const Combo &combo : m_deck->store().combos())
            if (combo.id == comboId)
                return combo.name;
        return {};
    }
    // The open dialog's kind; noDialog when none is open.
    Q_INVOKABLE int dialogKind() const
    {
        const std::optional<DialogRequest> &dialog = m_deck->store().dialog();
        return dialog ? int(dialog->kind) : NoDialog;
    }
    int noDialog() const { return NoDialog; }
    // {kind, target, targetKind, editId, startNew} opens that dialog; null closes it.
    Q_INVOKABLE void openDialog(const QVariant &request)
    {
        if (request.isNull()) {
            m_deck->store().setDialog(std::nullopt);
            return;
        }
        const QVariantMap map = request.toMap();
        DialogRequest dialog = DialogRequest::of(
            DialogKind::Kind(map.value(QStringLiteral("kind")).toInt()), map.value(QStringLiteral("target")).toString(),
            MenuKind::Kind(map.value(QStringLiteral("targetKind"), int(MenuKind::Hotkey)).toInt()));
        dialog.editId = map.value(QStringLiteral("editId")).toString();
        dialog.startNew = map.value(QStringLiteral("startNew")).toBool();
        m_deck->store().setDialog(dialog);
    }
    // A stored cycle (by id), the stored loop and the scan settings, as JSON text ("null" when absent).
    Q_INVOKABLE QString cycleJson(const QString &cycleId) const
    {
        for (const Schedule &schedule : m_deck->store().schedules())
            if (schedule.id == cycleId)
                return QString::fromStdString(schedule.toJson().dump());
        return QStringLiteral("null");
    }
    Q_INVOKABLE QStringList cycleIds() const
    {
        QStringList ids;
        for (const Schedule &schedule : m_deck->store().schedules())
            ids.append(schedule.id);
        return ids;
    }
    Q_INVOKABLE QString loopJson() const
    {
        const std::optional<Schedule> &loop = m_deck->store().permaLoop();
        return loop ? QString::fromStdString(loop->toJson().dump()) : QStringLiteral("null");
    }
    Q_INVOKABLE void startLoop() { m_deck->store().startPermaLoop(); }
    Q_INVOKABLE bool loopRunning() const { return m_deck->store().runningSchedules().contains(DeckStore::PermaLoopId); }
    Q_INVOKABLE QString scanConfigJson() const { return QString::fromStdString(m_deck->store().scanConfig().dump()); }
    Q_INVOKABLE void startScan() { m_deck->scan().startScan(); }
    Q_INVOKABLE bool scanning() const { return m_deck->store().scanning(); }
    // Stands for a motion left running without a scan.
    Q_INVOKABLE void startMotion() { m_deck->motion().startIdleMotion(ScanSettings().motionConfig()); }
    // The idle motion: whether it runs, the parameters it drives, whether it blinks.
    Q_INVOKABLE bool motionRunning() const { return m_deck->motion().isRunning(); }
    Q_INVOKABLE QStringList motionParameters() const
    {
        QStringList names;
        for (const IdleMotion::Channel &channel : m_deck->motion().channels())
            names.append(channel.parameter);
        return names;
    }
    Q_INVOKABLE bool motionBlinks() const { return m_deck->motion().blinkPhase().has_value(); }
    Q_INVOKABLE void cacheModelIcon(const QString &dataUrl)
    {
        DeckStorage(m_deck->keyValues()).writeModelIconCache(firstModelId(), dataUrl);
    }
    Q_INVOKABLE void storeAvatar(const QString &text)
    {
        m_deck->keyValues().set(DeckStorage::AvatarPrefix + firstModelId(), text);
    }

    // What the last file dialog was opened with: {opens (so far), title, saving, acceptLabel,
    // filters, suggestedName}.
    Q_INVOKABLE QVariantMap fileDialogRequest() const { return m_fileDialogs.lastRequest(); }
    // The open file dialog closes with `path` chosen as a user would type it (an absolute
    // path); an empty path cancels it. False when no dialog is open.
    Q_INVOKABLE bool chooseInFileDialog(const QString &path)
    {
        return m_fileDialogs.answer(path.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl::fromLocalFile(path)});
    }
    // An absolute path in a folder of this run's own.
    Q_INVOKABLE QString scratchPath(const QString &name) const { return m_scratch.filePath(name); }
    // Writes a file of this run's own and returns its absolute path: "dot.png" a 4 x 4
    // picture, any other name a line of text.
    Q_INVOKABLE QString writeScratchFile(const QString &name) const
    {
        const QString path = m_scratch.filePath(name);
        if (name.endsWith(QLatin1String(".png"))) {
            QImage picture(4, 4, QImage::Format_ARGB32);
            picture.fill(Qt::magenta);
            picture.save(path);
        } else {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write("not a picture, nor settings\n");
        }
        return path;
    }
    Q_INVOKABLE QString fileText(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

signals:
    void viewChanged();

private:
    RecordingFileDialogOpener m_fileDialogs;
    QTemporaryDir m_scratch;
    std::unique_ptr<testing::MockDeck> m_deck;
    std::unique_ptr<DiscoveryListener> m_listener; // made by the first hearCopy() of a deck
};

class DeckViewsTestSetup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        m_views.install(*engine, Languages::english());
        engine->rootContext()->setContextProperty(QStringLiteral("fixture"), &m_fixture);
    }

private:
    testing::QuickTestViews m_views;
    DeckViewsFixture m_fixture;
};

int main(int argc, char **argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    DeckViewsTestSetup setup;
    return testing::runQuickTests(argc, argv, "quenza_deck_views", QUICK_TEST_SOURCE_DIR, &setup);
}
#include "DeckViewsQuickMain.moc"
