#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZSingleValueRenderer.h"

#include <QUuid>

class ZAdapterToken;
namespace ZData {
class IDataBundle;
class IDataSource;
class ISingleValueDataSource;
class ZBundleDataChangedEventArgs;
class ZDataBundleDeletedEventArgs;
class ZDataSourceDeletedEventArgs;
class ZDataSourceUndeletedEventArgs;
class ZDataSymbolChangedEventArgs;
class ZInputUnitChangedEventArgs;
class ZNameChangedEventArgs;
class ZSingleValueChangedEventArgs;
}

// A marker bound to a single-value source (a constant or an immediate calculation) through a
// one-column bundle of its own: it follows the source's latest value, name and symbol by itself and
// shows the unit. A deleted source is followed again when its deletion is undone. GUI thread only.
class ZSingleValueDataRenderer : public ZSingleValueRenderer, public ZData::IDataBundleOwner
{
    Q_OBJECT

public:
    ZSingleValueDataRenderer(QGraphicsItem* parent, ZTwoDimensionDataRender* renderer, ZLinearAxis* axis,
        ZPlotArea* owner, const QString& name, const ZDataValue& value, int kind, const QColor& colour,
        double opacity, const QFont& labelFont, ZData::ISingleValueDataSource* source);
    ~ZSingleValueDataRenderer() override;

    void SetUnit(int unit) override;
    // The bundle's latest value (0 without one), then the text, the layout and the axis range.
    void RefreshValue();
    // The empty token without bundle.
    ZDataToken GetDataToken() const;
    bool UsesDataToken(const ZDataToken& token) const;
    void SetAdapterToken(const ZAdapterToken& token);
    ZData::IDataBundle* GetBundle() const { return mBundle; }
    bool IsSourceSubscribed() const { return mSourceSubscribed; }

    // ZData::IDataBundleOwner
    QString GetOwnerName() const override { return mOwnerTypeName; }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }

private:
    void WatchBundle(bool watch);
    // Undeletion stays watched after a deletion, so that an undo brings the source back.
    void WatchSource(bool watch, bool keepUndeletion);
    // The source while the repository still knows it.
    ZData::ISingleValueDataSource* LiveSource() const;

    void OnInputUnitChanged(ZData::IDataBundle& bundle, ZData::ZInputUnitChangedEventArgs& args);
    void OnBundleDataChanged(ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& args);
    void OnBundleDeleted(ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs& args);
    void OnSourceNameChanged(ZData::IDataSource& source, ZData::ZNameChangedEventArgs& args);
    void OnSourceDeleted(ZData::IDataSource& source, ZData::ZDataSourceDeletedEventArgs& args);
    void OnSourceUndeleted(ZData::IDataSource& source, ZData::ZDataSourceUndeletedEventArgs& args);
    void OnSourceSymbolChanged(
        ZData::ISingleValueDataSource& source, ZData::ZDataSymbolChangedEventArgs& args);
    void OnSourceValueChanged(
        ZData::ISingleValueDataSource& source, ZData::ZSingleValueChangedEventArgs& args);

    QString mOwnerTypeName = QStringLiteral("ZSingleValueDataRenderer");
    ZData::IDataBundle* mBundle = nullptr;
    ZData::ISingleValueDataSource* mSource;
    QUuid mSourceId;
    bool mSourceSubscribed = false;
};
