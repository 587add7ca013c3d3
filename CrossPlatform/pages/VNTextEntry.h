#pragma once
#include "CrossPlatform/properties/ZListType.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEditGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"

#include <QColor>
#include <QFont>
#include <QMap>
#include <QPointer>

class IWorkbookItemContent;
class QSignalMapper;
class TextChangeRecorder;

// A named text field of a page. Every entry is registered under a name unique among the entries
// (TextEntryRegistry); an entry can follow another, its source: it then shows the source's rich text,
// read-only with a link badge, and follows every change. A follower is never offered as a source, so
// links never chain. Hiding an entry takes its links apart and remembers them; showing it puts them
// back. Saved as the element "VNTextEntry"; a loaded link is made 100 ms after the load, once the
// experiment has opened. Made by class name without a parent. Main thread only.
class VNTextEntry : public ZTextEditGraphicsItem, public IEmbeddableContent
{
    Q_OBJECT
    Q_PROPERTY(ZListType LinkedValue READ GetLinkedValue WRITE SetLinkedValue)
    Q_PROPERTY(QString TextEntryName READ GetTextEntryName WRITE SetTextEntryName)
    Q_PROPERTY(QColor FontColor READ GetFontColor WRITE SetTextColor)
    Q_PROPERTY(QFont Font READ GetFont WRITE SetFont)

public:
    enum TextEntryLinkState { EntryUnlinked = 1, EntryFollower = 2, EntrySource = 4 };

    explicit VNTextEntry(QGraphicsItem* parent = nullptr);
    ~VNTextEntry() override;

    static QObject* Create();

    // Text 10000 (no link), then every registered entry but this one that is visible and no follower.
    ZListType GetLinkedValue() const;
    // Index 0 unlinks (and empties the text); one undo step.
    void SetLinkedValue(const ZListType& value);
    const QString& GetTextEntryName() const { return mName; }
    // An empty or taken name (its own included) is refused with a warning.
    void SetTextEntryName(const QString& name);
    void SetFont(const QFont& font) override;

    void SetLinkedEntry(VNTextEntry* newSource, VNTextEntry* oldSource);
    void RenameInFollowerMaps(const QString& oldName);
    void DetachLinks();

    TextEntryLinkState GetLinkState() const { return mLinkState; }
    VNTextEntry* GetSource() const { return mSource; }
    const QMap<QString, VNTextEntry*>& GetFollowers() const { return mFollowers; }
    bool IsLinkPending() const { return mLinkPending; }

    Q_INVOKABLE QString GetMetaData(QString propertyName);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // IEmbeddableContent
    void Save(QDomElement& parent) override;
    void Load(QDomElement& element) override;
    void SetCurveFitEditor(QObject*) override { }
    bool ApplyDroppedData(const QMimeData*) override { return false; }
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
    void SetItemContent(IWorkbookItemContent* item) override { mHostItem = item; }
    void SetReducedMode(bool) override { }
    void SetDataSource(const QString&) override { }
    void SetIndependentSource(const QString&) override { }
    void BeginPrint() override { }
    void EndPrint() override { }
    void ApplyAppearance() override { UpdateAppearance(); }
    void HoverLeft() override { }

signals:
    void UpdateProperties(bool updateMetaData) override;
    void UpdateProperty(QObject* object, const char* propertyName, bool updateMetaData);
    void ReinitializePropertyUI(QObject* object, const char* propertyName, bool updateMetaData);

public slots:
    void SlotCursorPositionChanged();
    void SlotTextChanged(QObject* sender);
    void SlotAboutToShowContextMenu(QMenu* contextMenu);
    void SlotUndoRedoOccurred();
    void UpdateAppearance();

protected:
    void timerEvent(QTimerEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The other registered entries, in registry order.
    QList<VNTextEntry*> OtherEntries() const;
    // Shows the name warning and refreshes the name's editor.
    void RefuseName(int titleId, int messageId);
    // A name of the "TextEntry" namespace that no registered entry holds.
    static QString FreshName();
    QString SourceHtml(const VNTextEntry* source) const;
    // The rich text, taken once per change however many followers ask.
    QString CurrentHtml() const;
    // Shows the source's text: only its last change when this entry showed the text before it and
    // was not changed since, else the whole rich text.
    void TakeSourceText(const VNTextEntry* source);

    QString mName;
    QSignalMapper* mMapper = nullptr;
    TextEntryLinkState mLinkState = EntryUnlinked;
    QMap<QString, VNTextEntry*> mFollowers;
    QMap<QString, VNTextEntry*> mRememberedFollowers;
    QPointer<VNTextEntry> mSource;
    QString mLinkedName;
    bool mLinkPending = false;
    IWorkbookItemContent* mHostItem = nullptr;
    int mResolveTimer = -1;
    int mOuterMargin = 0;
    mutable QString mHtml;
    mutable bool mHtmlValid = false;
    mutable int mHtmlRevision = -1;
    TextChangeRecorder* mChangeRecorder = nullptr;
    // The source whose text this entry showed last, with both entries' change counts at that moment.
    QPointer<const VNTextEntry> mMirroredSource;
    int mMirroredChanges = -1;
    int mOwnChangesAtMirror = -1;
};
