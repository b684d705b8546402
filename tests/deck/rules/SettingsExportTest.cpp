/*
 * Checks the settings file in both directions: SettingsExport::write turns a key-value store into
 * JSON text, and SettingsExport::apply brings such text into a store. Many of the tests start from
 * fill(), which provides a config with tokens, pictures and a key that must not travel, and then
 * read the outcome from the raw keys or through DeckStorage. The size tests render real images and
 * compare what decodes from the store afterwards. The last test takes the route through DeckStore
 * and the fake host's files, and counts the reload signals.
 */
#include "DeckFixture.h"

#include "deck/SettingsExport.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace quenza;
using namespace quenza::testing;

namespace {

constexpr qint64 March1st = 1'772'356'500'000; // 2026-03-01T09:15:00.000Z

const QString ConfigKey = DeckStorage::ConfigKey;

// The starting store for export and import. Besides the config with its two tokens it holds two
// entries that an export must leave out: the m2 avatar, which has no value, and
// vts-custom-accents, which is no picture key.
void fill(KeyValueStore &kv)
{
    kv.set(ConfigKey,
           QStringLiteral("{\"language\":\"English\",\"instances\":[{\"id\":\"i1\",\"port\":8001,\"label\":\"Main\","
                          "\"authToken\":\"secret\"}],\"modelProfiles\":{\"m1\":{\"pinned\":[\"h1\"]}},"
                          "\"controlApi\":{\"enabled\":true,\"port\":8790,\"token\":\"api-secret\"}}"));
    kv.set(QStringLiteral("vts-avatar:m1"), QStringLiteral("{\"src\":\"data:image/png;base64,AA==\",\"scale\":2}"));
    kv.set(QStringLiteral("vts-avatar:m2"), QString());
    kv.set(QStringLiteral("vts-model-icon:m1"), QStringLiteral("data:image/png;base64,BB=="));
    kv.set(QStringLiteral("vts-custom-accents"), QStringLiteral("[\"#112233\"]"));
}

// Encodes a plain picture of the given size as a data URL. The lower-cased format name becomes the
// media type, so "JPEG" gives data:image/jpeg.
QString pictureDataUrl(QSize size, const char *format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return QStringLiteral("data:image/%1;base64,").arg(QString::fromLatin1(format).toLower())
        + QString::fromLatin1(bytes.toBase64());
}

// Decodes what follows the first comma and gives its size in pixels. Data that is no picture
// yields a null image, whose size is 0 by 0, so a comparison with a real size fails.
QSize pictureSize(const QString &dataUrl)
{
    const qsizetype comma = dataUrl.indexOf(QLatin1Char(','));
    return QImage::fromData(QByteArray::fromBase64(dataUrl.mid(comma + 1).toLatin1())).size();
}

// A snapshot of keys and values. Comparing two of them also compares the order of the entries.
std::vector<std::pair<QString, QString>> contents(const KeyValueStore &kv)
{
    return kv.entries();
}

} // namespace

class SettingsExportTest : public QObject {
    Q_OBJECT
private slots:
    void exportOfEmptyStore();
    void exportBlanksTokensAndKeepsOnlyPictures();
    void roundTripReproducesEverything();
    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
    void bareConfigOverlaysStoredOne();
    void exportWithoutProfilesDropsThem();
    void importWritesOnlyPictureKeys();
    void exportWithFullSizePicturesImportsAgain();
    void importStoresPicturesAtTheSizeTheyAreDrawn_data();
    void importStoresPicturesAtTheSizeTheyAreDrawn();
    void filesGoThroughTheHostAndReload();
};

void SettingsExportTest::exportOfEmptyStore()
{
    // Even without a stored config the file has all its sections, as empty objects. The text is
    // compared exactly, so indentation and key order count too.
    KeyValueStore kv;
    QCOMPARE(SettingsExport::write(kv, March1st),
             QStringLiteral("{\n  \"__vtsExport\": 1,\n  \"exportedAt\": \"2026-03-01T09:15:00.000Z\",\n"
                            "  \"config\": {},\n  \"avatars\": {}\n}"));
}

void SettingsExportTest::exportBlanksTokensAndKeepsOnlyPictures()
{
    KeyValueStore kv;
    fill(kv);
    // The 7 ms added to the whole second show that the milliseconds are padded to three digits:
    // .007Z.
    const Json file = *json::parse(SettingsExport::write(kv, March1st + 7));
    QCOMPARE(json::text(file["exportedAt"].get<std::string>()), QStringLiteral("2026-03-01T09:15:00.007Z"));
    // The stored record as it is: no defaults added, its label not normalised, the tokens blanked.
    QCOMPARE(json::dump(file["config"]),
             QStringLiteral("{\"language\":\"English\",\"instances\":[{\"id\":\"i1\",\"port\":8001,\"label\":\"Main\","
                            "\"authToken\":null}],\"modelProfiles\":{\"m1\":{\"pinned\":[\"h1\"]}},"
                            "\"controlApi\":{\"enabled\":true,\"port\":8790,\"token\":null}}"));
    // An avatar's value is itself JSON text and travels as a string, hence the doubled escapes.
    // The m2 avatar and the custom accents are absent.
    QCOMPARE(json::dump(file["avatars"]),
             QStringLiteral("{\"vts-avatar:m1\":\"{\\\"src\\\":\\\"data:image/png;base64,AA==\\\",\\\"scale\\\":2}\","
                            "\"vts-model-icon:m1\":\"data:image/png;base64,BB==\"}"));
}

void SettingsExportTest::roundTripReproducesEverything()
{
    KeyValueStore source;
    fill(source);
    const QString exported = SettingsExport::write(source, March1st);

    KeyValueStore target;
    // The target starts with a theme and a profile of its own, so that the checks below can tell
    // replacing from merging: both must be gone after the import.
    target.set(ConfigKey, QStringLiteral("{\"theme\":\"dark\",\"modelProfiles\":{\"other\":{}}}"));
    QVERIFY(SettingsExport::apply(target, exported).ok());
    DeckStorage storage(target);
    const ControllerConfig config = storage.loadConfig();
    QCOMPARE(config.language(), QStringLiteral("English"));
    QCOMPARE(config.theme(), QStringLiteral("light")); // the file's config replaces the old one whole
    QVERIFY(!config.modelProfile(QStringLiteral("other")));
    QCOMPARE(config.modelProfile(QStringLiteral("m1"))->pinned, QStringList{QStringLiteral("h1")});
    QCOMPARE(config.instances().size(), size_t(1));
    QVERIFY(!config.instances()[0].authToken); // VTube Studio asks for permission again
    QCOMPARE(target.value(QStringLiteral("vts-avatar:m1")), source.value(QStringLiteral("vts-avatar:m1")));
    QCOMPARE(target.value(QStringLiteral("vts-model-icon:m1")), source.value(QStringLiteral("vts-model-icon:m1")));
    // The source had this key, but an export does not carry it.
    QVERIFY(!target.contains(QStringLiteral("vts-custom-accents")));
    // Exporting the imported store gives the same file.
    const Json again = *json::parse(SettingsExport::write(target, March1st));
    QCOMPARE(json::dump(again["avatars"]), json::dump(json::parse(exported)->at("avatars")));
}

// Each row is a text that apply must refuse, with the exact error it must give. Valid JSON that is
// no object counts as invalid here, just like broken JSON.
void SettingsExportTest::badFilesChangeNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    const QString invalid = SettingsExport::InvalidJson;
    QTest::newRow("not JSON") << "{\"config\":" << invalid;
    QTest::newRow("empty text") << "" << invalid;
    QTest::newRow("null") << "null" << invalid;
    QTest::newRow("list") << "[]" << invalid;
    QTest::newRow("number") << "5" << invalid;
    QTest::newRow("text") << "\"x\"" << invalid;
    // This row and the next also carry an avatar for m9. Were pictures written before the config
    // is checked, m9 would turn up in the store and the comparison would fail.
    QTest::newRow("export with instances as object")
        << "{\"__vtsExport\":1,\"config\":{\"instances\":{}},\"avatars\":{\"vts-avatar:m9\":\"x\"}}"
        << SettingsExport::InstancesNotArray;
    QTest::newRow("export with modelProfiles as list")
        << "{\"__vtsExport\":1,\"config\":{\"modelProfiles\":[]},\"avatars\":{\"vts-avatar:m9\":\"x\"}}"
        << SettingsExport::ProfilesNotObject;
    // A null modelProfiles is refused, unlike the null instances that the bare config test
    // accepts.
    QTest::newRow("export with modelProfiles null")
        << "{\"__vtsExport\":true,\"config\":{\"modelProfiles\":null}}" << SettingsExport::ProfilesNotObject;
    // Without the __vtsExport marker the text is taken as a bare config, and its instances must be
    // a list there too.
    QTest::newRow("bare config with instances as text")
        << "{\"instances\":\"8001\"}" << SettingsExport::InstancesNotArray;
}

void SettingsExportTest::badFilesChangeNothing()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    KeyValueStore kv;
    fill(kv);
    const auto before = contents(kv);
    const Result<void> outcome = SettingsExport::apply(kv, text);
    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.error(), error);
    // The whole store is compared, so a refused file may neither change, add nor remove a key.
    QVERIFY(contents(kv) == before);
}

void SettingsExportTest::bareConfigOverlaysStoredOne()
{
    KeyValueStore kv;
    fill(kv);
    // There is no __vtsExport marker, so the keys given are laid over the stored config: the
    // language changes, while the m1 profile and the pictures, which the text does not mention,
    // stay. A null instances is no error.
    QVERIFY(SettingsExport::apply(kv, QStringLiteral("{\"language\":\"日本語\",\"instances\":null}")).ok());
    const ControllerConfig config = DeckStorage(kv).loadConfig();
    QCOMPARE(config.language(), QStringLiteral("日本語"));
    QVERIFY(config.modelProfile(QStringLiteral("m1")));
    QCOMPARE(kv.value(QStringLiteral("vts-model-icon:m1")), QStringLiteral("data:image/png;base64,BB=="));
}

void SettingsExportTest::exportWithoutProfilesDropsThem()
{
    KeyValueStore kv;
    fill(kv);
    // With the marker the config is replaced rather than overlaid. This one has no modelProfiles,
    // so the stored m1 profile goes and an empty object remains.
    QVERIFY(SettingsExport::apply(kv, QStringLiteral("{\"__vtsExport\":1,\"config\":{\"theme\":\"dark\"}}")).ok());
    const ControllerConfig config = DeckStorage(kv).loadConfig();
    QCOMPARE(config.theme(), QStringLiteral("dark"));
    QCOMPARE(json::dump(config.json()["modelProfiles"]), QStringLiteral("{}"));
    QCOMPARE(config.instances()[0].port, 8001); // the default connection
    // A file whose config is no object leaves the stored one.
    QVERIFY(SettingsExport::apply(kv, QStringLiteral("{\"__vtsExport\":1,\"config\":[]}")).ok());
    // The import succeeds without touching the config, so the theme is still the one from the
    // import before it.
    QCOMPARE(DeckStorage(kv).loadConfig().theme(), QStringLiteral("dark"));
}

void SettingsExportTest::importWritesOnlyPictureKeys()
{
    KeyValueStore kv;
    fill(kv);
    // Four entries, of which one is taken. vts-custom-accents and "other" lack a picture prefix,
    // and the m3 icon is a number instead of text; they are skipped without making the import
    // fail. The m3 avatar is accepted although its record is empty. The file has no config, so the
    // stored language stays.
    QVERIFY(SettingsExport::apply(kv,
                                  QStringLiteral("{\"__vtsExport\":1,\"avatars\":{\"vts-custom-accents\":\"[]\","
                                                 "\"vts-avatar:m3\":\"{}\",\"vts-model-icon:m3\":5,\"other\":\"x\"}}"))
                .ok());
    QCOMPARE(kv.value(QStringLiteral("vts-custom-accents")), QStringLiteral("[\"#112233\"]"));
    QCOMPARE(kv.value(QStringLiteral("vts-avatar:m3")), QStringLiteral("{}"));
    QVERIFY(!kv.contains(QStringLiteral("vts-model-icon:m3")));
    QVERIFY(!kv.contains(QStringLiteral("other")));
    QVERIFY(kv.contains(QStringLiteral("vts-avatar:m1"))); // keys the file lacks stay
    QCOMPARE(DeckStorage(kv).loadConfig().language(), QStringLiteral("English"));
}

// Earlier versions stored pictures as they were chosen: an avatar of 25 MB makes an
// export of some 35 million characters, which must import again.
void SettingsExportTest::exportWithFullSizePicturesImportsAgain()
{
    KeyValueStore source;
    fill(source);
    // The 35,000,000 letters are valid base64 but decode to zero bytes, not to a picture. The
    // import therefore has nothing to scale down and must carry the text through at full length.
    const QString avatar = QStringLiteral("{\"src\":\"data:image/png;base64,%1\",\"scale\":1.5}")
                               .arg(QString(35 * 1000 * 1000, QLatin1Char('A')));
    source.set(QStringLiteral("vts-avatar:m1"), avatar);
    // Unlike write, writeImportable returns a Result and can fail, so the outcome is checked
    // before the text is used.
    const Result<QString> exported = SettingsExport::writeImportable(source, March1st);
    QVERIFY2(exported.ok(), qPrintable(exported.error()));
    QVERIFY(exported.value().size() > 35 * 1000 * 1000);

    KeyValueStore target;
    const Result<void> imported = SettingsExport::apply(target, exported.value());
    QVERIFY2(imported.ok(), qPrintable(imported.error()));
    QVERIFY(target.value(QStringLiteral("vts-avatar:m1")) == avatar); // a picture that does not decode stays as it is
    QCOMPARE(DeckStorage(target).loadConfig().language(), QStringLiteral("English"));
}

void SettingsExportTest::importStoresPicturesAtTheSizeTheyAreDrawn_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("stored");
    // The longer side is brought down to 512 and the other follows in proportion: 2000 by 1000
    // becomes 512 by 256, and 300 by 1200 becomes 128 by 512. The last row is already 512 wide and
    // must keep its size.
    QTest::newRow("wide avatar") << "vts-avatar:m1" << pictureDataUrl({2000, 1000}) << QSize(512, 256);
    QTest::newRow("tall icon") << "vts-model-icon:m1" << pictureDataUrl({300, 1200}) << QSize(128, 512);
    QTest::newRow("JPEG icon") << "vts-model-icon:m1" << pictureDataUrl({1024, 1024}, "JPEG") << QSize(512, 512);
    QTest::newRow("small avatar") << "vts-avatar:m1" << pictureDataUrl({512, 40}) << QSize(512, 40);
}

void SettingsExportTest::importStoresPicturesAtTheSizeTheyAreDrawn()
{
    QFETCH(QString, key);
    QFETCH(QString, picture);
    QFETCH(QSize, stored);
    // The two kinds of key store pictures differently: an avatar is a JSON record with the data
    // URL in src beside its placement, an icon is the bare data URL. The key's prefix decides
    // which one is built and how it is read back.
    const bool isAvatar = key.startsWith(DeckStorage::AvatarPrefix);
    const QString value = isAvatar ? QStringLiteral("{\"src\":\"%1\",\"scale\":2,\"x\":-30,\"y\":12}").arg(picture)
                                   : picture;
    // The value goes in as a string, and json::dump escapes the quotes of the avatar record. The
    // file has no config, only the picture.
    Json file{{"__vtsExport", 1}, {"avatars", Json{{json::utf8(key), json::utf8(value)}}}};
    KeyValueStore kv;
    QVERIFY(SettingsExport::apply(kv, json::dump(file)).ok());

    const QString kept = kv.value(key);
    // The avatar is read for the fixed model m1, so avatar rows must use the key vts-avatar:m1.
    const QString keptPicture = isAvatar ? DeckStorage(kv).readModelAvatar(QStringLiteral("m1")).src : kept;
    QCOMPARE(pictureSize(keptPicture), stored);
    // A picture that already fits must come through character for character, without being encoded
    // again. One that was scaled down is stored as PNG, even when it came as JPEG.
    if (stored == pictureSize(picture))
        QCOMPARE(kept, value); // small enough: the text as it came
    else
        QVERIFY(keptPicture.startsWith(QStringLiteral("data:image/png;base64,")));
    // Only src may change when an avatar is scaled down: the scale and offsets beside it must
    // survive the rewriting of the record.
    if (isAvatar) {
        const ModelAvatar avatar = DeckStorage(kv).readModelAvatar(QStringLiteral("m1"));
        QCOMPARE(avatar.scale, 2.0);
        QCOMPARE(avatar.x, -30.0);
        QCOMPARE(avatar.y, 12.0);
    }
}

void SettingsExportTest::filesGoThroughTheHostAndReload()
{
    DeckFixture f;
    // The spy is connected before the first call, so it counts each reload request of the whole
    // test.
    QSignalSpy reload(&f.deck(), &DeckStore::reloadRequested);
    QVERIFY(f.deck().exportSettingsToFile(QStringLiteral("/tmp/vts-config.json")).ok());
    // The fake host keeps text files in a map by path, which lets the test read the export back
    // and plant files of its own.
    const QString exported = f.host.textFiles.value(QStringLiteral("/tmp/vts-config.json"));
    QVERIFY(exported.startsWith(QStringLiteral("{\n  \"__vtsExport\": 1,")));
    // The whole text is searched, so the token may not appear under any key.
    QVERIFY(!exported.contains(QStringLiteral("mock-token")));

    // Two imports that must fail: a file that is JSON but no object, and a path that holds no
    // file. Neither may request a reload, so the count is still 0 before the good file raises it
    // to 1.
    f.host.textFiles.insert(QStringLiteral("/tmp/bad.json"), QStringLiteral("[1]"));
    QCOMPARE(f.deck().importSettingsFromFile(QStringLiteral("/tmp/bad.json")).error(), SettingsExport::InvalidJson);
    QVERIFY(!f.deck().importSettingsFromFile(QStringLiteral("/tmp/missing.json")).ok());
    QCOMPARE(reload.size(), 0);
    QVERIFY(f.deck().importSettingsFromFile(QStringLiteral("/tmp/vts-config.json")).ok());
    QCOMPARE(reload.size(), 1);
}

QTEST_GUILESS_MAIN(SettingsExportTest)
#include "SettingsExportTest.moc"
