// SPDX-License-Identifier: GPL-3.0-or-later

#include "appdelegate.h"

#include "filemanager.h"
#include "settingsstore.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

namespace {

// Files and folders, several at once: the stock dialog chooses one or the other, so its own
// check of the choice is set aside and whatever is selected is taken.
class AddFilesDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    QStringList chosen;

    void accept() override
    {
        chosen = selectedFiles();
        QDialog::accept();
    }
};

} // namespace

AppDelegate::AppDelegate(SettingsStore* settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{
    AppModel::Services services;
    services.settings = settings;
    services.fileChooser = this;
    services.fileRevealer = this;
    m_model = std::make_unique<AppModel>(services);
}

AppDelegate::AppDelegate(AppModel::Services services, QObject* parent)
    : QObject(parent)
    , m_settings(services.settings)
{
    if (!services.fileChooser)
        services.fileChooser = this;
    if (!services.fileRevealer)
        services.fileRevealer = this;
    m_model = std::make_unique<AppModel>(services);
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::openFiles(const QStringList& paths)
{
    m_model->addURLs(paths);
}

std::optional<QStringList> AppDelegate::chooseFiles(const QString& message, const QString& confirmLabel)
{
    AddFilesDialog dialog(m_window, message);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, false);
    dialog.setLabelText(QFileDialog::Accept, confirmLabel);
    // Where the user last picked files, as long as that folder is still there.
    const std::optional<QString> last = m_settings ? m_settings->openPanelFolder() : std::nullopt;
    dialog.setDirectory(last && QFileInfo(*last).isDir() ? *last : QDir::homePath());
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>(QStringLiteral("listView"))
            + dialog.findChildren<QAbstractItemView*>(QStringLiteral("treeView")))
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    if (m_settings)
        m_settings->setOpenPanelFolder(dialog.directory().absolutePath());
    return dialog.chosen;
}

void AppDelegate::reveal(const QStringList& paths)
{
    // The answer may come after the model is gone, when the window was closed in the meantime.
    QPointer<AppModel> model = m_model.get();
    FileManager::revealInFileManager(paths, [model](const QString& folder) {
        if (model)
            model->setMessage(tr("Non è stato possibile aprire un gestore di file per mostrare «%1».").arg(folder));
    });
}
