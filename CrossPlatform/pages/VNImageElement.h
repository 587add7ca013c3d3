#pragma once
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZListType.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"

#include <QGraphicsWidget>
#include <QPixmap>

class IWorkbookItemContent;
class QMimeData;

// The picture display of a page: one picture kept in the experiment's staging folder under "images",
// scaled into the element one of three ways, or a placeholder text whose click opens a file dialog.
// Pictures come from that dialog, from files dropped on the element or the page and from dropped image
// data, which is staged as a new PNG; a changed picture is one undo step. Stored names are read only
// inside the staging folder's "images". Made by class name without a parent. Main thread only.
class VNImageElement : public QGraphicsWidget, public IEmbeddableContent
{
    Q_OBJECT
    Q_PROPERTY(ZCommand OpenFile READ GetCommand NOTIFY SignalOpenFile)
    Q_PROPERTY(ZListType ScaleOption READ GetScaleOption WRITE SetScaleOption)

public:
    enum ScaleOptions { IgnoresAspectRatio = 0, KeepAspectRatio = 1, KeepAspectRatioByExpanding = 2 };
    Q_ENUM(ScaleOptions)

    explicit VNImageElement(QGraphicsItem* parent = nullptr);
    ~VNImageElement() override;

    static QObject* Create();

    ZCommand GetCommand() const { return ZCommand(); }
    ZListType GetScaleOption() const { return mScaleOption; }
    void SetScaleOption(const ZListType& value);
    const QString& GetFileName() const { return mFileName; }
    const QPixmap& GetPicture() const { return mPicture; }
    const QString& GetPlaceholderText() const { return mPlaceholderText; }

    // With copy, name is a file the user gave, staged first; without, a stored name inside the staging
    // folder's "images". False when the picture cannot be read (the picture is cleared) or staged (the
    // old picture stays).
    bool LoadImage(const QString& name, bool withUndo, bool copy);
    // The undo step's change; an empty picture brings the placeholder back.
    void ReplaceImage(const QPixmap& picture, const QString& fileName);
    void ResetToPlaceholder();
    // Whether the drop names a readable picture file (its size in size when given).
    static bool CanReadDroppedImage(const QMimeData* data, QSize* size = nullptr);

    Q_INVOKABLE QString GetMetaData(QString propertyName);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // IEmbeddableContent
    void Save(QDomElement& parent) override;
    void Load(QDomElement& element) override;
    void SetCurveFitEditor(QObject*) override { }
    // A drop on the page that made the element.
    bool ApplyDroppedData(const QMimeData* data) override;
    void PageShown() override { }
    void PageHidden(bool) override { }
    void OnPageRemoved() override { }
    void OnPageInserted() override { }
    void SetRespondToNewDataSets(bool) override { }
    void SetPartsFlag(bool) override { }
    void OnItemRemoved() override { }
    void SetPageId(const QUuid&) override { }
    void OnCreatedByUser(const QUuid&) override { }
    void RefreshProperties() override { emit UpdateProperties(true); }
    void ConnectToDataToken(const ZDataToken&) override { }
    void SetLocked(bool) override { }
    void GetPropertyObjects(QList<QPair<QObject*, bool>>& objects) override;
    void SetItemContent(IWorkbookItemContent* item) override;
    void SetReducedMode(bool) override { }
    void SetDataSource(const QString&) override { }
    void SetIndependentSource(const QString&) override { }
    void BeginPrint() override { }
    void EndPrint() override { }
    void ApplyAppearance() override { UpdateAppearance(); }
    void HoverLeft() override { }

signals:
    void SignalOpenFile();
    void UpdateProperties(bool updateMetaData) override;

public slots:
    void OpenFileDialog();
    void UpdateAppearance();

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;

private:
    // Where a click opens the dialog: no picture, and within one unit of the rectangle.
    bool OpensDialogAt(const QPointF& position) const;
    void ReportEmpty(bool empty);
    // The drawing rectangle of the picture for the scale option.
    QRect PictureTarget() const;

    bool mGeometryPending = true;
    QString mPlaceholderText;
    int mPlaceholderFlags = Qt::AlignCenter;
    QString mFileName;
    QPixmap mPicture;
    ZListType mScaleOption;
    IWorkbookItemContent* mHostItem = nullptr;
};
