#pragma once

#include "views/dialogs/FileDialogRequest.h"

#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace quenza {

class FileDialogOpener;
class Translator;

// One of the desktop's own file dialogs for QML: the settings file to export to or to
// import, or a picture. open() shows it without waiting; chosen() hands on the file as
// a local file URL. It draws nothing itself.
class DesktopFileDialog : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Purpose purpose READ purpose WRITE setPurpose NOTIFY purposeChanged)
    // True from open() until the dialog answers.
    Q_PROPERTY(bool showing READ showing NOTIFY showingChanged)
public:
    enum Purpose { ExportSettings, ImportSettings, Picture };
    Q_ENUM(Purpose)

    explicit DesktopFileDialog(QQuickItem *parent = nullptr);

    Purpose purpose() const { return m_purpose; }
    void setPurpose(Purpose purpose);
    bool showing() const { return m_showing; }

    // What the dialog for that purpose is opened with, its texts in the translator's language.
    static FileDialogRequest request(Purpose purpose, const Translator &texts);
    // Shows every dialog from now on; null: the desktop's own (QtFileDialogOpener).
    static void useOpener(FileDialogOpener *opener);

    // Does nothing while the dialog is already showing.
    Q_INVOKABLE void open();

signals:
    void purposeChanged();
    void showingChanged();
    void chosen(const QUrl &file);

private:
    void answered(const QList<QUrl> &files);

    Purpose m_purpose = ExportSettings;
    bool m_showing = false;
};

} // namespace quenza
