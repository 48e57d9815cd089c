// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "media/mediafield.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QWidget>

class AppModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
struct MediaItem;

// The side panel: what was found for the selected files, and the fields to correct it. Holds only
// the selection; everything shown is read again from the model whenever it or the selection changes,
// into widgets built once, so that a field being typed in keeps its focus and caret.
class InspectorView : public QWidget
{
    Q_OBJECT

public:
    explicit InspectorView(AppModel* model, QWidget* parent = nullptr);
    ~InspectorView() override;

    void setSelection(const QSet<QUuid>& ids);
    const QSet<QUuid>& selection() const { return m_selection; }

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    class IconLine;
    class WrappingText;

    struct FieldRow
    {
        MediaField field;
        QLineEdit* edit = nullptr;
        QLabel* mark = nullptr;
        // What the mark draws now, so that it is drawn again only when that changes.
        QString markSymbol;
        QColor markColor;
    };

    QWidget* makeEmptyState();
    QWidget* makeForm();
    void showEmptyStateLook();

    // The model's items whose id is selected, in list order. Valid until the model changes.
    QList<const MediaItem*> selectedItems() const;
    void refresh();
    void showFileSection(const QList<const MediaItem*>& items);
    void showField(FieldRow& row, const QList<const MediaItem*>& items);

    void fieldEdited(MediaField field, QLineEdit* edit, const QString& text);
    void resetSelected();
    void rowsUpdated(const QList<int>& rows);
    void rowsInserted(int first, int last);

    AppModel* m_model;
    QSet<QUuid> m_selection;
    // The field whose edit is being handed to the model; its text is the user's, never replaced.
    QLineEdit* m_typing = nullptr;
    bool m_built = false;

    QStackedWidget* m_pages = nullptr;
    QWidget* m_emptyState = nullptr;
    QLabel* m_emptyIcon = nullptr;
    QLabel* m_emptyDescription = nullptr;
    QScrollArea* m_form = nullptr;

    WrappingText* m_fileName = nullptr;
    IconLine* m_newName = nullptr;
    IconLine* m_probeState = nullptr;
    IconLine* m_problem = nullptr;
    IconLine* m_selectionCount = nullptr;
    QLabel* m_sharedEditNote = nullptr;
    QWidget* m_companionSection = nullptr;
    WrappingText* m_companions = nullptr;
    QList<FieldRow> m_rows;
    QWidget* m_resetSection = nullptr;
    QPushButton* m_reset = nullptr;
};
