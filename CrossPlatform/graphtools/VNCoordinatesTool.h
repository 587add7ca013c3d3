#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCoordinatesTool.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QStringList>

class PropertyNumberFormatterAdapter;

// The plain coordinates tool of a graph (kind 8): the framework marker and label, read out as "x, y"
// through four number formats that are saved with the tool. On data the formats come from the
// associated bundle first; anywhere else the label has one line per vertical axis. On a histogram the
// x read-out is the bin label and y the bin's count or its share of the shown series. Main thread only.
class VNCoordinatesTool : public ZCoordinatesTool
{
    Q_OBJECT

public:
    static const char* const ElementName;
    static const char* const XFormatterKey;
    static const char* const YFormatterKey;
    static const char* const XErrorFormatterKey;
    static const char* const YErrorFormatterKey;

    VNCoordinatesTool(QGraphicsWidget* parent, ZPlotArea* plotArea, ZGraphVisualLayerer* layering,
        const QFont& font, int slotIndex);

    // A "CoordinatesTool" child with the base's settings and the four effective formats.
    void WriteSettings(QDomNode& parent) override;
    // The element given is the "CoordinatesTool" one; a null element keeps every setting. The
    // read-out is refreshed either way.
    void ReadSettings(const QDomNode& element) override;
    void CollectPropertyObjects(QList<QPair<QObject*, bool>>& objects) override;
    void SetReadoutText(const QString& text) override;
    void UpdateReadoutText() override;
    // ZCoordinatesToolTextProvider
    QString GetMoveText() const override { return QStringLiteral("Coordinates tool moved by mouse"); }
    QString GetReadoutFormat() const override { return QStringLiteral("%1 %2"); }

    // The text of one coordinate: axis 0 is x, 1 is y.
    QString FormatCoordinate(int axis);
    // Kinds 0 x, 1 y, 2 x uncertainty, 3 y uncertainty: from the associated bundle, the override
    // adapter or the tool's own format, the first that exists.
    ZNumberFormatter EffectiveFormatter(int kind) const;
    // True when the plot area's horizontal axis is a histogram axis.
    bool IsOnHistogramPlotArea() const;

    Q_INVOKABLE QString GetMetaData(QString propertyName);

    ZNumberFormatter mXFormatter;
    ZNumberFormatter mYFormatter;
    ZNumberFormatter mXErrorFormatter;
    ZNumberFormatter mYErrorFormatter;
    PropertyNumberFormatterAdapter* mXFormatterAdapter = nullptr;
    PropertyNumberFormatterAdapter* mYFormatterAdapter = nullptr;
    PropertyNumberFormatterAdapter* mXErrorFormatterAdapter = nullptr;
    PropertyNumberFormatterAdapter* mYErrorFormatterAdapter = nullptr;
    bool mShowXAxisValue = true;
    bool mShowYAxisValue = true;
    bool mShowXAxisErrorValue = false;
    bool mShowYAxisErrorValue = false;
    // On a histogram: 0 bin counts, 1 percentages.
    int mHistogramVerticalValueFormat = 0;
    QStringList mHistogramValueFormatNames;

private:
    QString HistogramCountText(ZData::IDataBundle* bundle);
    QString FreeReadout() const;
};
