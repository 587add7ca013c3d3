#pragma once
#include "CrossPlatform/properties/ZButtonGroupType.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEditGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"

#include <QColor>
#include <QFont>
#include <QMap>

class IWorkbookItemContent;
class QImage;
class ZMathMLTextObject;

// The text box of a page: free rich text with alignment, fonts, colours, bulleted lists, pictures and
// MathML formulas, and a mode that fits the font to the box. The text machinery is the base's; the box
// adds the properties of the panel and its tool bar, their undo steps, the pictures it keeps in the
// experiment's staging folder, and the saved element "VNTextEdit" (formulas travel beside the HTML,
// with their positions). Pictures come from files the user chooses, drops of image data and stored
// names confined to the staging folder; the document shows registered pictures only. Made by class
// name without a parent. Main thread only.
class VNTextEdit : public ZTextEditGraphicsItem, public IEmbeddableContent
{
    Q_OBJECT
    Q_PROPERTY(bool SizeFontToFitRect READ IsScaleToFit WRITE SetSizeFontToFitRect)
    Q_PROPERTY(QColor FontColor READ GetFontColor WRITE SetTextColor)
    Q_PROPERTY(QFont Font READ GetFont WRITE SetFont)
    Q_PROPERTY(ZButtonGroupType TextAlignment READ GetTextAlignment WRITE SetTextAlignment)
    Q_PROPERTY(ZCommand BulletList READ GetCommand NOTIFY SignalInsertBulletList)
    Q_PROPERTY(ZCommand Image READ GetCommand NOTIFY SignalInsertImage)

public:
    explicit VNTextEdit(QGraphicsItem* parent = nullptr);
    ~VNTextEdit() override;

    static QObject* Create();

    void SetSizeFontToFitRect(bool fit);
    void SetFont(const QFont& font) override;
    ZButtonGroupType GetTextAlignment() const { return mAlignmentValue; }
    void SetTextAlignment(const ZButtonGroupType& value);
    // Moves only the shown alignment; the text's own alignment is the document's undo step.
    void SetParagraphAlignment(Qt::Alignment alignment) override;
    ZCommand GetCommand() const { return ZCommand(); }
    int GetOuterMargin() const { return mOuterMargin; }
    IWorkbookItemContent* GetHostItem() const { return mHostItem; }

    // Adds the picture from a file the user chose at the cursor: staged first; false, leaving the text
    // as it was, when the file cannot be staged.
    bool InsertPictureFile(const QString& path);
    // A dropped picture, staged as a new PNG; false when it cannot be.
    bool InsertPictureImage(const QImage& image);

    // Appends a separator and the superscript and subscript entries of the item, enabled when the
    // selection, walked from the cursor's end, meets a normal character before a formula or a picture
    // (or, with stopAtTables, a table).
    static void AppendShiftEntries(QMenu* menu, ZTextEditGraphicsItem* item, bool stopAtTables);
    static bool CanShiftVertically(const QTextCursor& cursor, bool stopAtTables);

    Q_INVOKABLE QString GetMetaData(QString propertyName);

    // IEmbeddableContent
    void Save(QDomElement& parent) override;
    void Load(QDomElement& element) override;
    void SetCurveFitEditor(QObject*) override { }
    bool ApplyDroppedData(const QMimeData*) override { return true; }
    void PageShown() override { }
    void PageHidden(bool) override { }
    void OnPageRemoved() override { }
    void OnPageInserted() override { }
    void SetRespondToNewDataSets(bool) override { }
    void SetPartsFlag(bool) override { }
    void OnItemRemoved() override { }
    void SetPageId(const QUuid&) override { }
    void OnCreatedByUser(const QUuid&) override { }
    void RefreshProperties() override;
    void ConnectToDataToken(const ZDataToken&) override { }
    // The read-only state of the text.
    void SetLocked(bool locked) override;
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
    void SignalInsertBulletList();
    void SignalInsertImage();
    void UpdateProperties(bool test = false) override;
    void UpdateProperty(QObject* object, const char* propertyName, bool updateMetaData);

public slots:
    void SlotInsertImage();
    void SlotInsertBulletedList();
    void SlotTextChanged();
    void SlotAboutToShowContextMenu(QMenu* contextMenu);
    void SlotCursorPositionChanged();
    void SlotUndoRedoOccurred();
    void UpdateAppearance();

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    // Registers the staged picture under its stored name and inserts it at the cursor.
    void InsertStagedPicture(const QString& storedName, const QImage& image);
    // Whether the drop carries MathML.
    static bool HasMathML(const QMimeData* data);

    ZMathMLTextObject* mFormulaHandler = nullptr;
    QMap<int, int> mAlignmentToIndex;
    QMap<int, int> mIndexToAlignment;
    ZButtonGroupType mAlignmentValue;
    IWorkbookItemContent* mHostItem = nullptr;
    int mOuterMargin = 0;
};
