#pragma once
#include "CrossPlatform/properties/ZDataTokenProperty.h"
#include "CrossPlatform/properties/ZIntRangeSliderType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/propertyadapters/PropertyAdapter.h"

#include <QString>

class ZDataRenderBasicProperties;

// The property-panel face of a renderer's appearance (points, lines, symbols, opacity, error bars),
// or of a pane's defaults for new renderers, which it takes from the user's settings and shows
// disabled. The render properties are not owned; the creator deletes the adapter. Main thread.
class PropertyDataRendererAdapter : public PropertyAdapter
{
    Q_OBJECT
    Q_PROPERTY(bool ShowDataSymbols READ GetShowDataSymbols WRITE SetShowDataSymbols)
    Q_PROPERTY(ZListType DataSymbolSize READ GetDataSymbolSize WRITE SetDataSymbolSize)
    Q_PROPERTY(bool ShowDataPoints READ GetShowDataPoints WRITE SetShowDataPoints)
    Q_PROPERTY(ZListType DataPointSize READ GetDataPointSize WRITE SetDataPointSize)
    Q_PROPERTY(ZListType DataPointStyle READ GetDataPointStyle WRITE SetDataPointStyle)
    Q_PROPERTY(bool ShowConnectingLines READ GetShowConnectingLines WRITE SetShowConnectingLines)
    Q_PROPERTY(ZListType LineThickness READ GetLineThickness WRITE SetLineThickness)
    Q_PROPERTY(ZListType LineStyle READ GetLineStyle WRITE SetLineStyle)
    Q_PROPERTY(bool UseMasterOpacity READ GetUseMasterOpacity WRITE SetUseMasterOpacity)
    Q_PROPERTY(ZIntRangeSliderType MasterOpacity READ GetMasterOpacity WRITE SetMasterOpacity)
    Q_PROPERTY(bool ShowDependentErrorUncertainty READ GetShowDependentErrorUncertainty WRITE
            SetShowDependentErrorUncertainty)
    Q_PROPERTY(ZListType DependentErrorUncertaintyType READ GetDependentErrorUncertaintyType WRITE
            SetDependentErrorUncertaintyType)
    Q_PROPERTY(QString MaxDefaultDependentErrorUncertainty READ GetMaxDefaultDependentErrorUncertainty)
    Q_PROPERTY(QString MinDefaultDependentErrorUncertainty READ GetMinDefaultDependentErrorUncertainty)
    Q_PROPERTY(QString MaxPercentDependentErrorUncertainty READ GetMaxPercentDependentErrorUncertainty WRITE
            SetMaxPercentDependentErrorUncertainty)
    Q_PROPERTY(QString MinPercentDependentErrorUncertainty READ GetMinPercentDependentErrorUncertainty WRITE
            SetMinPercentDependentErrorUncertainty)
    Q_PROPERTY(QString MaxSpecificDependentErrorUncertainty READ GetMaxSpecificDependentErrorUncertainty WRITE
            SetMaxSpecificDependentErrorUncertainty)
    Q_PROPERTY(QString MinSpecificDependentErrorUncertainty READ GetMinSpecificDependentErrorUncertainty WRITE
            SetMinSpecificDependentErrorUncertainty)
    Q_PROPERTY(ZDataTokenProperty MaxDataSourceDependentErrorUncertainty READ
            GetMaxDataSourceDependentErrorUncertainty WRITE SetMaxDataSourceDependentErrorUncertainty)
    Q_PROPERTY(ZDataTokenProperty MinDataSourceDependentErrorUncertainty READ
            GetMinDataSourceDependentErrorUncertainty WRITE SetMinDataSourceDependentErrorUncertainty)
    Q_PROPERTY(bool ShowIndependentErrorUncertainty READ GetShowIndependentErrorUncertainty WRITE
            SetShowIndependentErrorUncertainty)
    Q_PROPERTY(ZListType IndependentErrorUncertaintyType READ GetIndependentErrorUncertaintyType WRITE
            SetIndependentErrorUncertaintyType)
    Q_PROPERTY(QString MaxDefaultIndependentErrorUncertainty READ GetMaxDefaultIndependentErrorUncertainty)
    Q_PROPERTY(QString MinDefaultIndependentErrorUncertainty READ GetMinDefaultIndependentErrorUncertainty)
    Q_PROPERTY(QString MaxPercentIndependentErrorUncertainty READ GetMaxPercentIndependentErrorUncertainty
            WRITE SetMaxPercentIndependentErrorUncertainty)
    Q_PROPERTY(QString MinPercentIndependentErrorUncertainty READ GetMinPercentIndependentErrorUncertainty
            WRITE SetMinPercentIndependentErrorUncertainty)
    Q_PROPERTY(QString MaxSpecificIndependentErrorUncertainty READ GetMaxSpecificIndependentErrorUncertainty
            WRITE SetMaxSpecificIndependentErrorUncertainty)
    Q_PROPERTY(QString MinSpecificIndependentErrorUncertainty READ GetMinSpecificIndependentErrorUncertainty
            WRITE SetMinSpecificIndependentErrorUncertainty)
    Q_PROPERTY(ZDataTokenProperty MaxDataSourceIndependentErrorUncertainty READ
            GetMaxDataSourceIndependentErrorUncertainty WRITE SetMaxDataSourceIndependentErrorUncertainty)
    Q_PROPERTY(ZDataTokenProperty MinDataSourceIndependentErrorUncertainty READ
            GetMinDataSourceIndependentErrorUncertainty WRITE SetMinDataSourceIndependentErrorUncertainty)

public:
    enum Mode : int { ModePlotAreaDefaults = 0, ModeRenderer = 1 };

    // A data symbol is drawn this much larger than the size choice says.
    static constexpr int SymbolSizeOffset = 6;

    // In the pane's defaults mode the user's settings are applied to the properties at once.
    PropertyDataRendererAdapter(ZDataRenderBasicProperties* properties, int mode, const QString& category);

    ZDataRenderBasicProperties* GetRenderProperties() const { return mProperties; }
    // A replaced renderer keeps its adapter; null is refused.
    void SetRenderProperties(ZDataRenderBasicProperties* properties);
    int GetMode() const { return mMode; }
    const QString& GetCategory() const { return mCategory; }
    // The pane's defaults are shown but not edited here.
    bool IsEnabled() const { return mEnabled; }

    // A choice reads as its index among the offered items, -1 when the stored value is none of them
    // (the symbol size as 0); a write outside the items only moves the cached index.
    bool GetShowDataSymbols() const;
    void SetShowDataSymbols(bool show);
    ZListType GetDataSymbolSize();
    void SetDataSymbolSize(const ZListType& size);
    bool GetShowDataPoints() const;
    void SetShowDataPoints(bool show);
    ZListType GetDataPointSize();
    void SetDataPointSize(const ZListType& size);
    ZListType GetDataPointStyle();
    void SetDataPointStyle(const ZListType& style);
    bool GetShowConnectingLines() const;
    void SetShowConnectingLines(bool show);
    ZListType GetLineThickness();
    void SetLineThickness(const ZListType& thickness);
    ZListType GetLineStyle();
    void SetLineStyle(const ZListType& style);
    bool GetUseMasterOpacity() const;
    void SetUseMasterOpacity(bool use);
    // The value last read or written, not the renderer's; the renderer never goes below 1.
    ZIntRangeSliderType GetMasterOpacity() const { return mMasterOpacity; }
    void SetMasterOpacity(const ZIntRangeSliderType& opacity);

    // The type writes ask the panels to show the bound rows of the new type.
    bool GetShowDependentErrorUncertainty() const;
    void SetShowDependentErrorUncertainty(bool show);
    ZListType GetDependentErrorUncertaintyType();
    void SetDependentErrorUncertaintyType(const ZListType& type);
    QString GetMaxDefaultDependentErrorUncertainty() const;
    QString GetMinDefaultDependentErrorUncertainty() const;
    // Bound entries are read in the shown locale or in the C form. A maximum must be at or above 0; a
    // minimum is made negative. Anything else is refused and the row shows the stored bound again.
    QString GetMaxPercentDependentErrorUncertainty() const;
    void SetMaxPercentDependentErrorUncertainty(const QString& entry);
    QString GetMinPercentDependentErrorUncertainty() const;
    void SetMinPercentDependentErrorUncertainty(const QString& entry);
    QString GetMaxSpecificDependentErrorUncertainty() const;
    void SetMaxSpecificDependentErrorUncertainty(const QString& entry);
    QString GetMinSpecificDependentErrorUncertainty() const;
    void SetMinSpecificDependentErrorUncertainty(const QString& entry);
    // One undo step; an unset other bound takes the same measurement.
    ZDataTokenProperty GetMaxDataSourceDependentErrorUncertainty() const;
    void SetMaxDataSourceDependentErrorUncertainty(const ZDataTokenProperty& source);
    ZDataTokenProperty GetMinDataSourceDependentErrorUncertainty() const;
    void SetMinDataSourceDependentErrorUncertainty(const ZDataTokenProperty& source);

    bool GetShowIndependentErrorUncertainty() const;
    void SetShowIndependentErrorUncertainty(bool show);
    ZListType GetIndependentErrorUncertaintyType();
    void SetIndependentErrorUncertaintyType(const ZListType& type);
    QString GetMaxDefaultIndependentErrorUncertainty() const;
    QString GetMinDefaultIndependentErrorUncertainty() const;
    QString GetMaxPercentIndependentErrorUncertainty() const;
    void SetMaxPercentIndependentErrorUncertainty(const QString& entry);
    QString GetMinPercentIndependentErrorUncertainty() const;
    void SetMinPercentIndependentErrorUncertainty(const QString& entry);
    QString GetMaxSpecificIndependentErrorUncertainty() const;
    void SetMaxSpecificIndependentErrorUncertainty(const QString& entry);
    QString GetMinSpecificIndependentErrorUncertainty() const;
    void SetMinSpecificIndependentErrorUncertainty(const QString& entry);
    ZDataTokenProperty GetMaxDataSourceIndependentErrorUncertainty() const;
    void SetMaxDataSourceIndependentErrorUncertainty(const ZDataTokenProperty& source);
    ZDataTokenProperty GetMinDataSourceIndependentErrorUncertainty() const;
    void SetMinDataSourceIndependentErrorUncertainty(const ZDataTokenProperty& source);

    // The panels' metadata of one property: the adapter's category, shown in panels and dialogs, its
    // texts, the error-bar rows indented under their Show row and shown only for their type, and
    // everything disabled with the defaults' own help while the pane's defaults are shown. Another
    // name gets the category and the facing only.
    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

    // Reads a typed bound in the shown locale, also in the C form; false for text that is no finite
    // number.
    static bool ParseBoundEntry(const QString& entry, double& value);

private:
    void ApplySettings();
    // The maximum and minimum rules: the setter runs with the accepted number, else the row refreshes.
    void WriteMaximum(
        const char* propertyName, const QString& entry, void (ZDataRenderBasicProperties::*set)(double));
    void WriteMinimum(
        const char* propertyName, const QString& entry, void (ZDataRenderBasicProperties::*set)(double));
    // The pairing rule of the dependent bounds.
    void WriteDependentBound(bool maximum, const ZDataTokenProperty& source);

    ZDataRenderBasicProperties* mProperties;
    ZListType mDependentType;
    ZListType mIndependentType;
    QString mCategory;
    int mMode;
    ZIntRangeSliderType mMasterOpacity;
    ZListType mLineStyle;
    ZListType mLineThickness;
    ZListType mPointSize;
    ZListType mPointStyle;
    ZListType mSymbolSize;
    bool mEnabled;
};
