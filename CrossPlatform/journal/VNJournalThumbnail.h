#pragma once
#include "framework/core/selection/ISelectableItem.h"

#include <QFrame>
#include <QMetaType>
#include <QPixmap>

class QLabel;
class VNActiveThumbnailText;
class VNJournalSnapshot;
class ZTextEdit;

// One snapshot in the journal's thumbnail column: title, picture with a drop shadow, date and
// annotation, with in-place editing of the title and the annotation. It changes no model data: every
// press, drag, edit and menu request is raised as a signal for the journal. The snapshot belongs to the
// journal; the frame (its parent) owns the thumbnail. Main thread only.
class VNJournalThumbnail : public QFrame, public ISelectableItem
{
    Q_OBJECT

public:
    VNJournalThumbnail(VNJournalSnapshot* snapshot, int width, QWidget* parent);
    ~VNJournalThumbnail() override;

    // Lays the thumbnail out for a picture of that width, keeping the picture's aspect ratio.
    void SetThumbnailWidth(int width);
    int GetThumbnailWidth() const { return mWidth; }
    void SetAnnotationText(const QString& text);
    void SetAnnotationVisible(bool visible);

    void CreateEditor();
    void BeginEdit(bool title);
    void RepositionEditor();
    // The annotation's editor over the annotation's place, as tall as its wrapped text.
    void FitAnnotationEditor();

    bool IsSelected() const override { return mSelected; }
    bool SetSelected(bool selected) override;
    QRect GetGeometry() const override;
    QWidget* GetWidget() const override;

    VNJournalSnapshot* GetSnapshot() const { return mSnapshot; }
    QLabel* GetTitleLabel() const;
    QLabel* GetAnnotationLabel() const;
    QLabel* GetDateLabel() const { return mDateLabel; }
    QLabel* GetPictureLabel() const { return mPictureLabel; }
    QLabel* GetShadowLabel() const { return mShadowLabel; }
    QFrame* GetPictureFrame() const { return mPictureFrame; }
    // Null until the first edit.
    ZTextEdit* GetEditor() const { return mEditor; }
    bool IsEditingTitle() const { return mEditingTitle; }

signals:
    void thumbnailPressed(VNJournalThumbnail* thumbnail, bool leftClick, Qt::KeyboardModifiers modFlags);
    void thumbnailReleased(VNJournalThumbnail* thumbnail, bool leftClick, Qt::KeyboardModifiers modFlags);
    void thumbnailDoubleClicked(VNJournalThumbnail* thumbnail, Qt::KeyboardModifiers modFlags);
    void thumbnailDragBegun(VNJournalThumbnail* thumbnail);
    void thumbnailTitleChanged(VNJournalThumbnail* thumbnail, const QString& newTitle);
    void thumbnailAnnotationChanged(VNJournalThumbnail* thumbnail, const QString& newAnnotation);
    void thumbnailContextMenuInvoked(VNJournalThumbnail* thumbnail, const QPoint& globalPos);

public slots:
    void SlotBeginEditThumbnailTitle(bool leftClick, Qt::KeyboardModifiers modFlags);
    void SlotBeginEditThumbnailAnnotation(bool leftClick, Qt::KeyboardModifiers modFlags);
    void SlotEditAccepted();
    void SlotEditCanceled();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ShowScaledPicture(const QSize& size);
    // As many line breaks as the text holds, so the label keeps its height under the editor.
    static QString BlankLabelText(const QString& text);
    // The annotation's place back to its text's height once its editor closes.
    void EndAnnotationEdit();

    bool mSelected = false;
    bool mEditingTitle = true;
    // An edit is open: guards the accept that the editor's focus loss runs a second time.
    bool mEditOpen = false;
    bool mFitting = false;
    int mWidth = 0;
    QLabel* mPictureLabel = nullptr;
    QLabel* mShadowLabel = nullptr;
    ZTextEdit* mEditor = nullptr;
    VNActiveThumbnailText* mTitleLabel = nullptr;
    VNActiveThumbnailText* mAnnotationLabel = nullptr;
    VNJournalSnapshot* mSnapshot = nullptr;
    QFrame* mPictureFrame = nullptr;
    QLabel* mDateLabel = nullptr;
    // The picture scaled once for the current size, so a resize scales each picture once.
    QSize mScaledSize;
};

Q_DECLARE_METATYPE(VNJournalThumbnail*)
