#include "appdelegate.h"

#include "filemanager.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>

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
{
    AppModel::Services services;
    services.settings = settings;
    services.fileChooser = this;
    services.fileRevealer = this;
    m_model = std::make_unique<AppModel>(services);
}

AppDelegate::AppDelegate(AppModel::Services services, QObject* parent)
    : QObject(parent)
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
    dialog.setDirectory(QDir::home());
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>(QStringLiteral("listView"))
            + dialog.findChildren<QAbstractItemView*>(QStringLiteral("treeView")))
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen;
}

void AppDelegate::reveal(const QStringList& paths)
{
    FileManager::revealInFileManager(paths);
}
