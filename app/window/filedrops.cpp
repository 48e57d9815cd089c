// SPDX-License-Identifier: GPL-3.0-or-later

#include "filedrops.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

FileDrops::FileDrops(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

FileDrops::~FileDrops()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

QStringList FileDrops::locations(const QMimeData* data)
{
    QStringList paths;
    if (!data)
        return paths;
    if (data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile())
                paths.append(url.toLocalFile());
        }
        return paths;
    }
    if (!data->hasText())
        return paths;
    // Some programs drag files as text alone, one file URL a line. A bare path stays text: it may
    // be just what the user means to type.
    const QStringList lines = data->text().split(u'\n');
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QUrl url(trimmed);
        if (!url.isLocalFile())
            return {};
        paths.append(url.toLocalFile());
    }
    return paths;
}

bool FileDrops::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget == m_window || !belongsToWindow(widget))
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    if (locations(drop->mimeData()).isEmpty())
        return false;
    // Refused here, the drag goes on to the parents, up to the window.
    drop->ignore();
    return true;
}

bool FileDrops::belongsToWindow(const QWidget* widget) const
{
    // Popups (a block's options panel) count too: files must not be typed into their fields either.
    for (const QWidget* parent = widget; parent; parent = parent->parentWidget()) {
        if (parent == m_window)
            return true;
    }
    return false;
}
