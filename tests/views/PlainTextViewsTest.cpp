// Every text element the views declare shows its text as plain text. Qt Quick's Text
// renders anything that looks like markup by default, and names come from VTube
// Studio, model files, broadcasts on the network and imported settings: a name such as
// "<img src=...>" must show as it is written, never as markup.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

namespace {

// The QML text with its comments and string literals blanked out (line breaks kept),
// so that braces and names inside them count for nothing.
QString codeOnly(const QString &qml)
{
    QString code = qml;
    qsizetype i = 0;
    const auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < code.size(); ++k) {
            if (code[k] != QLatin1Char('\n'))
                code[k] = QLatin1Char(' ');
        }
    };
    while (i < code.size()) {
        const QChar c = code[i];
        const QChar next = i + 1 < code.size() ? code[i + 1] : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            const qsizetype end = code.indexOf(QLatin1Char('\n'), i);
            blank(i, end < 0 ? code.size() : end);
            i = end < 0 ? code.size() : end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = code.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? code.size() : end + 2;
            blank(i, stop);
            i = stop;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`')) {
            qsizetype k = i + 1;
            while (k < code.size() && code[k] != c)
                k += code[k] == QLatin1Char('\\') ? 2 : 1;
            blank(i + 1, k);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return code;
}

// Where a Text (or a Label, which is one) is declared without its own
// `textFormat: Text.PlainText`: "File.qml:line" for each.
QStringList textsWithoutPlainFormat(const QString &fileName, const QString &qml)
{
    static const QRegularExpression declaration(QStringLiteral("(?<![\\w.])(Text|Label)\\s*\\{"));
    static const QRegularExpression plainFormat(QStringLiteral("(^|[\\s;])textFormat\\s*:\\s*Text\\.PlainText\\b"));
    const QString code = codeOnly(qml);
    QStringList missing;
    for (auto it = declaration.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // The element's own properties: what stands at its first level of braces.
        QString own;
        int depth = 0;
        for (qsizetype k = match.capturedEnd() - 1; k < code.size(); ++k) {
            const QChar c = code[k];
            if (c == QLatin1Char('{') && ++depth == 1)
                continue;
            if (c == QLatin1Char('}') && --depth == 0)
                break;
            own += depth == 1 ? c : QLatin1Char(' ');
        }
        if (!plainFormat.match(own).hasMatch())
            missing.append(fileName + QLatin1Char(':')
                           + QString::number(code.left(match.capturedStart()).count(QLatin1Char('\n')) + 1));
    }
    return missing;
}

} // namespace

class PlainTextViewsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The scan itself: what counts as a declaration and as its own property.
    void findsTextsWithoutPlainFormat_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("plain") << "Text { textFormat: Text.PlainText; text: name }" << QStringList();
        QTest::newRow("no format") << "Item {\n    Text { text: name }\n}" << QStringList{"F.qml:2"};
        QTest::newRow("rich") << "Text { textFormat: Text.RichText }" << QStringList{"F.qml:1"};
        QTest::newRow("a Label") << "Label {\n text: name\n}" << QStringList{"F.qml:1"};
        QTest::newRow("a component") << "component Name: Text {\n    color: \"red\"\n}" << QStringList{"F.qml:1"};
        QTest::newRow("only a child plain") << "Text { Item { textFormat: Text.PlainText } }" << QStringList{"F.qml:1"};
        QTest::newRow("in a comment") << "// Text { }\n/* Text {\n} */ Item {}" << QStringList();
        QTest::newRow("in a string") << "Item { property string s: \"Text { }\" }" << QStringList();
        QTest::newRow("other types") << "MarqueeText { } TextInput { } Item { x: Text.AlignLeft }" << QStringList();
        QTest::newRow("format in a string")
            << "Text { text: \"textFormat: Text.PlainText\" }" << QStringList{"F.qml:1"};
    }

    void findsTextsWithoutPlainFormat()
    {
        QFETCH(QString, qml);
        QFETCH(QStringList, missing);
        QCOMPARE(textsWithoutPlainFormat(QStringLiteral("F.qml"), qml), missing);
    }

    void everyTextOfTheViewsIsPlain()
    {
        QStringList missing;
        int files = 0;
        for (QDirIterator it(QStringLiteral(":/Quenza/qml"), {QStringLiteral("*.qml")}, QDir::Files); it.hasNext();) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            missing += textsWithoutPlainFormat(it.fileName(), QString::fromUtf8(file.readAll()));
            ++files;
        }
        // The module's files are in the resources (else this would check nothing).
        QVERIFY(files > 0);
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("Text without textFormat: Text.PlainText at ")
                            + missing.join(QStringLiteral(", "))));
    }
};

QTEST_GUILESS_MAIN(PlainTextViewsTest)
#include "PlainTextViewsTest.moc"
