/*
 * Loads font files from the program's resources into the font database and links the resulting
 * families through QFont's substitution table. The register functions return family names, with an
 * empty text or a shorter list where loading failed. chain() turns those names into the three
 * families the views use, so registration has to come before it. The substitution table is global
 * to the application, so each call to chain() rewrites the entries of the families it picks.
 */
#include "views/style/FontLibrary.h"

#include "base/Logging.h"

#include <QFont>
#include <QFontDatabase>
#include <QResource>
#include <QStringList>

namespace quenza {
namespace {

// Loads the files of one face and returns the family the first of them
// registered under, or an empty text when none loaded.
QString loadFace(const QStringList &files)
{
    QString family;
    for (const QString &file : files) {
        // The faces are stored uncompressed in the program: handing the font database
        // the resource's own bytes spares a copy of several megabytes on the heap.
        const QResource resource(QStringLiteral(":/quenza/fonts/") + file);
        // fromRawData() does not copy, so the font reads the resource's memory directly. That
        // works only for uncompressed data; a missing or compressed file gets -1 and is skipped
        // with the warning below.
        const int id = resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression
            ? QFontDatabase::addApplicationFontFromData(
                QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size()))
            : -1;
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || families.isEmpty()) {
            qCWarning(lcViews) << "font failed to load:" << file;
            continue;
        }
        // The first file that loads names the face; later weights are still registered, and if the
        // first fails the next one supplies the name.
        if (family.isEmpty())
            family = families.constFirst();
    }
    return family;
}

} // namespace

FontLibrary::Faces FontLibrary::registerBundled(Japanese japanese)
{
    Faces faces;
    faces.heading = loadFace({QStringLiteral("bricolage-grotesque-latin-700-normal.otf")});
    faces.chinese = loadFace({QStringLiteral("noto-sans-tc-chinese-traditional-400-normal.otf"),
                              QStringLiteral("noto-sans-tc-chinese-traditional-700-normal.otf")});
    if (japanese == Japanese::Included)
        faces.japanese = registerJapanese();
    faces.mono = loadFace(
        {QStringLiteral("jetbrains-mono-latin-400-normal.otf"), QStringLiteral("jetbrains-mono-latin-700-normal.otf")});
    return faces;
}

QStringList FontLibrary::registerPunctuation()
{
    QStringList families;
    for (const char *slice : {"116", "117", "119"}) {
        // The first arg() fills %1 and leaves %2 for the weight: slice "116" gives
        // noto-sans-jp-116-400-normal.otf and noto-sans-jp-116-700-normal.otf.
        const QString name = QStringLiteral("noto-sans-jp-%1-%2-normal.otf").arg(QLatin1String(slice));
        const QString family = loadFace({name.arg(QLatin1String("400")), name.arg(QLatin1String("700"))});
        if (!family.isEmpty())
            families << family;
    }
    return families;
}

QString FontLibrary::registerJapanese()
{
    return loadFace({QStringLiteral("noto-sans-jp-japanese-400-normal.otf"),
                     QStringLiteral("noto-sans-jp-japanese-700-normal.otf")});
}

FontFamilies FontLibrary::chain(const Faces &faces)
{
    const QString systemSans = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    const QString systemMono = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();

    FontFamilies families;
    // With no Chinese face the Japanese one becomes the body, and the loop below then leaves it
    // out of its own fallbacks.
    families.body = !faces.chinese.isEmpty() ? faces.chinese : !faces.japanese.isEmpty() ? faces.japanese : systemSans;
    families.heading = !faces.heading.isEmpty() ? faces.heading : families.body;
    families.mono = !faces.mono.isEmpty() ? faces.mono : systemMono;

    // Glyphs a face lacks come from the next face of its chain, then the system. A
    // chain made again replaces the one before.
    for (const QString &family : {families.body, families.heading, families.mono})
        QFont::removeSubstitutions(family);
    QStringList bodyFallbacks;
    for (const QString &family :
         QStringList{faces.japanese} + faces.punctuation + QStringList{faces.heading, systemSans})
        if (!family.isEmpty() && family != families.body)
            bodyFallbacks << family;
    QFont::insertSubstitutions(families.body, bodyFallbacks);
    QStringList headingFallbacks;
    for (const QString &family :
         QStringList{faces.chinese, faces.japanese} + faces.punctuation + QStringList{systemSans})
        if (!family.isEmpty() && family != families.heading)
            headingFallbacks << family;
    // If the heading face failed, heading and body are the same family and this adds to the list
    // inserted above. For that reason all old entries are removed before the first insert.
    QFont::insertSubstitutions(families.heading, headingFallbacks);
    if (families.mono != systemMono)
        QFont::insertSubstitutions(families.mono, {families.body, systemMono});
    return families;
}

FontFamilies FontLibrary::loadBundled()
{
    Faces faces = registerBundled();
    // Must precede chain(), which reads the slices from faces.
    faces.punctuation = registerPunctuation();
    return chain(faces);
}

} // namespace quenza
