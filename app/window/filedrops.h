// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QStringList>

class QMimeData;
class QWidget;

// A drop of files anywhere on a window goes to the window itself. Installed on the application,
// it lets the drags of file locations pass through every child of the window (text fields, block
// chips, the table), which would otherwise type the locations in or swallow them; the window's own
// drop handling then adds the files. Every other drag reaches the children as usual.
class FileDrops : public QObject
{
    Q_OBJECT

public:
    explicit FileDrops(QWidget* window);
    ~FileDrops() override;

    // The local files and folders a drop carries, in its order: its file URLs or, without URLs, a
    // plain text made only of lines that are file URLs. Empty when the drop holds anything else.
    static QStringList locations(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool belongsToWindow(const QWidget* widget) const;

    QWidget* m_window;
};
