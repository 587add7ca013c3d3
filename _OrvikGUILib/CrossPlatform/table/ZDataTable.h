#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QGraphicsWidget>
#include <QPointer>
#include <QTransform>

class ITableExpressionEditor;
class QGraphicsProxyWidget;
class QScrollBar;
class ZDataContentTable;
class ZDataHeaderTable;
class ZDataStatsHeaderTable;
class ZDataStatsTable;
class ZDataToken;
class ZIndexTable;
class ZTableSection;

namespace ZData {
class IDataBundlenD;
}

// A complete data table on the graphics scene: content, column header, row numbers, statistics rows
// and their labels, linked to the content and laid out here, with one embedded vertical scroll bar for
// the content and the row numbers, the corner title and the drop highlight. A display derives from it
// and makes the sections and the bundle through the factories. It owns the sections and hands the
// bundle back to the repository. GUI thread only.
class ZDataTable : public QGraphicsWidget, public ZEventHandlerHost
{
    Q_OBJECT

public:
    explicit ZDataTable(QGraphicsItem* parent);
    ~ZDataTable() override;

    void CreateContent();
    void ShowHeader(bool show);
    void ShowIndex(bool show, bool useRowNumberMap);
    void CreateStatisticsSections();
    void ShowStatistics(bool show);
    void UpdateLayout();
    void SetExpressionEditor(ITableExpressionEditor* editor);
    void SetCornerText(const QString& text);
    bool IsHeaderVisible() const;
    bool IsIndexVisible() const;
    bool IsStatisticsVisible() const;
    bool IsStatisticsHeaderVisible() const;
    void OnSectionSizeChanged(ZTableSection& section);

    ZDataContentTable* GetContentTable() const { return mContent; }
    ZDataHeaderTable* GetHeaderTable() const { return mHeader; }
    ZIndexTable* GetIndexTable() const { return mIndex; }
    ZDataStatsTable* GetStatsTable() const { return mStats; }
    ZDataStatsHeaderTable* GetStatsHeaderTable() const { return mStatsHeader; }
    ZData::IDataBundlenD* GetDataBundle() const { return mBundle; }
    QScrollBar* GetScrollBar() const { return mScrollBar; }
    bool IsScrollBarShown() const;
    double GetCornerFontSize() const { return mCornerFontSize; }
    bool IsDropHighlighted() const { return mDropHighlight; }

    // The point size that fits the text into the width, -1 when the font's own size fits.
    static double FitCornerFontSize(const QString& text, double width, QFont font);

    // A sheet shows the table from its first row, without a scroll bar, as many of its rows as the
    // sheet has room for: its frame reaches down into the free room below it, and the rows are drawn
    // smaller where that brings every one onto the sheet, down to the smallest print scale, as a
    // printed legend lists every run. EndPrintLayout brings the screen's table back.
    static constexpr double SmallestPrintScale = 0.5;
    void BeginPrintLayout();
    void EndPrintLayout();
    bool IsInPrintLayout() const { return mPrint.mActive; }
    double GetPrintScale() const { return mPrint.mScale; }

public slots:
    virtual void OnAboutToPopupDataSelector();
    virtual void OnVerticalScrollRangeChanged(int minimum, int maximum);
    virtual void OnVerticalScrollValueChanged(int value);

protected:
    virtual ZData::IDataBundlenD* CreateDataBundle() = 0;
    virtual ZDataContentTable* CreateContentTable() = 0;
    virtual ZIndexTable* CreateIndexTable() = 0;
    virtual ZDataHeaderTable* CreateHeaderTable() = 0;
    virtual ZDataStatsTable* CreateStatsTable() = 0;
    virtual ZDataStatsHeaderTable* CreateStatsHeaderTable() = 0;
    virtual void OnDataTokenDropped(const ZDataToken& token);

    void customEvent(QEvent* event) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    void Watch(ZTableSection* section, bool watch);
    void PostLayout();
    // A column drag started by one of this table's own sections.
    bool IsOwnColumnDrag(const QGraphicsSceneDragDropEvent* event) const;

    ZDataContentTable* mContent = nullptr;
    ZDataHeaderTable* mHeader = nullptr;
    ZDataStatsTable* mStats = nullptr;
    ZIndexTable* mIndex = nullptr;
    ZDataStatsHeaderTable* mStatsHeader = nullptr;
    QScrollBar* mScrollBar = nullptr;
    QGraphicsProxyWidget* mScrollBarProxy = nullptr;
    int mLastScrollValue = 0;
    ZData::IDataBundlenD* mBundle = nullptr;
    bool mDropHighlight = false;
    ITableExpressionEditor* mExpressionEditor = nullptr;
    QString mCornerText;
    double mCornerFontSize = 0.0;
    // The screen's table while a sheet is drawn.
    struct PrintLayout
    {
        bool mActive = false;
        int mScroll = 0;
        bool mScrollBarShown = false;
        QSizeF mSize;
        QTransform mTransform;
        double mScale = 1.0;
        // The frame around the table, lengthened for the sheet.
        QPointer<QGraphicsWidget> mFrame;
        QSizeF mFrameSize;
    };
    // How far the sheet is free below the frame: to the page's edge or the next display under it.
    double RoomBelow(const QGraphicsWidget& frame) const;
    PrintLayout mPrint;
};
