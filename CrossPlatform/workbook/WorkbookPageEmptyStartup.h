#pragma once
#include "CrossPlatform/workbook/EntryButtonIds.h"
#include "CrossPlatform/workbook/QuickStartEntry.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QDateTime>
#include <QDomDocument>
#include <QGraphicsObject>
#include <QList>

class ESEntryButtonItem;
class ESItem;
class ESQuickStartItem;
class ESTemplateItem;
class ESTextButtonItem;
class QGraphicsScene;
class QGraphicsSceneDragDropEvent;
class RecentFileName;
class ZSettings;
namespace Korvel {
class HarvestDataProgressEventArgs;
class IKorvel;
class InterfaceEventArgs;
class InterfaceRemovedEventArgs;
class SensorEventArgs;
} // namespace Korvel
namespace ExperimentControls {
class IExperimentControl;
class ZExperimentControlEventArgs;
} // namespace ExperimentControls
namespace ZCalcParserLib {
class ICalculationScopeContainer;
}

// The start screen of an empty page: above every item, over the whole scene, hidden while the page
// holds items. The master page's form only explains the master page. The entry form (the only
// normal page) offers the entry buttons and text buttons of "_Index.xml", the quick starts of
// "qsIndex.xml" that the connected hardware calls for and the recent files; the template form
// offers the page layouts. Every trigger rebuilds the items, except while the start screen or its
// page is hidden: then it is rebuilt when it shows again. Main thread only.
class WorkbookPageEmptyStartup : public QGraphicsObject, public ZEventHandlerHost
{
    Q_OBJECT

public:
    // The group bound to sensors rather than to an interface type.
    static constexpr int SensorBoundDeviceId = -1701;

    WorkbookPageEmptyStartup(QGraphicsScene* scene, bool masterPage);
    ~WorkbookPageEmptyStartup() override;

    bool IsMasterPage() const { return mMasterPage; }
    bool IsEntryForm() const { return mEntryForm; }
    bool IsHidden() const { return mHidden; }
    bool IsHeaderShown() const { return mShowHeader; }
    QString GetHeaderText() const { return mHeaderText; }
    const QuickStartIndex& GetQuickStartIndex() const { return mQuickStartIndex; }
    // The sensors the sensor-bound quick starts need, in file order.
    const QVector<int>& GetSensorConstraints() const { return mSensorConstraints; }
    const QList<ESEntryButtonItem*>& GetEntryButtons() const { return mEntryButtons; }
    const QList<ESTextButtonItem*>& GetTextButtons() const { return mTextButtons; }
    const QList<ESQuickStartItem*>& GetQuickStarts() const { return mQuickStarts; }
    const QList<ESTemplateItem*>& GetTemplates() const { return mTemplates; }
    // The header line first, then one per file.
    const QList<RecentFileName*>& GetRecentFiles() const { return mRecentFiles; }
    ESEntryButtonItem* GetCalculatorButton() const { return mCalculatorButton; }
    QRectF GetMainArea() const { return mMainArea; }
    QRectF GetQuickStartArea() const { return mQuickStartArea; }
    QRectF InsetSceneRect() const;
    bool IsSmallScene() const;
    // How often "_Index.xml" was read and parsed.
    int GetEntryIndexReadCount() const { return mEntryIndexReads; }
    int GetRebuildCount() const { return mRebuildCount; }

    // The form asked for; the form already shown is not laid out again (a page switch asks anew).
    void ShowEntryForm();
    void ShowTemplateForm();
    void SetHidden(bool hidden);
    void SetVisibleUnlessHidden(bool visible);
    // The page is the one shown, or left for another: a page not shown is rebuilt when it shows.
    void SetPageShown(bool shown);
    bool HasContent() const;
    // A drag of a measurement onto the page, which the start screen lets through to the page.
    static bool IsDataTokenDrag(const QGraphicsSceneDragDropEvent* event);
    // The quick starts shown, in display order, appended to out; the new size of out.
    int CollectQuickStartEntries(QVector<QuickStartEntry>& out) const;
    double RecentFilesHeight() const;
    double HeaderTextHeight(const QString& text) const;
    double QuickStartBlockHeight() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
    void EntryButtonClicked(EntryButtonID::ENUM id, const QString& text);
    void OnSceneRectChanged(const QRectF& newRect);
    void OnDropDownClicked(ESEntryButtonItem* item);
    void CloseDropDownMenus();
    void UpdateStartUp();

protected:
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    void ShowForm(bool entryForm);

    // Index files (WorkbookPageEmptyStartupIndex.cpp).
    void LoadQuickStartIndex();
    void LoadEntryButtonIndex();
    ESEntryButtonItem* CreateEntryButton(const QDomElement& element, const QString& folder);
    ESTextButtonItem* CreateTextButton(const QDomElement& element);
    // "_Index.xml", parsed again only when the file changed since the last reading.
    const QDomDocument& EntryIndexDocument(const QString& path);
    void SubscribeToCalculatorScope();
    void UnsubscribeFromCalculatorScope();
    void OnCalculationScopeChanged(ZCalcParserLib::ICalculationScopeContainer* scope);

    // Layout (WorkbookPageEmptyStartupLayout.cpp).
    void Rebuild();
    void DeleteItems();
    void PlaceEntryButtons(const QRectF& area, int mode);
    void PlaceTemplates(const QRectF& area, const ZSettings& settings);
    void LayoutItemsInGrid(
        const QList<ESItem*>& items, const QRectF& rect, const QFont& font, int rows, int columns);
    void BuildQuickStartItems();
    QRectF PlaceQuickStartArea(double top, double blockHeight);
    void AddRecentFiles(const ZSettings& settings);
    void FitRecentFiles(double available);
    void PlaceRecentFiles();
    bool CheckQuickStartOverlap(double top);
    int QuickStartRows() const;
    static bool ReadRecentFilesVisible(const ZSettings& settings);

    // Events (WorkbookPageEmptyStartupEvents.cpp).
    void Subscribe();
    void ConnectToMainWindow(QObject* item, bool entryButton);
    void OnInterfaceChanged(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& args);
    void OnInterfaceRemoved(Korvel::IKorvel& hub, Korvel::InterfaceRemovedEventArgs& args);
    void OnSensorChanged(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnHarvestProgress(Korvel::IKorvel& hub, Korvel::HarvestDataProgressEventArgs& args);
    void OnControlStateChanged(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& args);

    QGraphicsScene* mScene;
    QRectF mRect;
    bool mMasterPage;
    bool mHidden = false;
    bool mEntryForm = false;
    bool mDeviceTemplatesVisible = true;
    bool mShowHeader = true;
    bool mEntryButtonsEnabled = true;
    bool mPageShown = true;
    bool mRebuildPending = false;
    QString mHeaderText;
    QString mQuickStartHeader;
    QList<ESTemplateItem*> mTemplates;
    QList<ESEntryButtonItem*> mEntryButtons;
    QList<ESTextButtonItem*> mTextButtons;
    ESEntryButtonItem* mCalculatorButton = nullptr;
    QList<ESQuickStartItem*> mQuickStarts;
    QuickStartIndex mQuickStartIndex;
    QVector<int> mSensorConstraints;
    QList<RecentFileName*> mRecentFiles;
    QPointF mMainAreaBottomLeft;
    double mVerticalMarginFraction = 0.04;
    double mHorizontalMarginFraction = 0.09;
    QRectF mMainArea;
    QRectF mQuickStartArea;
    ZCalcParserLib::ICalculationScopeContainer* mCalculatorScope = nullptr;
    QDomDocument mEntryIndex;
    QString mEntryIndexPath;
    QDateTime mEntryIndexTime;
    qint64 mEntryIndexSize = -1;
    int mEntryIndexReads = 0;
    int mRebuildCount = 0;
};
