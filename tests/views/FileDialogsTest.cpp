/*
 * Tests the path of a file dialog from request to answer. DesktopFileDialog::request turns a
 * purpose and a language into a FileDialogRequest, QtFileDialogOpener shows it as a real
 * QFileDialog tied to an owner object, and the chosen URLs come back through a callback.
 * chosenLocalFile then reduces them to one local file or nothing. The dialog tests drive Qt's own
 * widgets by key presses and wait for the answer, since it may arrive through the event loop.
 */
#include "views/dialogs/DesktopFileDialog.h"
#include "views/dialogs/FileDialogRequest.h"
#include "views/dialogs/QtFileDialogOpener.h"
#include "views/text/Languages.h"
#include "views/text/TextTables.h"
#include "views/text/Translator.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace quenza;

// Lets the purpose be a column of test data.
Q_DECLARE_METATYPE(quenza::DesktopFileDialog::Purpose)

namespace {

// The one file dialog the opener has on the screen (Qt's widget dialog: the offscreen
// platform has no dialogs of its own).
QFileDialog *shownDialog()
{
    // Stays null when no dialog is visible, which callers check first. With several visible the
    // last one found wins, so a test should have one open at a time.
    QFileDialog *shown = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible())
            shown = dialog;
    return shown;
}

// A dialog opened for `request`, and what it answered.
struct OpenDialog {
    // The dialog lives no longer than this object. Being a QObject, it also makes the struct
    // impossible to copy or move, which the captured this below relies on.
    QObject owner;
    // Empty until the callback runs. A cancelled dialog answers with an empty list, so no answer
    // yet and nothing chosen stay distinct.
    std::optional<QList<QUrl>> answer;
    QFileDialog *dialog = nullptr;

    explicit OpenDialog(const FileDialogRequest &request)
    {
        // The opener is a temporary that is gone after this statement, so the dialog must not
        // depend on it. The call must also return with the dialog already visible, because
        // shownDialog looks for it at once.
        QtFileDialogOpener().open(request, owner, [this](const QList<QUrl> &chosen) { answer = chosen; });
        dialog = shownDialog();
    }
    // Types into the file name field and presses Enter, as a user would.
    void type(const QString &text)
    {
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // A failed check returns from this helper alone; the calling test carries on.
        QVERIFY(field);
        field->setText(text);
        // The key goes straight to the field, so nothing depends on which window has the focus.
        QTest::keyClick(field, Qt::Key_Return);
    }
};

} // namespace

class FileDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void requestPerPurpose_data()
    {
        QTest::addColumn<DesktopFileDialog::Purpose>("purpose");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("saving");
        QTest::addColumn<QString>("acceptLabel");
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("suggestedName");

        // The same in each language, unlike the picture filter, whose description is translated.
        const QStringList json{QStringLiteral("JSON (*.json)")};
        QTest::newRow("export") << DesktopFileDialog::ExportSettings << Languages::english() << "Export settings"
                                << true << "Save" << json << "json"
                                << "vts-config.json";
        QTest::newRow("export, Chinese") << DesktopFileDialog::ExportSettings << Languages::chinese() << "匯出設定"
                                         << true << "儲存" << json << "json"
                                         << "vts-config.json";
        // Importing keeps the json suffix but suggests no name, as there is no file to be written.
        QTest::newRow("import") << DesktopFileDialog::ImportSettings << Languages::english() << "Import settings"
                                << false << "Open" << json << "json"
                                << "";
        QTest::newRow("picture, Japanese")
            << DesktopFileDialog::Picture << Languages::japanese() << "画像を選択" << false << "開く"
            << QStringList{QStringLiteral("画像 (*.png *.jpg *.jpeg *.gif *.webp *.bmp)")} << ""
            << "";
    }
    void requestPerPurpose()
    {
        QFETCH(DesktopFileDialog::Purpose, purpose);
        QFETCH(QString, language);
        Translator texts(TextTables::builtIn());
        texts.use(language);
        const FileDialogRequest request = DesktopFileDialog::request(purpose, texts);
        // QTEST compares a value with the current row's column of that name, which saves fetching
        // it first.
        QTEST(request.title, "title");
        QTEST(request.saving, "saving");
        QTEST(request.acceptLabel, "acceptLabel");
        QTEST(request.nameFilters, "filters");
        QTEST(request.defaultSuffix, "suffix");
        QTEST(request.suggestedName, "suggestedName");
        // Taken from the same translator instead of a column, so it follows the language of the
        // row.
        QCOMPARE(request.rejectLabel, texts.t(QStringLiteral("cancel")));
        // The folder depends on the computer, so the test asks no more than that it exists.
        QVERIFY(QFileInfo(request.folder).isDir());
    }

    // What the rest of the program is handed: the chosen file as a local file URL, its
    // path exactly as chosen; nothing when no local file was chosen.
    void chosenLocalFile_data()
    {
        QTest::addColumn<QList<QUrl>>("chosen");
        QTest::addColumn<QString>("path"); // empty: nothing is handed on

        QTest::newRow("file URL") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/backup.json"))}
                                  << "/tmp/backup.json";
        // A URL without a scheme is not a local file to QUrl, so the path has to be turned into a
        // file URL.
        QTest::newRow("bare absolute path")
            << QList<QUrl>{QUrl(QStringLiteral("/home/me/backup.json"))} << "/home/me/backup.json";
        // The # must stay part of the name and not start a URL fragment.
        QTest::newRow("spaces and CJK") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/我的 設定 #1.json"))}
                                        << "/tmp/我的 設定 #1.json";
        QTest::newRow("first of two") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/a/1.png")),
                                                     QUrl::fromLocalFile(QStringLiteral("/a/2.png"))}
                                      << "/a/1.png";
        QTest::newRow("cancelled") << QList<QUrl>{} << "";
        // Without a folder to start from, a bare name does not identify a file, so it counts as
        // nothing chosen.
        QTest::newRow("relative path") << QList<QUrl>{QUrl(QStringLiteral("backup.json"))} << "";
        QTest::newRow("not on this computer")
            << QList<QUrl>{QUrl(QStringLiteral("https://example.invalid/x.json"))} << "";
    }
    void chosenLocalFile()
    {
        QFETCH(QList<QUrl>, chosen);
        QFETCH(QString, path);
        // Qualified because the test function of the same name hides the free function inside this
        // class.
        const std::optional<QUrl> file = quenza::chosenLocalFile(chosen);
        // Checks both directions: a row with a path must give a file, and one without must give
        // none.
        QCOMPARE(file.has_value(), !path.isEmpty());
        if (file) {
            QVERIFY(file->isLocalFile());
            QCOMPARE(file->toLocalFile(), path);
        }
    }

    // The dialog as the user sees it: Save labelled Save in the UI's language, the
    // suggested name filled in, and a typed path taken as typed: an absolute one as it
    // is, a bare name in the shown folder with the suffix added.
    void typedNamesAreTakenAsTyped_data()
    {
        QTest::addColumn<QString>("typed"); // "<other>" stands for a second folder
        QTest::addColumn<QString>("expected");
        QTest::newRow("absolute path elsewhere") << "<other>/backup.json"
                                                 << "<other>/backup.json";
        QTest::newRow("bare name") << "backup"
                                   << "<shown>/backup.json";
        QTest::newRow("suggested name kept") << ""
                                             << "<shown>/vts-config.json";
    }
    void typedNamesAreTakenAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // Declared before the dialog, so both folders outlive it. They start empty, so no typed
        // name exists yet and the dialog has no overwriting to confirm.
        QTemporaryDir shown;
        QTemporaryDir other;
        // Works on its own copy of the text. The folder names are known only at run time, so the
        // rows carry placeholders.
        const auto place = [&](QString text) {
            return text.replace(QStringLiteral("<shown>"), shown.path())
                .replace(QStringLiteral("<other>"), other.path());
        };
        Translator texts(TextTables::builtIn());
        texts.use(Languages::chinese());
        FileDialogRequest request = DesktopFileDialog::request(DesktopFileDialog::ExportSettings, texts);
        request.folder = shown.path();

        OpenDialog open(request);
        QVERIFY(open.dialog);
        QCOMPARE(open.dialog->windowTitle(), QStringLiteral("匯出設定"));
        // The button box and the name field are found by the object names that Qt's widget dialog
        // gives them.
        auto *buttons = open.dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QVERIFY(buttons && buttons->button(QDialogButtonBox::Save));
        QCOMPARE(buttons->button(QDialogButtonBox::Save)->text(), QStringLiteral("儲存"));
        // For the empty row the field is left untouched and Enter accepts the suggested name;
        // typing an empty text would erase it.
        if (!typed.isEmpty())
            open.type(place(typed));
        else
            QTest::keyClick(open.dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
        QTRY_VERIFY(open.answer.has_value());
        // Exactly one URL is expected, so an extra one would fail as well.
        QCOMPARE(*open.answer, QList<QUrl>{QUrl::fromLocalFile(place(expected))});
    }

    void cancelAnswersNothingChosen()
    {
        Translator texts(TextTables::builtIn());
        OpenDialog open(DesktopFileDialog::request(DesktopFileDialog::ImportSettings, texts));
        QVERIFY(open.dialog);
        // Has the same effect as pressing Cancel.
        open.dialog->reject();
        QTRY_VERIFY(open.answer.has_value());
        QVERIFY(open.answer->isEmpty());
    }

    // Whatever asked for the dialog is gone: the dialog goes with it and answers nobody.
    void dialogClosesWithItsOwner()
    {
        Translator texts(TextTables::builtIn());
        bool answered = false;
        // Held by pointer so that the test can destroy it while the dialog is still open.
        auto owner = std::make_unique<QObject>();
        QtFileDialogOpener().open(DesktopFileDialog::request(DesktopFileDialog::Picture, texts), *owner,
                                  [&answered](const QList<QUrl> &) { answered = true; });
        // Becomes null when the dialog is deleted, which a plain pointer would not show.
        QPointer<QFileDialog> dialog = shownDialog();
        QVERIFY(dialog);
        owner.reset();
        // Waits, because the dialog may be deleted later from the event loop. The callback is
        // checked after that, when no answer can come from it any more.
        QTRY_VERIFY(!dialog);
        QVERIFY(!answered);
    }
};

// The dialogs are widgets, so unlike a test without windows this one needs a full QApplication.
QTEST_MAIN(FileDialogsTest)
#include "FileDialogsTest.moc"
