/*
 * Builds a fixed set of models in memory, with nothing read from disk. Each model is tied together
 * by plain text: a hotkey names its expression file and its folder, and those must match entries
 * in the same model's lists to have an effect. IDs are hashed from names through mockId(), so they
 * are the same in every run and tests can work them out for themselves.
 */
#include "MockSampleModels.h"

#include <QCryptographicHash>

namespace quenza::mock {

// The 16 bytes of the MD5 hash give the 32 digits. The hash only spreads seeds into
// distinct-looking IDs; equal seeds give equal IDs.
QString mockId(const QString &seed)
{
    return QString::fromLatin1(QCryptographicHash::hash(seed.toUtf8(), QCryptographicHash::Md5).toHex());
}

namespace {

// The ID is seeded with model, name and type, for example "Aurora/Smile/ToggleExpression". The
// model part keeps "Centre" in Aurora apart from "Centre" in Cinder. Two hotkeys of one model with
// the same name and type would share an ID, and renaming one changes its ID.
MockHotkey hotkey(const QString &model, const QString &name, const QString &type, const QString &file = {},
                  const QString &folder = {}, const QStringList &keys = {}, const QStringList &colors = {})
{
    return MockHotkey{
        mockId(model + QLatin1Char('/') + name + QLatin1Char('/') + type), name, type, file, folder, keys, colors};
}

// The fullest sample, for tests that need folders, timed expressions, key triggers and color
// values together.
MockModel aurora()
{
    const QString m = QStringLiteral("Aurora");
    MockModel model;
    model.id = mockId(m);
    model.name = m;
    model.vtsModelName = QStringLiteral("Aurora.vtube.json");
    model.iconName = QStringLiteral("icon.png");
    // Each entry is a name with red, green and blue from 0 to 1. The first one also tints the icon
    // that writeModelFiles() draws.
    model.folders = {{QStringLiteral("Faces"), 1.0, 0.5, 0.0},
                     {QStringLiteral("Colours"), 0.2, 0.6, 1.0},
                     {QStringLiteral("Motions"), 0.4, 0.8, 0.4}};
    // The number is the time in seconds after which the expression goes off: Angry after 5, Tears
    // after 3.5, the others stay on. The names keep the ".exp3.json" ending because the engine
    // cuts it off to get the display name.
    model.expressions = {{QStringLiteral("Smile.exp3.json"), 0},
                         {QStringLiteral("Angry.exp3.json"), 5},
                         {QStringLiteral("Tears.exp3.json"), 3.5},
                         {QStringLiteral("Wink.exp3.json"), 0}};
    // From "Centre" on the hotkeys are in no folder, so they count towards none in the settings
    // file. The last one has an empty name, which gives clients a hotkey without a label to deal
    // with. Several have no key trigger at all, others one or two.
    model.hotkeys = {
        hotkey(m, QStringLiteral("Smile"), QStringLiteral("ToggleExpression"), QStringLiteral("Smile.exp3.json"),
               QStringLiteral("Faces"), {QStringLiteral("LeftControl"), QStringLiteral("N")}),
        hotkey(m, QStringLiteral("Angry"), QStringLiteral("ToggleExpression"), QStringLiteral("Angry.exp3.json"),
               QStringLiteral("Faces"), {QStringLiteral("F1")}),
        hotkey(m, QStringLiteral("Tears"), QStringLiteral("ToggleExpression"), QStringLiteral("Tears.exp3.json"),
               QStringLiteral("Faces")),
        hotkey(m, QStringLiteral("Blush Pink"), QStringLiteral("ArtMeshColorPreset"), {}, QStringLiteral("Colours"),
               {QStringLiteral("LeftShift"), QStringLiteral("B")},
               {QStringLiteral("FF9090FF|000000FF"), QStringLiteral("FFB0B0FF|000000FF")}),
        hotkey(m, QStringLiteral("Night Blue"), QStringLiteral("ArtMeshColorPreset"), {}, QStringLiteral("Colours"), {},
               {QStringLiteral("8080FFFF|102040FF")}),
        hotkey(m, QStringLiteral("Reset Colours"), QStringLiteral("ArtMeshColorPreset"), {}, QStringLiteral("Colours"),
               {QStringLiteral("Numpad0")}, {QStringLiteral("FFFFFF00|000000FF"), QStringLiteral("FFFFFFFF|00000000")}),
        hotkey(m, QStringLiteral("Wave"), QStringLiteral("TriggerAnimation"), QStringLiteral("Wave.motion3.json"),
               QStringLiteral("Motions"), {QStringLiteral("W")}),
        hotkey(m, QStringLiteral("Nod"), QStringLiteral("TriggerAnimation"), QStringLiteral("Nod.motion3.json"),
               QStringLiteral("Motions")),
        hotkey(m, QStringLiteral("Centre"), QStringLiteral("MoveModel")),
        hotkey(m, QStringLiteral("Sepia Overlay"), QStringLiteral("ScreenColorOverlay"), {}, {},
               {QStringLiteral("LeftAlt"), QStringLiteral("S")}),
        hotkey(m, QStringLiteral("Cat Ears"), QStringLiteral("ToggleItemScene"), QStringLiteral("CatEars")),
        hotkey(m, QStringLiteral("Clear Expressions"), QStringLiteral("RemoveAllExpressions")),
        hotkey(m, QStringLiteral("Beach"), QStringLiteral("ChangeBackground"), QStringLiteral("Beach")),
        hotkey(m, QString(), QStringLiteral("ToggleTracker")),
    };
    return model;
}

// A smaller model with one folder. Its "Default Colour" preset has neither folder nor color
// values, so it can be recognised as a reset by type and name only. Its icon file has another name
// than Aurora's.
MockModel bramble()
{
    const QString m = QStringLiteral("Bramble");
    MockModel model;
    model.id = mockId(m);
    model.name = m;
    model.vtsModelName = QStringLiteral("Bramble.vtube.json");
    model.iconName = QStringLiteral("bramble_icon.png");
    model.folders = {{QStringLiteral("Moods"), 0.9, 0.3, 0.3}};
    model.expressions = {{QStringLiteral("Grin.exp3.json"), 0}, {QStringLiteral("Sleepy.exp3.json"), 10}};
    model.hotkeys = {
        hotkey(m, QStringLiteral("Grin"), QStringLiteral("ToggleExpression"), QStringLiteral("Grin.exp3.json"),
               QStringLiteral("Moods")),
        hotkey(m, QStringLiteral("Sleepy"), QStringLiteral("ToggleExpression"), QStringLiteral("Sleepy.exp3.json"),
               QStringLiteral("Moods")),
        hotkey(m, QStringLiteral("Default Colour"), QStringLiteral("ArtMeshColorPreset")),
        hotkey(m, QStringLiteral("Jump"), QStringLiteral("TriggerAnimation"), QStringLiteral("Jump.motion3.json")),
        hotkey(m, QStringLiteral("Rain"), QStringLiteral("ToggleItemScene"), QStringLiteral("Rain")),
    };
    return model;
}

// The bare case: no folders and no icon. The settings file then has an empty folder list and an
// empty icon name, and no picture is written.
MockModel cinder()
{
    const QString m = QStringLiteral("Cinder");
    MockModel model;
    model.id = mockId(m);
    model.name = m;
    model.vtsModelName = QStringLiteral("Cinder.vtube.json");
    model.expressions = {{QStringLiteral("Glow.exp3.json"), 0}};
    model.hotkeys = {
        hotkey(m, QStringLiteral("Glow"), QStringLiteral("ToggleExpression"), QStringLiteral("Glow.exp3.json")),
        hotkey(m, QStringLiteral("Spin"), QStringLiteral("TriggerAnimation"), QStringLiteral("Spin.motion3.json")),
        hotkey(m, QStringLiteral("Centre"), QStringLiteral("MoveModel")),
    };
    return model;
}

} // namespace

// The order matters, because MockVtsEngine::replaceModels() makes the first model the current one.
// Each call builds new copies with the same IDs.
std::vector<MockModel> sampleModels()
{
    return {aurora(), bramble(), cinder()};
}

} // namespace quenza::mock
