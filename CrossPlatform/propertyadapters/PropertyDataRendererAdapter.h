#pragma once
#include "CrossPlatform/properties/ZListType.h"

#include <QObject>
#include <QString>

class ZDataRenderBasicProperties;

// The property-panel face of a renderer's appearance, or of a pane's defaults for new renderers. The
// render properties are not owned; the creator deletes the adapter.
class PropertyDataRendererAdapter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ShowDataPoints READ GetShowDataPoints WRITE SetShowDataPoints)
    Q_PROPERTY(bool ShowConnectingLines READ GetShowConnectingLines WRITE SetShowConnectingLines)
    Q_PROPERTY(ZListType LineThickness READ GetLineThickness WRITE SetLineThickness)

public:
    enum Mode : int { ModePlotAreaDefaults = 0, ModeRenderer = 1 };

    PropertyDataRendererAdapter(ZDataRenderBasicProperties* properties, int mode, const QString& category);

    ZDataRenderBasicProperties* GetRenderProperties() const { return mProperties; }
    // A replaced renderer keeps its adapter; null is refused.
    void SetRenderProperties(ZDataRenderBasicProperties* properties);
    int GetMode() const { return mMode; }
    const QString& GetCategory() const { return mCategory; }
    // The pane's defaults are shown but not edited here.
    bool IsEnabled() const { return mMode != ModePlotAreaDefaults; }

    bool GetShowDataPoints() const;
    void SetShowDataPoints(bool show);
    bool GetShowConnectingLines() const;
    void SetShowConnectingLines(bool show);
    // Index thickness - 1 over the thickness choices; -1 for a thickness that is no choice.
    ZListType GetLineThickness();
    void SetLineThickness(const ZListType& thickness);

    // The panels' metadata of one property: the adapter's category, shown in panels and dialogs, its
    // texts, and disabled with the defaults' own help while the pane's defaults are shown. Another
    // name gets the category and the facing only.
    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

signals:
    void UpdateProperty(QObject* object, const char* propertyName, bool updateMetaData);
    void UpdateProperties(bool updateMeta);

private:
    ZDataRenderBasicProperties* mProperties;
    int mMode;
    QString mCategory;
    ZListType mLineThickness;
};
